// Reading the version resource of a binary: the ".zeran_version" section of
// an ELF file (fundel/version_resource.h).
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

#include "fundel/paths.h"
#include "fundel/versions.h"
#include "files/sys_text.h"

namespace {
// Holds what oParse took from one record. vTranslations keeps the order of the record's lines, and
// sValue tries them in that order, so the first translation has preference.
struct SVersionResource {
  unsigned uVersion[4] = {0, 0, 0, 0};
  bool bHasVersion = false;
  std::vector<std::pair<unsigned, unsigned>> vTranslations;
  std::map<std::string, std::string> values;  // "040904b0/FileDescription" -> UTF-8
};

// Largest section accepted, 65536 bytes. oReadSection checks it before it allocates, so a damaged
// header can't ask for a huge buffer.
constexpr std::uint64_t kMaxSection = 1 << 16;

// Follows the ELF tables from the file header to the section headers, then to the table of section
// names, and last to the bytes of the matching section. Ehdr and Shdr must be of the same class
// (32 or 64 bit), since both are filled straight from the file.
template <class Ehdr, class Shdr>
bool oReadSection(std::ifstream& in, std::string& out) {
  Ehdr eh {};
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(&eh), sizeof eh)) return false;
  // The headers are read below as one array of Shdr, so the entry size must match exactly. The
  // index of the name table must lie inside that array: with 3 sections, index 3 is refused.
  if (eh.e_shentsize != sizeof(Shdr) || eh.e_shnum == 0 || eh.e_shstrndx >= eh.e_shnum) return false;
  std::vector<Shdr> sections(eh.e_shnum);
  in.seekg(static_cast<std::streamoff>(eh.e_shoff));
  if (!in.read(reinterpret_cast<char*>(sections.data()), static_cast<std::streamsize>(sections.size() * sizeof(Shdr))))
    return false;
  const Shdr& names = sections[eh.e_shstrndx];
  if (names.sh_size > (1 << 20)) return false;
  std::string table(names.sh_size, '\0');
  in.seekg(static_cast<std::streamoff>(names.sh_offset));
  if (!in.read(table.data(), static_cast<std::streamsize>(table.size()))) return false;
  for (const Shdr& s : sections) {
    // A name offset outside the table is skipped. An offset inside is fine even if the table lacks
    // a final zero, because std::string ends its data with one.
    if (s.sh_name >= table.size() || std::strcmp(table.c_str() + s.sh_name, ".zeran_version") != 0) continue;
    // SHT_NOBITS sections have no bytes in the file. The first section of that name decides: if it
    // can't be used, the search ends here.
    if (s.sh_type == SHT_NOBITS || s.sh_size == 0 || s.sh_size > kMaxSection) return false;
    out.assign(s.sh_size, '\0');
    in.seekg(static_cast<std::streamoff>(s.sh_offset));
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(out.size())));
  }
  return false;
}

// The record ends at the first zero byte, so padding after it is ignored, and it must open with
// the exact header line. Lines split at their first '=', so a value may contain more of them;
// lines without one, such as the header, are passed over.
bool oParse(const std::string& section, SVersionResource& res) {
  std::string record = section.substr(0, section.find('\0'));
  if (record.rfind("ZERAN-VERSION 1\n", 0) != 0) return false;
  std::size_t pos = 0;
  while (pos < record.size()) {
    std::size_t end = record.find('\n', pos);
    if (end == std::string::npos) end = record.size();
    std::string line = record.substr(pos, end - pos);
    pos = end + 1;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "FileVersion") {
      // One number is enough: "7.2" fills the first two places and leaves the others as they were,
      // 0 from the start.
      res.bHasVersion = std::sscanf(value.c_str(), "%u.%u.%u.%u", &res.uVersion[0], &res.uVersion[1],
                                    &res.uVersion[2], &res.uVersion[3]) >= 1;
    } else if (key == "Translation") {
      unsigned lang = 0, page = 0;
      // Both numbers are hexadecimal: "0409 04b0" becomes 0x409 and 0x4b0. A line without both is
      // dropped.
      if (std::sscanf(value.c_str(), "%x %x", &lang, &page) == 2) res.vTranslations.emplace_back(lang, page);
    } else {
      // A later line with the same key replaces the earlier value.
      res.values[key] = value;
    }
  }
  return true;
}

bool oLoad(const std::string& sysPath, SVersionResource& res) {
  std::ifstream in(sysPath, std::ios::binary);
  unsigned char ident[EI_NIDENT] = {};
  if (!in || !in.read(reinterpret_cast<char*>(ident), EI_NIDENT)) return false;
  // The headers are copied into structs without swapping bytes, so big-endian files are refused.
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB) return false;
  std::string section;
  bool found = ident[EI_CLASS] == ELFCLASS64 ? oReadSection<Elf64_Ehdr, Elf64_Shdr>(in, section)
                                             : oReadSection<Elf32_Ehdr, Elf32_Shdr>(in, section);
  return found && oParse(section, res);
}

// Each part is cut to its low 16 bits (70000 becomes 4464), so the text has at most 23 characters,
// as in "65535.65535.65535.65535".
std::string sVersionText(const SVersionResource& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%i.%i.%i.%i", static_cast<int>(r.uVersion[0] & 0xFFFF),
                static_cast<int>(r.uVersion[1] & 0xFFFF), static_cast<int>(r.uVersion[2] & 0xFFFF),
                static_cast<int>(r.uVersion[3] & 0xFFFF));
  return text;
}

// The first value of that name over the translations that is not blank.
std::string sValue(const std::string& sysPath, const char* name, bool& found) {
  SVersionResource r;
  found = false;
  if (!oLoad(sysPath, r)) return {};
  for (auto [lang, page] : r.vTranslations) {
    char key[64];
    // Rebuilds the key as the record spells it: 0x409 and 0x4b0 give "040904b0/" and the name. The
    // digits are lower case and the map compares exactly.
    std::snprintf(key, sizeof key, "%04x%04x/%s", lang, page, name);
    auto it = r.values.find(key);
    if (it == r.values.end()) continue;
    std::string v = it->second;
    std::size_t a = v.find_first_not_of(" \t"), b = v.find_last_not_of(" \t");
    // A value of blanks and tabs alone doesn't count, and the next translation gets its turn. Past
    // this line b is valid too.
    if (a == std::string::npos) continue;
    found = true;
    return v.substr(a, b - a + 1);
  }
  return {};
}

template <class S>
S sYears(const S& copyright) {
  using C = typename S::value_type;
  std::size_t first = copyright.find_first_of(fundel::sLit<C>("0123456789"));
  if (first == S::npos) return {};
  std::size_t end = copyright.find_first_not_of(fundel::sLit<C>("0123456789-"), first + 1);
  if (end == S::npos) return {};
  return copyright.substr(first, end - first);
}

// The caller's buffer needs room for 24 characters, the longest text and its zero. It stays
// untouched when the result is false. Digits and dots can be copied one by one into either
// character type.
template <class C>
bool oVersionT(const std::string& sys, C* buffer) {
  SVersionResource r;
  if (!buffer || !oLoad(sys, r) || !r.bHasVersion) return false;
  std::string text = sVersionText(r);
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = C(0);
  return true;
}

// Counts each language once, whatever its code pages: the pairs 0409 04b0 and 0409 04e4 give
// 0x409. Different languages together give 127, and no translation or an unreadable file gives 0.
DWORD uLanguageSys(const std::string& sys) {
  SVersionResource r;
  if (!oLoad(sys, r)) return 0;
  std::vector<unsigned> languages;
  for (auto [lang, page] : r.vTranslations)
    if (std::find(languages.begin(), languages.end(), lang) == languages.end()) languages.push_back(lang);
  if (languages.empty()) return 0;
  return languages.size() == 1 ? languages[0] : 127;
}
}  // namespace

bool oGetFileVersion(const char* p, char* b) { return oVersionT(fundel::sSys(p), b); }
bool oGetFileVersion(const wchar_t* p, wchar_t* b) { return oVersionT(fundel::sSys(p), b); }
std::string sGetFileVersionA(const char* p) {
  char text[64];
  return oGetFileVersion(p, text) ? std::string(text) : std::string();
}
std::wstring sGetFileVersionW(const wchar_t* p) {
  wchar_t text[64];
  return oGetFileVersion(p, text) ? std::wstring(text) : std::wstring();
}
bool oGetVersion(char* b) {
  std::string exe = sGetExeFilenameA();
  return !exe.empty() && oGetFileVersion(exe.c_str(), b);
}
bool oGetVersion(wchar_t* b) {
  std::wstring exe = sGetExeFilenameW();
  return !exe.empty() && oGetFileVersion(exe.c_str(), b);
}
// d is written only when a value was found, so a caller's default survives a false result.
bool oGetFileDescription(const char* p, std::string& d) {
  bool found = false;
  std::string v = sValue(fundel::sSys(p), "FileDescription", found);
  if (found) d = sUtf8ToLatin1(v);
  return found;
}
bool oGetFileDescription(const wchar_t* p, std::wstring& d) {
  bool found = false;
  std::string v = sValue(fundel::sSys(p), "FileDescription", found);
  if (found) d = sUtf8ToUtf16(v);
  return found;
}
std::string sGetFileCopyrightA(const char* p) {
  bool found = false;
  return sUtf8ToLatin1(sValue(fundel::sSys(p), "LegalCopyright", found));
}
std::wstring sGetFileCopyrightW(const wchar_t* p) {
  bool found = false;
  return sUtf8ToUtf16(sValue(fundel::sSys(p), "LegalCopyright", found));
}
std::string sGetFileCopyrightYearsA(const char* p) { return sYears(sGetFileCopyrightA(p)); }
std::wstring sGetFileCopyrightYearsW(const wchar_t* p) { return sYears(sGetFileCopyrightW(p)); }
DWORD uGetExeLanguage(const char* p) { return uLanguageSys(fundel::sSys(p)); }
DWORD uGetExeLanguage(const wchar_t* p) { return uLanguageSys(fundel::sSys(p)); }
