#include "quillon/base/frame_services.h"

#include <atomic>

namespace {

CNoFrameServices gNoFrame;
IFrameServices* gpFrameless = &gNoFrame;
// Set and cleared on the user-interface thread; workers read it.
std::atomic<IFrameServices*> gpFrame{nullptr};

}  // namespace

IFrameServices& rFrameServices() {
  IFrameServices* frame = gpFrame.load();
  return frame ? *frame : *gpFrameless;
}
void SetFrameServices(IFrameServices* services) { gpFrame = services; }
void SetFramelessServices(IFrameServices* services) { gpFrameless = services ? services : &gNoFrame; }

void AllowOptionCommands(eOptionWord word, std::int32_t options) {
  for (const SCommandDescriptor& command : CommandDescriptors())
    if (command.mOption.meWord == word)
      rFrameServices().AllowCommand((options & command.mOption.miBits) != 0, uCommandId(command.meId));
}
