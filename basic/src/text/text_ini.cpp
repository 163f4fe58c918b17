// INI sections and comment stripping.
#include "text_ini.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "fundel/strings.h"
#include "win/utf8.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The result points into the caller's characters, which must outlive it; a text of blanks alone
// gives an empty view.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The name of a section line "[name]", or false when the line is none.
bool sectionName(std::string_view line, std::string_view& name) {
  if (line.empty() || line.front() != '[') return false;
  line.remove_prefix(1);
  std::size_t close = line.find(']');
  // Text after "]" is ignored and a missing "]" takes the rest of the line: "[ main ] x" and
  // "[main" both name "main".
  name = trim(close == std::string_view::npos ? line : line.substr(0, close));
  return true;
}

}  // namespace

bool oParseIniSection(std::string_view content, std::string_view section, std::vector<std::string>& entries) {
  // A UTF-8 byte order mark would otherwise keep a "[" on the first line from being seen.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  section = trim(section);
  bool inSection = false, found = false;
  while (!content.empty()) {
    std::size_t eol = content.find('\n');
    std::string_view line = trim(content.substr(0, eol));
    content.remove_prefix(eol == std::string_view::npos ? content.size() : eol + 1);
    std::string_view name;
    if (sectionName(line, name)) {
      if (found) break;  // only the first section of that name
      inSection = found = equalNoCase(name, section);
      continue;
    }
    if (!inSection || line.empty()) continue;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || line.front() == ';') {
      entries.emplace_back(line);
    } else {
      // Split at the first "=" only: "path = a=b" becomes "path=a=b".
      std::string entry(trim(line.substr(0, eq)));
      entry += '=';
      entry += trim(line.substr(eq + 1));
      entries.push_back(std::move(entry));
    }
  }
  return found;
}

void GetIniSecItems(const std::string& fileName, const std::string& section, std::vector<std::string>& out) {
  if (fileName.empty() || section.empty()) return;
  std::ifstream in(sLatin1ToUtf8(fileName), std::ios::binary);
  if (!in) return;
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> entries;
  // Parsed into a local list, so out is untouched when the section is missing.
  if (!oParseIniSection(content, section, entries)) return;
  // Only the key is kept: "size;x=4" is cut to "size;x" and then to "size". Without "=", find
  // gives npos and substr keeps the whole line.
  for (const std::string& entry : entries) out.push_back(sStripComm(entry.substr(0, entry.find('=')).c_str(), false));
}

std::string sStripComm(const char* text, bool upper) {
  if (!text || !*text) return {};
  std::string rest(text);
  std::size_t semi = rest.find(';');
  // Cuts at the first ";" wherever it stands, before the trim, so that blanks in front of it are
  // at the end when TrimBlanks runs.
  if (semi != std::string::npos) rest.resize(semi);
  TrimBlanks(rest, false);
  if (upper) ToUpper(rest);
  return rest;
}
