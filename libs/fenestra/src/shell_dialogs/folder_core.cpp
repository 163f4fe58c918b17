/*
 * Supplies the file system work for choosing folders, without any widgets of its own. Mount points
 * are collected from Qt and from the kernel's mount table, sorted into drive kinds and filtered by
 * a bit mask. Folder names are generated, checked and applied on disk, with failures reported as
 * message ids where zero means success. Subfolder listings leave out hidden and special folders.
 * Paths are wide strings inside and become UTF-8 for the system calls.
 */
#include <QDir>
#include <QStorageInfo>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "fenestra/shell_dialogs.h"
#include "fundel/message_ids.h"
#include "startup/qt_text.h"
#include "win/utf8.h"

namespace fenestra_folder_core {

// Matches whole path components: "/media" covers "/media" and "/media/usb", but not "/mediastore".
bool oStartsWith(const std::wstring& text, const std::wstring& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0 && (text.size() == prefix.size() || text[prefix.size()] == L'/');
}

// lstat doesn't follow links, so a dangling symbolic link also counts as taken.
bool oExists(const std::wstring& path) {
  struct stat info;
  return lstat(sUtf16ToUtf8(path).c_str(), &info) == 0;
}

std::wstring sJoin(const std::wstring& folder, const std::wstring& name) {
  return !folder.empty() && folder.back() == L'/' ? folder + name : folder + L"/" + name;
}

// "CLSID=" in the bytes of a file read as UTF-16 (either byte order).
bool oHoldsClsid(const std::string& bytes) {
  // Builds the pattern as 'C',0,'L',0 in the first round and as 0,'C',0,'L' in the second. A
  // single-byte text file never matches, since its letters have no zero bytes between them.
  static const char* text = "CLSID=";
  for (int order = 0; order < 2; ++order) {
    std::string pattern;
    for (const char* c = text; *c; ++c) {
      if (order == 0) {
        pattern += *c;
        pattern += '\0';
      } else {
        pattern += '\0';
        pattern += *c;
      }
    }
    if (bytes.find(pattern) != std::string::npos) return true;
  }
  return false;
}

}  // namespace fenestra_folder_core

// The file system type decides before the path does, so an nfs share mounted under /media is a
// network drive and not a removable one. Whatever matches no rule counts as fixed.
DWORD uMountKind(const SMountPoint& mount) {
  using fenestra_folder_core::oStartsWith;
  const std::string& fs = mount.sFileSystem;
  if (fs == "nfs" || fs == "nfs4" || fs == "cifs" || fs == "smb3" || fs == "sshfs" || fs == "fuse.sshfs")
    return guDriveNetwork;
  if (fs == "iso9660" || fs == "udf") return guDriveCdRom;
  if (fs == "tmpfs" || fs == "ramfs") return guDriveRam;
  if (oStartsWith(mount.sPath, L"/media") || oStartsWith(mount.sPath, L"/run/media")) return guDriveRemovable;
  return guDriveFixed;
}

// A bind mount needs two bits in the mask, that of its drive kind and guDriveBind.
bool oMountShown(const SMountPoint& mount, DWORD mask) {
  if (!(mask & uMountKind(mount))) return false;
  return !mount.oBind || (mask & guDriveBind);
}

std::vector<SMountPoint> vGetMountPoints() {
  // Bind mounts: their root within the mounted file system is not "/".
  std::map<std::string, bool> bind;
  std::ifstream info("/proc/self/mountinfo");
  for (std::string line; std::getline(info, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    // Only the first five fields are needed, and a line with fewer is ignored. If several lines
    // name the same mount point, the last one decides.
    if (fields >> id >> parent >> device >> root >> point) bind[point] = root != "/";
  }
  // The root entry is put in by hand with an empty type, which uMountKind takes as fixed. It is
  // skipped in the loop below and left out of the sort, so it stays first.
  std::vector<SMountPoint> mounts{{L"/", "", false}};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || volume.rootPath() == QStringLiteral("/")) continue;
    SMountPoint mount;
    mount.sPath = sFromQ(volume.rootPath());
    mount.sFileSystem = volume.fileSystemType().toStdString();
    auto found = bind.find(volume.rootPath().toStdString());
    mount.oBind = found != bind.end() && found->second;
    mounts.push_back(mount);
  }
  std::sort(mounts.begin() + 1, mounts.end(), [](const SMountPoint& a, const SMountPoint& b) { return a.sPath < b.sPath; });
  return mounts;
}

// Counts up from 2 until the name is free: with "New" and "New (2)" present, the result is "New
// (3)".
std::wstring sNewFolderName(const std::wstring& folder, const std::wstring& base) {
  using namespace fenestra_folder_core;
  std::wstring name = base;
  for (int number = 2; oExists(sJoin(folder, name)); ++number) name = base + L" (" + std::to_wstring(number) + L")";
  return name;
}

// Refuses names that would lead out of the parent folder. An embedded null is refused too, because
// it would cut the path short when passed on as a C string.
MsgId uCheckFolderName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L".." || name.find(L'/') != std::wstring::npos ||
      name.find(L'\0') != std::wstring::npos)
    return fundel_msg::kErrorRenamingFolderChooseAnother;
  return {0};
}

// Renames within the same parent folder. newPath is written only on success, so after a failure
// the caller's value still stands.
MsgId uRenameFolder(const std::wstring& path, const std::wstring& name, std::wstring& newPath) {
  using namespace fenestra_folder_core;
  if (MsgId refused = uCheckFolderName(name)) return refused;
  std::size_t slash = path.find_last_of(L'/');
  if (slash == std::wstring::npos) return fundel_msg::kErrorRenamingFolderChooseAnother;
  // For "/data" the slash is at 0, and keeping one character leaves "/" as the parent instead of
  // an empty string.
  std::wstring target = sJoin(path.substr(0, slash == 0 ? 1 : slash), name);
  // Must come before the existence check, which would otherwise find the folder itself and report
  // the name as taken.
  if (target == path) {
    newPath = path;
    return {0};
  }
  if (oExists(target)) return fundel_msg::kThereExistingFolderSameName;
  std::string from = sUtf16ToUtf8(path), to = sUtf16ToUtf8(target);
  // Never replaces what appeared under the new name meanwhile.
  int done = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  // EINVAL and ENOSYS say that the file system or the kernel can't do the flagged call, so the
  // plain rename takes over.
  if (done != 0 && (errno == EINVAL || errno == ENOSYS)) done = std::rename(from.c_str(), to.c_str());
  // The plain rename reports a target folder with content as ENOTEMPTY, hence the two codes for a
  // name that is taken.
  if (done != 0) return errno == EEXIST || errno == ENOTEMPTY ? fundel_msg::kThereExistingFolderSameName
                                                                    : fundel_msg::kErrorRenamingFolderChooseAnother;
  newPath = target;
  return {0};
}

std::vector<std::wstring> vListSubfolders(const std::wstring& folder) {
  using namespace fenestra_folder_core;
  QDir dir(qsFromW(folder));
  std::vector<std::wstring> names;
  for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (entry.startsWith(QLatin1Char('.'))) continue;
    // Without a readable desktop.ini the folder is listed as usual. One that holds a class id
    // marks a special folder, which is left out.
    std::ifstream ini(sUtf16ToUtf8(sJoin(sJoin(folder, sFromQ(entry)), L"desktop.ini")), std::ios::binary);
    if (ini) {
      std::string bytes((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
      if (oHoldsClsid(bytes)) continue;
    }
    names.push_back(sFromQ(entry));
  }
  return names;
}
