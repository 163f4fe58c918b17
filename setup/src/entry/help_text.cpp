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

namespace {
// The desktop's program for text files shows a window of its own: its
// desktop entry is not marked Terminal=true (started without a terminal,
// such a program ends unseen). False when there is no such program.
bool oTextViewerHasWindow() {
  wchar_t program[MAX_PATH] = L"";
  try {
    GetAppPath(L".txt", program);
  } catch (const CVXExceptionW&) {
    return false;
  }
  return !oDefaultAppRunsInTerminal(L".txt");
}
}  // namespace

void ShowErrorCodeList() {
  if (!writeErrorCodeList(nullptr, nullptr, nullptr)) return;
  std::string path = sGetErrorCodeListPath();
  // Without a display, or with a viewer that is a terminal program, the
  // list goes to standard output: the terminal the user typed in shows it.
  if (!oHasDisplay() || !oTextViewerHasWindow()) {
    std::cout << sReadFile(sUtf8ToUtf16(path).c_str()) << std::flush;
    return;
  }
  try {
    OpenAppWithFile(sUtf8ToUtf16(path));
  } catch (const CVXExceptionW& e) {
    // The program does not start: the list stays where it was written.
    std::cerr << "The list of error codes is in " + path + "; it cannot be opened: " + sUtf16ToUtf8(e.sGetMsg(1033))
              << '\n';
  }
}

const char* pcByUserLanguage(const char* german, const char* english) {
  static const bool oGerman = (GetUserDefaultUILanguage() & 0xFF) == 7;
  return oGerman ? german : english;
}
