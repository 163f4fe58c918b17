#include "quillon/base/frame_services.h"

#include <atomic>

namespace {

// Until the shell installs its set: nothing to update, raise or ask.
class CNoFrameServices final : public IFrameServices {
 public:
  void UpdateFrameTitle() override {}
  void ChangeDocLanguage(std::int32_t) override {}
  void AllowCommand(bool, std::uint32_t) override {}
  void SetPaneCaption(QWidget*, const std::wstring&) override {}
  void BringToForeground(QWidget*) override {}
  QWidget* pMainWindow() override { return nullptr; }
  void RaiseMainWindow() override {}
  QDockWidget* pGetPane(int) const override { return nullptr; }
  int iGetActiveListPane() const override { return 0; }
  void SetActiveListPane(int) override {}
  void TogglePane(int) override {}
  void ShowStatusMessage(const std::wstring&) override {}
};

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
