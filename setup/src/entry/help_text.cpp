// The help box, the error-code list option and the user's language choice.
#include <iostream>

#include "entry/entry.h"
#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/shell.h"
#include "messages/error_codes.h"
#include "ui/ui_application.h"
#include "win/module.h"
#include "win/utf8.h"

namespace {
const std::string gsRule(78, '-');
}

std::string sGetHelpText() {
  const char* lines[] = {
      gsRule.c_str(),
      "Usage: zeran-setup <optional_parameters>",
      gsRule.c_str(),
      "",
      "Optional Parameters:",
      "   -?\t\t\tShows This Help",
      "   -errCodes\t\tShows a list of error codes",
      "   -q\t\t\tStarts Setup in Silent/Quiet Mode",
      "   -s\t\t\tSynonym for parameter -q",
      "   -v\t\t\tEnables verbose logging",
      "   -noSplash\t\tHides Splash (in silent-mode)",
      "   -noPrereq\t\tSkips checking prerequisites",
      "   -logFile <LogFile>\tWrites a log file",
      "   -ignorePendingReboot\tSupress reboot warning",
      gsRule.c_str(),
      "   -InstPath <Path>\tSet Path for Program Components",
      "   -DataPath <Path>\tSet Path for User Data",
      "   -Language <de|en>\tSet Application-Language",
      "   -IpAddress <Host>\tSet Hostname or IP-Address",
      "   -DbServer <DbHost>\tSet Database Server",
      "   -DbPort <Port>\t\tSet Database Port",
      "   -DbName <DbName>\tSet Database Name",
      "   -DbUser <DbUser>\tSet Database User",
      "   -DbPassword <****>\tSet Database Password",
      "   -SelectDBType\t\t<MSAccess|MSSQL|DB2>",
      "   ...",
      gsRule.c_str(),
      "More optional parameters --> See 'res\\Setup.xml'",
  };
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

void ShowHelpText() {
  // Over a terminal without a display the text is printed: no box can stand.
  if (!oHasDisplay()) {
    std::cout << sGetHelpText() << std::flush;
    return;
  }
  CUiApplication application(false);
  MessageBoxExW(sToWString(sGetHelpText()).c_str(), L"Veltrona\u00ae Setup - Help", MB_ICONINFORMATION, 0);
}

void ShowErrorCodeList() {
  if (!writeErrorCodeList(nullptr, nullptr, nullptr)) return;
  std::string path = sGetErrorCodeListPath();
  // Without a display the desktop's viewer could only be a terminal program
  // with no terminal: the list goes to standard output as text.
  if (!oHasDisplay()) {
    // The list is Latin-1 with CR LF, as the viewer of the other system
    // takes it; a terminal gets UTF-8 lines.
    std::string text = sLatin1ToUtf8(sReadFile(path.c_str()));
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    std::cout << text << std::flush;
    return;
  }
  try {
    OpenAppWithFile(path);
  } catch (const CVXExceptionA& e) {
    // No program opens text files here: the list stays where it was written.
    std::cerr << sLatin1ToUtf8("The list of error codes is in " + path + "; it cannot be opened: " + e.sGetMsg(1033))
              << '\n';
  }
}

const char* pcByUserLanguage(const char* german, const char* english) {
  static const bool oGerman = (GetUserDefaultUILanguage() & 0xFF) == 7;
  return oGerman ? german : english;
}
