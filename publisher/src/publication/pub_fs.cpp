#include "publication/pub_fs.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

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
  std::error_code ec;
  std::filesystem::copy_file(sSysPath(source), sSysPath(target), std::filesystem::copy_options::overwrite_existing,
                             ec);
  if (!ec) return true;
  errno = ec.value();
  return false;
}

void MakeWritable(const std::wstring& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = sSysPath(path);
  if (fs::is_regular_file(fs::symlink_status(p, ec)))
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

bool oIsSingleFolderName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"/\\") == std::wstring::npos && name != L"." && name != L"..";
}
}  // namespace pressel::pubfs
