/*
 * Converts names between the Latin-1 form with either separator and the file system's UTF-8 form,
 * and takes paths apart, compares and checks them. The existence checks convert through sToFsPath
 * before they call stat, while sMakeAbsolute brings the current directory back through
 * oFromFsName. The rest maps times and modes to their DOS counterparts.
 */
#include "native_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <string>

#include "win/utf8.h"

namespace packrat {

std::string sToFsPath(std::string_view narrow) {
  std::string utf8 = sLatin1ToUtf8(narrow);
  for (char& c : utf8) {
    // Replacing single bytes is correct in UTF-8: a backslash byte never occurs inside a
    // multi-byte character.
    if (c == '\\') c = '/';
  }
  return utf8;
}

bool oFromFsName(std::string_view fsName, std::string& narrow) {
  narrow = sUtf8ToLatin1(fsName);
  // Whatever Latin-1 cannot hold does not survive the way back, so the comparison exposes it.
  // narrow is overwritten even when the result is false.
  return sLatin1ToUtf8(narrow) == fsName;
}

std::string sWithBackslashes(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

std::string sMakeAbsolute(std::string_view path) {
  std::string out;
  if (oIsAbsolute(path)) {
    out = sWithBackslashes(path);
  } else {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return {};
    std::string cwd;
    if (!oFromFsName(buffer, cwd)) return {};
    out = sWithBackslashes(cwd);
    // The root directory is a lone backslash already and must not get a second one. From /home/a,
    // "./x/y" becomes "\home\a\x\y"; ".." levels are kept as they are.
    if (out.empty() || out.back() != '\\') out += '\\';
    std::string_view rest = path;
    while (rest.size() >= 2 && rest[0] == '.' && oIsSeparator(rest[1])) rest.remove_prefix(2);
    out += sWithBackslashes(rest);
  }
  return out.size() > MAX_PATH ? std::string() : out;
}

std::string_view svLastComponent(std::string_view path) {
  std::size_t pos = path.find_last_of("\\/");
  return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

// Both "a" and "\a" give "", so the result does not tell a bare name from one in the root.
std::string_view svParent(std::string_view path) {
  std::size_t pos = path.find_last_of("\\/");
  return pos == std::string_view::npos ? std::string_view() : path.substr(0, pos);
}

std::string_view svExtension(std::string_view path) {
  // Only the last component is searched, so the dot in "a.b/c" does not count.
  std::string_view name = svLastComponent(path);
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

namespace {
unsigned char FoldLatin1(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // Capitals 0xC0 to 0xDE lie 32 below their small letters; 0xD7 is the multiplication sign and
  // would otherwise equal the division sign 0xF7.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  return c;
}
}  // namespace

bool oEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldLatin1(static_cast<unsigned char>(a[i])) != FoldLatin1(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool oStartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && oEqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool oIsContainedName(std::string_view name) {
  if (name.empty() || oIsAbsolute(name)) return false;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    // Only a whole component counts: "a..b" passes, while "a/../b" is refused even though it would
    // end up inside.
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool oFileExist(std::string_view narrow) {
  struct stat st {};
  return stat(sToFsPath(narrow).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool oDirExist(std::string_view narrow) {
  struct stat st {};
  return stat(sToFsPath(narrow).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DWORD uToDosDateTime(std::time_t t) {
  struct tm local {};
  if (localtime_r(&t, &local) == nullptr) return (1u << 21) | (1u << 16);
  int year = local.tm_year + 1900;
  if (year < 1980) return (1u << 21) | (1u << 16);  // 1980-01-01 00:00
  if (year > 2107) return 0xFF9FBF7Du;               // 2107-12-31 23:59:58
  // 2024-03-15 10:30:45 gives date 0x586F and time 0x53D6; seconds are stored halved, so 45 comes
  // back as 44.
  DWORD date = static_cast<DWORD>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  DWORD time = static_cast<DWORD>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  return (date << 16) | time;
}

std::time_t tFromDosDateTime(DWORD dosDateTime) {
  DWORD date = dosDateTime >> 16;
  DWORD time = dosDateTime & 0xFFFF;
  struct tm local {};
  local.tm_year = static_cast<int>((date >> 9) + 1980 - 1900);
  local.tm_mon = static_cast<int>(((date >> 5) & 15)) - 1;
  local.tm_mday = static_cast<int>(date & 31);
  local.tm_hour = static_cast<int>(time >> 11);
  local.tm_min = static_cast<int>((time >> 5) & 63);
  local.tm_sec = static_cast<int>((time & 31) * 2);
  // Leaves it to mktime to find out whether daylight saving time applied.
  local.tm_isdst = -1;
  // mktime would turn a month or day of 0 into a neighbouring date instead of failing.
  if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday == 0) return -1;
  return mktime(&local);
}

DWORD uFileAttributes(mode_t mode) {
  if (S_ISDIR(mode)) return 0x10;
  DWORD attributes = 0x20;
  // Only the owner's write permission decides on read-only.
  if ((mode & S_IWUSR) == 0) attributes |= 0x01;
  return attributes;
}

}  // namespace packrat
