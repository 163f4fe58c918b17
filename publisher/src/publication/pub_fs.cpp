#include "publication/pub_fs.h"

#include <sys/stat.h>
#include <unistd.h>

#include "fundel/files.h"
#include "win/utf8.h"

namespace pressel::pubfs {
std::string sSysPath(const std::wstring& path) { return sUtf16ToUtf8(sSlashes(path)); }

std::wstring sSlashes(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'\\') c = L'/';
  return path;
}

std::wstring sBackslashes(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

bool oIsCompletePath(const std::wstring& entry) { return !entry.empty() && (entry[0] == L'/' || entry[0] == L'\\'); }

std::wstring sFileNameOf(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool oCopyFileOver(const std::wstring& source, const std::wstring& target) {
  return oCopyFile(sSysPath(source), sSysPath(target));
}

namespace {
// The regular file's mode given read and write for its owner where it lacks them.
void MakeWritableAs(const std::string& sys, const struct stat& st) {
  if ((st.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR)) chmod(sys.c_str(), st.st_mode | S_IRUSR | S_IWUSR);
}

// The source linked or copied over the target; the source made writable
// first where writable is set, and an existing target before it is copied
// over. Only a regular file is linked (link() would name a symbolic link
// itself); anything else, an existing target or another file system takes
// the copy, which fails or copies over as before.
bool oLinkOrCopy(const std::wstring& source, const std::wstring& target, bool writable) {
  const std::string from = sSysPath(source);
  const std::string to = sSysPath(target);
  struct stat st {};
  if (lstat(from.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if (writable) MakeWritableAs(from, st);
    // A new name needs no change of mode: it is the source's file.
    if (::link(from.c_str(), to.c_str()) == 0) return true;
  }
  if (writable) MakeWritable(target);
  return oCopyFile(from, to);
}
}  // namespace

bool oLinkOrCopyFileOver(const std::wstring& source, const std::wstring& target) {
  return oLinkOrCopy(source, target, false);
}

bool oLinkOrCopyWritableOver(const std::wstring& source, const std::wstring& target) {
  return oLinkOrCopy(source, target, true);
}

void MakeWritable(const std::wstring& path) {
  const std::string sys = sSysPath(path);
  struct stat st {};
  if (lstat(sys.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  MakeWritableAs(sys, st);
}

bool oIsSingleFolderName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"/\\") == std::wstring::npos && name != L"." && name != L"..";
}
}  // namespace pressel::pubfs
