// Shows the wizard frame through an installation (start page after its
// preparation, ready page, run page held at 40 %, finish page), then its
// errors page (three errors of a failed run) and the closing page, grabs
// each into "<prefix>_<page>.png" and checks the pictures: the frame's size
// and more than a few colours (a page that drew nothing is one flat colour).
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "description/description.h"
#include "description/language.h"
#include "fenestra/messages.h"
#include "pages/wizard_frame.h"
#include "run/run.h"
#include "screenshot_support.h"
#include "vars/vars.h"
#include "wizard/wizard.h"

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
      "<Setup><Product>Sample</Product><ProductName>Zeran Sample</ProductName><Company>C</Company>"
      "<Version>1.0</Version><Default><InstPath>/opt/Sample</InstPath><Languages>de,en,fr</Languages>"
      "</Default><Install><Cmd>NewFolder \"/opt/Sample/bin\"</Cmd>"
      "<Cmd>CopyFileLog \"./payload.txt\" \"/opt/Sample/bin\"</Cmd></Install><Dialogs>"
      "<DlgStart><Next>DlgReadyToInstall</Next></DlgStart><DlgReadyToInstall icon='fa-folder-open'>"
      "<Next>DlgRunInstall</Next></DlgReadyToInstall><DlgRunInstall><Next>DlgTerm</Next></DlgRunInstall>"
      "<DlgErrors><OK>DlgCancel</OK></DlgErrors></Dialogs></Setup>",
      "<Language><DlgErrorsTitle en='Errors'/><DlgErrorsText1 en='These errors occurred while the "
      "installation was undone:'/><DlgButtonClose en='Close'/><DlgCancelTitle en='Setup cancelled'/>"
      "<DlgCancelText1 en='The installation was cancelled.'/><DlgCancelText2 en='Nothing was changed.'/>"
      "<DlgReadyToInstallText2 en='Zeran Sample will be installed into /opt/Sample.'/>"
      "<DlgStartWebLink xx='https://example.org/zeran-sample'/></Language>");
  // The set-up's own icon, the wizard's window and taskbar icon.
  std::filesystem::copy_file(ZERAN_SETUP_SAMPLE "/res/Appl.ico", folder / "res/Appl.ico");
  // The installer's own files, which the run copies, and the payload.
  for (const char* file : {"zeran-setup", "libSetup.so", "purgo", "payload.txt"}) std::ofstream(file) << file;
  std::filesystem::create_directories(folder / "root");
  // A box would wait for a click that never comes: its text goes to the output.
  SetMessageBoxFunction([](const wchar_t* text, const wchar_t*, UINT, LANGID) {
    std::fprintf(stderr, "box: %ls\n", text);
    return IDOK;
  });
  if (!oInitSetup() || !oLoadLanguageFiles()) return 1;
  pGetSetupVars()->SetVar("Language", "en", false, false);
  bool ok = true;
  {
    setup::CMainFrame frame;
    SetSetupFrame(&frame);
    frame.show();
    frame.SendFrameMessage(guWmShowPage, 0, "DlgStart");
    for (int turn = 0; turn < 500 && !frame.pGetCurrentPage()->rNext().isEnabled(); ++turn) PumpEvents();
    ok = oGrab(frame, prefix + "_start.png") && ok;
    // The start page below a strip with the window's icon and title, as a
    // window manager shows them (the X server of the tests has none).
    {
      const QImage page = frame.grab().toImage();
      QImage titled(page.width(), page.height() + 28, QImage::Format_RGB32);
      titled.fill(QColor(222, 226, 231));
      QPainter painter(&titled);
      painter.drawPixmap(4, 2, frame.windowIcon().pixmap(24, 24));
      painter.drawText(QRect(34, 0, page.width() - 40, 28), Qt::AlignVCenter, frame.windowTitle());
      painter.drawImage(0, 28, page);
      painter.end();
      ok = titled.save(QString::fromStdString(prefix + "_start_titled.png")) && ok;
      ok = frame.windowIcon().pixmap(64, 64).save(QString::fromStdString(prefix + "_icon.png")) && ok;
    }
    frame.pGetCurrentPage()->rNext().click();
    ok = oGrab(frame, prefix + "_ready.png") && ok;
    // The run waits before its first command while the picture is taken.
    SuspendRunThread();
    frame.pGetCurrentPage()->rNext().click();
    PumpEvents();
    frame.SendFrameMessage(guWmProgress, 40, "");
    frame.SendFrameMessage(guWmStatusText, 0, "Files are being copied");
    ok = oGrab(frame, prefix + "_run.png") && ok;
    ResumeRunThread();
    for (int turn = 0; turn < 500 && std::string(pcGetCurrentPage()) != "DlgTerm"; ++turn) PumpEvents();
    JoinRunThread();
    ok = oGrab(frame, prefix + "_term.png") && ok;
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
