// Shows the wizard frame with its errors page (three errors of a failed run)
// and then its closing page, grabs each into "<prefix>_errors.png" and
// "<prefix>_close.png" and checks the pictures: the frame's size and more
// than a few colours (a page that drew nothing is one flat colour).
#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <string>

#include "screenshot_support.h"
#include "setup/description.h"
#include "setup/language.h"
#include "setup/vars.h"
#include "setup/wizard_frame.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: Setup_wizard_screenshot <prefix>\n");
    return 2;
  }
  const std::string prefix = std::filesystem::absolute(argv[1]).string();
  QApplication application(argc, argv);
  // A set-up of its own in a fresh folder beside the pictures.
  const std::filesystem::path folder = CreateSampleMedia(
      prefix,
      "<Setup><Product>Sample</Product><Company>C</Company><Version>1.0</Version>"
      "<Default><InstPath>Sample</InstPath></Default><Install/><Dialogs>"
      "<DlgErrors><OK>DlgCancel</OK></DlgErrors></Dialogs></Setup>",
      "<Language><DlgErrorsTitle en='Errors'/><DlgErrorsText1 en='These errors occurred while the "
      "installation was undone:'/><DlgButtonClose en='Close'/><DlgCancelTitle en='Setup cancelled'/>"
      "<DlgCancelText1 en='The installation was cancelled.'/><DlgCancelText2 en='Nothing was changed.'/>"
      "</Language>");
  if (!oInitSetup() || !oLoadLanguageFiles()) return 1;
  pGetSetupVars()->SetVar("Language", "en", false, false);
  bool ok = true;
  {
    setup::CMainFrame frame;
    SetSetupFrame(&frame);
    frame.show();
    frame.SendFrameMessage(guWmShowPage, 0, "DlgErrors");
    for (const char* file : {"/opt/Sample/bin/tool", "/opt/Sample/lib/libtool.so", "/opt/Sample/share/readme.txt"})
      frame.SendFrameMessage(guWmErrorReport, 40026, file);
    ok = oGrab(frame, prefix + "_errors.png") && ok;
    frame.pGetCurrentPage()->rNext().click();
    ok = oGrab(frame, prefix + "_close.png") && ok;
    SetSetupFrame(nullptr);
  }
  RemoveSampleMedia(folder);
  return ok ? 0 : 1;
}
