#include "quillon/base/frame_services.h"

namespace {

// Until the shell installs its set: nothing to update, raise or ask.
class CNoFrameServices final : public IFrameServices {
 public:
  void UpdateFrameTitle() override {}
  void ChangeDocLanguage(std::int32_t) override {}
  void AllowCommand(bool, std::uint32_t) override {}
  void SetPaneCaption(QWidget*, const std::wstring&) override {}
  void BringToForeground(QWidget*) override {}
};

CNoFrameServices gNoFrame;
IFrameServices* gpFrameless = &gNoFrame;
IFrameServices* gpFrame = nullptr;

}  // namespace

IFrameServices& rFrameServices() { return gpFrame ? *gpFrame : *gpFrameless; }
void SetFrameServices(IFrameServices* services) { gpFrame = services; }
void SetFramelessServices(IFrameServices* services) { gpFrameless = services ? services : &gNoFrame; }
