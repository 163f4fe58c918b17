// Shows every input page of the wizard with the base document's texts and
// preset variables, grabs each into "<prefix>_<page>.png" and checks the
// pictures (size, not blank).
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "description/description.h"
#include "description/language.h"
#include "fundel/cipher.h"
#include "pages/wizard_frame.h"
#include "screenshot_support.h"
#include "vars/vars.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: Setup_input_pages_screenshot <prefix>\n");
    return 2;
  }
  const std::string prefix = std::filesystem::absolute(argv[1]).string();
  QApplication application(argc, argv);
  const std::filesystem::path folder =
      CreateSampleMedia(prefix,
                        "<Setup><Product>Sample</Product><Company>C</Company><Version>1.0</Version>"
                        "<Default><InstPath>/opt/Sample</InstPath></Default><Install/><Dialogs/></Setup>",
                        "<Language/>");  // the base document's texts
  if (!oInitSetup() || !oLoadLanguageFiles()) return 1;
  CSetupVarStore& vars = *pGetSetupVars();
  vars.SetVar("DbServer", "localhost", true, false);  // read-only: shown disabled
  const char* language = argc > 2 ? argv[2] : "en";
  for (const auto& [name, value] :
       {std::pair<const char*, std::string>{"Language", language}, {"InstType", "Client"}, {"CDSetup", "HDD"},
        {"SelectDBType", "DB2"}, {"DataPath", "/var/opt/Sample"}, {"DbPort", "50000"},
        {"DbName", "ZERAN"}, {"DbUser", "db2admin"}, {"DbPassword", sEncodeText("secret")}, {"Port", "8001"},
        {"HostName", "localhost"}, {"HttpPort", "8080"}, {"HttpsPort", "8443"}, {"IpAddress", "127.0.0.1"},
        {"Filename1", "/home/user/import.zip"}, {"Password1", sEncodeText("zip")}, {"UserName", "zeran"},
        {"Password", sEncodeText("secret")}, {"PathHost", "/opt"}})
    vars.SetVar(name, value, false, false);
  bool ok = true;
  {
    setup::CMainFrame frame;
    SetSetupFrame(&frame);
    frame.show();
    for (const char* page :
         {"DlgInstallType", "DlgCDSetup", "DlgSelectDBType", "DlgSelectDBTypeASD", "DlgTargetDir", "DlgTargetDirData",
          "DlgSelectTargetDir", "DlgPathClient", "DlgDatabaseConf", "DlgSelectPortSvr", "DlgHttpConfig", "DlgIpHost",
          "DlgIpClient", "DlgFilename", "DlgFilenamePassw", "DlgSelectPortCL", "DlgSelectPortCL2", "DlgUserPassw"}) {
      SetCurrentPage({"Start", 0});
      frame.SendFrameMessage(guWmShowPage, 0, page);
      ok = oGrab(frame, prefix + "_" + page + ".png") && ok;
    }
    SetSetupFrame(nullptr);
  }
  RemoveSampleMedia(folder);
  return ok ? 0 : 1;
}
