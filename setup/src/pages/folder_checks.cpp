// The folder pages' rules: the space list of the target-folder page and the
// checks of a typed folder.
#include <algorithm>
#include <cstdio>

#include "commands/commands.h"
#include "description/description.h"
#include "fenestra/shell_dialogs.h"
#include "files/file_ops.h"
#include "fundel/convert.h"
#include "pages/page_checks.h"
#include "probes/detect.h"
#include "progress/progress.h"
#include "text/text.h"
#include "vars/vars.h"

namespace {
constexpr std::size_t guDefaultMaxPath = 259;

SRefusal FolderRefusal(const char* key) { return {0, key, {}, false}; }

// A file name on this system may hold any byte but NUL and "/"; control
// characters are refused too, as no one can type or see them.
// A text of the installer (UTF-8, or Latin-1 as older installs and the
// language file hold it) in UTF-8.
std::string sAsUtf8(const std::string& text) { return oIsUtf8(text) ? text : sEncodeUTF8(text); }

// The characters of a UTF-8 text: the columns it takes in the fixed-pitch list.
std::size_t uCharacters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The piece with its last character in the column (counted from 0), at
// least one blank before it.
void AppendRightAligned(std::string& line, std::size_t lastColumn, const std::string& piece) {
  const std::size_t length = uCharacters(piece), used = uCharacters(line);
  const std::size_t start = lastColumn + 1 > length ? lastColumn + 1 - length : 0;
  line.append(start > used ? start - used : 1, ' ');
  line += piece;
}

// " <n> MB" with the number's last digit in the column.
void AppendMegabytes(std::string& line, std::size_t digitColumn, long long megabytes) {
  AppendRightAligned(line, digitColumn, std::to_string(megabytes));
  line += " MB";
}

// The columns of a drive letter ("C: ") move right by a longer mount point.
std::size_t uShift(std::size_t mountWidth) { return mountWidth > 3 ? mountWidth - 3 : 0; }
}  // namespace

std::vector<SMountSpace> vGetMountSpace() {
  std::map<std::string, std::uint64_t> mounts;
  for (const SMountPoint& mount : vGetMountPoints())
    if (oMountShown(mount, guDriveFixed)) mounts[sEncodeUTF8(mount.sPath)] = 0;
  NeededSpaceTable needed;
  CalcNeededSpace(&needed, false);
  for (const auto& entry : needed) mounts[entry.first] = entry.second;
  const std::map<std::string, long long> free = GetDiskFreeMB(mounts);
  std::vector<SMountSpace> space;
  for (const auto& [mount, megabytes] : mounts) {
    const long long freeMB = free.at(mount);
    if (freeMB >= 0) space.push_back({mount, freeMB, static_cast<long long>(megabytes)});
  }
  return space;
}

std::string sFormatSpaceLine(const SMountSpace& mount, std::size_t mountWidth) {
  const std::size_t shift = uShift(mountWidth);
  std::string line = sAsUtf8(mount.sMount);
  AppendMegabytes(line, shift + 9, mount.iFreeMB);
  if (mount.iNeededMB > 0) AppendMegabytes(line, shift + 20, mount.iNeededMB);
  return line;
}

std::string sFormatSpaceHeading(const SSpaceHeadings& headings, std::size_t mountWidth) {
  const std::size_t shift = uShift(mountWidth);
  std::string line = sAsUtf8(headings.sMount);
  AppendRightAligned(line, shift + 12, sAsUtf8(headings.sFree));
  AppendRightAligned(line, shift + 23, sAsUtf8(headings.sNeeded));
  return line;
}

SSpaceList FormatSpaceList(const std::vector<SMountSpace>& mounts, const SSpaceHeadings& headings) {
  std::size_t width = std::max<std::size_t>(3, uCharacters(sAsUtf8(headings.sMount)) + 1);
  for (const SMountSpace& mount : mounts) width = std::max(width, uCharacters(sAsUtf8(mount.sMount)) + 1);
  SSpaceList list;
  list.sHeading = sFormatSpaceHeading(headings, width);
  for (const SMountSpace& mount : mounts) list.vLines.push_back(sFormatSpaceLine(mount, width));
  return list;
}

const SMountSpace* pFindShortMount(const std::vector<SMountSpace>& mounts) {
  for (const SMountSpace& mount : mounts)
    if (mount.iFreeMB >= 0 && mount.iNeededMB > 0 && mount.iFreeMB < mount.iNeededMB) return &mount;
  return nullptr;
}

bool oIsLocalFileSystem(const std::string& path, bool withNetwork) {
  const std::string mountPoint = sGetMountPoint(sSystemPath(path));
  if (mountPoint.empty()) return false;
  const DWORD kinds = guDriveFixed | (withNetwork ? guDriveNetwork : 0);
  const std::wstring wide = sMultiByteToWString(mountPoint);
  for (const SMountPoint& mount : vGetMountPoints())
    if (mount.sPath == wide) return (uMountKind(mount) & kinds) != 0;
  return (kinds & guDriveFixed) != 0;  // not listed as a volume: a folder of the root's file system
}

SRefusal CheckFolderText(std::string& path, bool checkRights) {
  if (oIsRefusedFolderName(path))
    return FolderRefusal("DlgSelectTargetDirErrorChar");
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::string maxPath = sGetSetupVar("MaxPath");
  const std::size_t limit = maxPath.empty() ? guDefaultMaxPath : std::strtoul(maxPath.c_str(), nullptr, 10);
  if (path.size() > limit) return FolderRefusal("DlgSelectTargetDirErrorMaxPath");
  if (path.empty() || path[0] != '/' || !oIsLocalFileSystem(path, false)) return FolderRefusal("DlgSelectTargetDirErrorDrive");
  if (checkRights && !oCanCreateFolder(path)) return FolderRefusal("DlgSelectTargetDirErrorRights");
  return {};
}

std::string sShownTargetFolder(const std::string& value) {
  const std::size_t slash = value.rfind('/');
  if (slash == std::string::npos) return value;
  return slash == 0 ? "/" : value.substr(0, slash);
}

SRefusal CheckSelectTargetDir(const std::string& text, const std::string& varName) {
  std::string folder = text;
  if (SRefusal refusal = CheckFolderText(folder, true); refusal.oRefused()) return refusal;
  const std::string own = sGetSetupVar(varName + "Ext");
  if (!own.empty()) folder += (folder == "/" ? "" : "/") + own;
  pGetSetupVars()->SetVar(varName, folder, false, false);
  return {};
}

SRefusal CheckPathClient(const std::string& text) {
  if (oIsRefusedFolderName(text))
    return FolderRefusal("DlgSelectTargetDirErrorChar");
  if (text.size() > 1 && oIsFile(text + "/" + sGetSetupVar("FileHost"))) {
    pGetSetupVars()->SetVar("PathHost", text, false, false);
    return {};
  }
  return FolderRefusal("DlgPathClientError");
}
