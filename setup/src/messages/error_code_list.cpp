// The file "Setup.ErrCodes.txt": exit codes, install-command ids and the
// English message texts, as UTF-8 text with LF line ends.
#include <dlfcn.h>

#include "entry/entry.h"
#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "fundel/paths.h"
#include "fundel/versions.h"
#include "messages/error_codes.h"
#include "messages/messages.h"
#include "text/system.h"
#include "ui/ui_application.h"
#include "win/utf8.h"

namespace {
// Counted in bytes, not characters: the rules under the column titles have this length, and
// section headers are filled up to it.
constexpr std::size_t guListWidth = 112;

// One row of the exit code section. The strings are literals printed as they stand, so a tab or
// line break in one would split the row.
struct SExitCodeRow {
  int iCode;
  const char* pcKeyword;
  const char* pcDescription;
};
const SExitCodeRow gaExitCodes[] = {
    {0, "OK", "Setup succeeded"},
    {1001, "PENDING_REBOOT", "Computer needs a reboot"},
    {1002, "PREREQ_FAIL", "Prerequisites could not be installed "},
    {1003, "WINMAIN_CATCH", "Unexpected Runtime Exception"},
    {1004, "LOAD_SETUP_DLL",
     "Could not start setup engine (Setup64.dll). Please ensure that the following component is installed: "
     "\"libqt6widgets6\""},
    {1005, "LOAD_SETUP_FUNC", "Could not start main function in Setup64.dll"},
    {1006, "LOAD_SETUP_CATCH", "Unexpected Runtime Exception in Setup64.dll"},
    {1007, "USER_CANCEL", "User cancellation (user pressed ESC key or cancel button)"},
    {2000, "COMMAND_N_FAILED", "Command from Setup Script failed (offset=2000, see command list below)"},
};

// Pads with "=" up to guListWidth. "Setup Engine" gives 4 + 12 + 1 = 17 bytes, so 95 signs follow;
// a title that already fills the width is left uncut.
std::string sSectionHeader(const char* title) {
  std::string line = std::string("=== ") + title + " ";
  if (line.size() < guListWidth) line.append(guListWidth - line.size(), '=');
  return line;
}

// The title line, 34 characters wide (the mark is two bytes in UTF-8).
std::string sBanner() {
  const std::string title = "#           Veltrona\u00ae Setup";
  // One less than the byte count, because the mark takes two bytes but shows as one character. The
  // padding counts characters and leaves the 34th for the closing "#". A title longer than 33
  // characters would make the unsigned subtraction wrap.
  const std::size_t characters = title.size() - 1;
  return title + std::string(33 - characters, ' ') + "#";
}

// One line of a message: CR removed, LF and tab written as "\n" and "\t".
std::string sListText(std::string text) {
  // CR goes first, so a CR LF pair ends up as a single "\n". Escaping keeps each message on one
  // row and leaves the real tab as column separator.
  FindRepl(text, "\r", "");
  FindRepl(text, "\n", "\\n");
  FindRepl(text, "\t", "\\t");
  return text;
}
}  // namespace

// Collects all lines first and joins them at the end, so sections can be added without minding
// line ends.
std::string sErrorCodeListText(const std::string& engineVersion, const std::string& applicationVersion,
                               const std::function<std::string(int)>& commandName) {
  std::vector<std::string> lines = {std::string(34, '#'), sBanner(), std::string(34, '#'), ""};
  if (!engineVersion.empty()) lines.push_back("SetupEngine Version: " + engineVersion);
  if (!applicationVersion.empty()) lines.push_back("Application Version: " + applicationVersion);
  lines.insert(lines.end(), {"", "", sSectionHeader("Setup Engine"), "Code\tKeyword\tDescription",
                             std::string(guListWidth, '-')});
  for (const SExitCodeRow& row : gaExitCodes)
    lines.push_back(std::to_string(row.iCode) + "\t" + row.pcKeyword + "\t" + row.pcDescription);
  lines.insert(lines.end(), {"", "", sSectionHeader("Setup Script Commands"), "Index\tCommand Name",
                             std::string(guListWidth, '-')});
  for (int id = 1; id <= 84; ++id) {
    // An empty std::function throws when called, hence the test. A missing function and an empty
    // name both end in the fallback, such as "UnknownCommandId12".
    std::string name = commandName ? commandName(id) : std::string();
    lines.push_back(std::to_string(id) + "\t" + (name.empty() ? "UnknownCommandId" + std::to_string(id) : name));
  }
  lines.insert(lines.end(), {"", "", sSectionHeader("Setup Error Messages"), "ID\tMessage Text",
                             std::string(guListWidth, '-')});
  for (DWORD id = guSetupMsgFirst; id < guSetupMsgFirst + guSetupMsgCount; ++id) {
    // Must match the fallback text of BuildMsgText character for character, with nothing between
    // the brackets because the parameters are empty. The comparison drops ids without a text; if
    // the wordings drifted apart, they would be listed as messages.
    std::string unknown = "Error No. " + std::to_string(id) + " is unknown. ()";
    std::string text;
    // Empty parameters leave "%1" to "%3" visible in the list. The call also switches the calling
    // thread's user-interface language to English.
    GetMsgText(MsgId{id}, "", "en", text);
    if (text != unknown) lines.push_back(std::to_string(id) + "\t" + sListText(text));
  }
  lines.push_back("");
  std::string out;
  // LF goes between lines only; the empty last element gives the text its final line end.
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

std::string sGetErrorCodeListPath() { return sUtf16ToUtf8(sGetTempPathW()) + "/Setup.ErrCodes.txt"; }

std::string sGetApplicationVersion() {
  std::string text = sReadFile(sUtf8ToUtf16(sGetModuleDir() + "/res/Setup.xml").c_str());
  std::size_t open = text.find("<Version>");
  if (open == std::string::npos) return "???";
  // The length of "<Version>".
  open += 9;
  std::size_t close = text.find("</Version>", open);
  if (close == std::string::npos) return "???";
  return text.substr(open, close - open);
}

std::string sGetEngineVersion() {
  Dl_info info{};
  // Looks up the module holding this function's own address, which gives the library's path rather
  // than that of the program that loaded it.
  if (!dladdr(reinterpret_cast<void*>(&sGetEngineVersion), &info) || !info.dli_fname) return {};
  return sUtf16ToUtf8(sGetFileVersionW(sUtf8ToUtf16(info.dli_fname).c_str()));
}

extern "C" bool writeErrorCodeList(void* /*window*/, void* /*instance*/, const char* path) {
  std::string target = path && *path ? std::string(path) : sGetErrorCodeListPath();
  try {
    // The whole text is built before WriteFile is entered, so an exception while collecting it
    // leaves the target file untouched.
    WriteFile(sErrorCodeListText(sGetEngineVersion(), sGetApplicationVersion(), sGetInstCmdName),
              sUtf8ToUtf16(target), L"wb");
    return true;
  } catch (const CVXExceptionW&) {
    CUiApplication application(false);
    std::string text = "ERROR: Could not write list of error codes\n\nTarget File: " + target;
    MessageBoxExW(sMultiByteToWString(text).c_str(), L"Veltrona\u00ae Setup - Error Codes", MB_ICONINFORMATION, 0);
    return false;
  }
}
