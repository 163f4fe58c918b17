// The installer's exit code, its file and the user-interface run flag.
#include <atomic>

#include "entry/command_line.h"
#include "entry/entry.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "win/utf8.h"

namespace {
std::atomic<int> giExitCode{0};
std::atomic<bool> goUiRunning{false};
}  // namespace

void SetExitCode(int code) {
  int none = 0;
  if (code != 0) giExitCode.compare_exchange_strong(none, code);
}
int iGetExitCode() { return giExitCode.load(); }
void ResetExitCode() { giExitCode.store(0); }

void WriteExitCodeFile() {
  std::string path = sGetExitCodeFile();
  if (path.empty()) return;
  // The path is UTF-8, the basic library's narrow paths Latin-1.
  const std::wstring file = sUtf8ToUtf16(path);
  try {
    oCreatePathForFile(file);
    WriteFile(std::to_string(iGetExitCode()), file, L"wb");
  } catch (const CVXExceptionW&) {
    // The Part's rule: a file that cannot be written is left out silently.
  }
}

void SetUiRunning(bool running) { goUiRunning.store(running); }
bool oIsUiRunning() { return goUiRunning.load(); }
