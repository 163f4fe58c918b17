// The refresh of the desktop's caches after links and icons changed.
#include "description/description.h"
#include "desktop/desktop.h"
#include "files/file_maintenance.h"
#include "files/file_ops.h"
#include "fundel/processes.h"
#include "win/utf8.h"

namespace {

// Runs the program on the folder when both are there; the result does not count.
void RunOnFolder(const char* program, const std::vector<std::wstring>& options, const std::string& folder) {
  const std::string path = sFindProgramOnPath(program);
  if (path.empty() || !oIsFolder(folder)) return;
  std::vector<std::wstring> arguments = options;
  arguments.push_back(sUtf8ToUtf16(sSystemPath(folder)));
  DWORD exitCode = 0;
  oRunProcessAndWait(sUtf8ToUtf16(path), arguments, L"", exitCode);
}
}  // namespace

bool oRefreshIcons() {
  RunOnFolder("update-desktop-database", {L"-q"}, "/usr/share/applications");
  RunOnFolder("gtk-update-icon-cache", {L"-q", L"-t", L"-f"}, "/usr/share/icons/hicolor");
  return true;
}
