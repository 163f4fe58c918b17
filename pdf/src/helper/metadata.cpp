// The information dictionary of an existing PDF, found by searching its
// bytes (no cross-reference table, no object streams). Every index stays
// below the data's size.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "folivo/helper.h"
#include "fundel/dates.h"
#include "fundel/files.h"
#include "helper/metadata_scan.h"

namespace {

bool oFolivoIsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool oFolivoIsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string sFolivoTrim(const std::string& text, bool lineEnds) {
  auto blank = [lineEnds](char c) { return c == ' ' || c == '\t' || (lineEnds && (c == '\r' || c == '\n')); };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

void FolivoReplaceAll(std::string& text, const std::string& what, const std::string& by) {
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) {
    text.replace(at, what.size(), by);
    at += by.size();
  }
}

int iFolivoHex(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

std::string sFolivoDecodeValue(std::string value) {
  value = sFolivoTrim(value, true);
  if (value.size() >= 2 && value.front() == '(' && value.back() == ')') value = value.substr(1, value.size() - 2);
  if (value.size() >= 2 && value.front() == '<' && value.back() == '>' &&
      value.find_first_not_of("0123456789ABCDEF", 1) == value.size() - 1) {
    std::size_t i = 1;
    if (value.compare(1, 4, "FEFF") == 0) i = 5;
    std::string bytes;
    // Pairs of digits up to the ">"; an odd last digit is left out.
    for (; i + 2 < value.size(); i += 2) {
      const char byte = static_cast<char>(iFolivoHex(value[i]) * 16 + iFolivoHex(value[i + 1]));
      if (byte != 0) bytes += byte;
    }
    value = bytes;
  }
  if (value.size() >= 2 && static_cast<unsigned char>(value[0]) == 0xFE && static_cast<unsigned char>(value[1]) == 0xFF) {
    std::string bytes;
    for (std::size_t i = 2; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      bytes += value[i];
    }
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const unsigned unit = static_cast<unsigned char>(bytes[i]) * 256u + static_cast<unsigned char>(bytes[i + 1]);
      text += unit < 256 ? static_cast<char>(unit) : '?';
    }
    value = text;
  } else {
    FolivoReplaceAll(value, "\\(", "(");
    FolivoReplaceAll(value, "\\)", ")");
    FolivoReplaceAll(value, "\\\\", "\\");
    if (value.compare(0, 8, "\\376\\377") == 0) {
      value.erase(0, 8);
      FolivoReplaceAll(value, "\\000", "");
    }
    FolivoReplaceAll(value, "\\\r\n", "");
    FolivoReplaceAll(value, "\\\r", "");
    FolivoReplaceAll(value, "\\\n", "");
  }
  for (char& c : value)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return sFolivoTrim(value, false);
}

std::string sFolivoLookup(const std::string& data, std::size_t start, const char* key) {
  std::map<std::string, std::string> entries;
  FolivoScanDictionary(data, start, entries);
  auto found = entries.find(key);
  return found != entries.end() ? found->second : std::string();
}

int iFolivoNumber(const std::string& value, std::size_t at, std::size_t length) {
  return std::atoi(value.substr(at, length).c_str());
}

}  // namespace

void FolivoScanDictionary(const std::string& data, std::size_t start, std::map<std::string, std::string>& entries) {
  const std::size_t n = data.size();
  std::size_t opens = 0, closes = 0;
  std::size_t i = start + 1;
  while (i < n) {
    const char c = data[i];
    const char before = data[i - 1];
    if (c == '<' && before == '<') {
      ++opens;
      ++i;
      continue;
    }
    if (c == '>' && before == '>') {
      if (++closes == opens) return;
      ++i;
      continue;
    }
    if (c != '/') {
      ++i;
      continue;
    }
    std::size_t k = i + 1;
    while (k < n && oFolivoIsLetter(data[k])) ++k;
    std::size_t v = k;
    while (v < n && oFolivoIsSpace(data[v])) ++v;
    const bool literal = v < n && data[v] == '(';
    // The value ends before ">>" or "/", or after an unescaped ")" when it
    // is a literal string.
    std::size_t end = n;
    for (std::size_t j = literal ? v + 1 : v; j < n; ++j) {
      if (data[j] == '>' && j + 1 < n && data[j + 1] == '>') {
        end = j;
        break;
      }
      if (literal ? (data[j] == ')' && data[j - 1] != '\\') : data[j] == '/') {
        end = literal ? j + 1 : j;
        break;
      }
    }
    if (end < v) end = v;
    std::string key = data.substr(i + 1, k - i - 1);
    if (entries.find(key) == entries.end()) entries.emplace(std::move(key), sFolivoDecodeValue(data.substr(v, end - v)));
    // Always past the "/": end >= v >= k > i.
    i = end;
  }
}

std::map<std::string, std::string> FolivoInfoDictionary(const std::string& data) {
  std::map<std::string, std::string> entries;
  static const std::string kTrailer = "trailer\r\n";
  std::string reference;
  std::size_t encryptFrom = 0;
  for (std::size_t at = data.rfind(kTrailer); at != std::string::npos;
       at = at == 0 ? std::string::npos : data.rfind(kTrailer, at - 1)) {
    reference = sFolivoLookup(data, at + kTrailer.size() - 1, "Info");
    if (!reference.empty()) {
      encryptFrom = at;
      break;
    }
  }
  if (reference.empty()) {
    const std::size_t at = data.find("/Info ");
    if (at == std::string::npos) return entries;
    const std::size_t from = at + 6;
    const std::size_t r = data.find('R', from);
    reference = sFolivoTrim(data.substr(from, r == std::string::npos ? std::string::npos : r - from + 1), false);
    encryptFrom = at + 5;
  }
  if (reference.empty() || !sFolivoLookup(data, encryptFrom, "Encrypt").empty()) return entries;
  if (reference.back() != 'R') return entries;
  reference.pop_back();
  reference += "obj";
  std::size_t at = data.find("\n" + reference);
  if (at == std::string::npos) at = data.find("\r" + reference);
  if (at == std::string::npos) return entries;
  FolivoScanDictionary(data, at + reference.size(), entries);
  return entries;
}

double dFolivoPdfDate(const std::string& value) {
  if (value.size() < 16 || value.compare(0, 2, "D:") != 0) return 0;
  return dGetDateUTC(static_cast<DWORD>(iFolivoNumber(value, 2, 4)), static_cast<DWORD>(iFolivoNumber(value, 6, 2)),
                     static_cast<DWORD>(iFolivoNumber(value, 8, 2)), static_cast<DWORD>(iFolivoNumber(value, 10, 2)),
                     static_cast<DWORD>(iFolivoNumber(value, 12, 2)), static_cast<DWORD>(iFolivoNumber(value, 14, 2)));
}

bool CPDFHelper::oGetMetadata(const char* path, double* created, double* modified, std::string* author,
                              std::string* title, std::string* keywords) {
  std::string data;
  if (path) ReadFile(path, data);
  if (data.empty()) return false;
  const std::map<std::string, std::string> entries = FolivoInfoDictionary(data);
  auto value = [&entries](const char* key) -> const std::string* {
    auto found = entries.find(key);
    return found != entries.end() ? &found->second : nullptr;
  };
  if (created)
    if (const std::string* v = value("CreationDate")) *created = dFolivoPdfDate(*v);
  if (modified)
    if (const std::string* v = value("ModDate")) *modified = dFolivoPdfDate(*v);
  if (author)
    if (const std::string* v = value("Author")) *author = *v;
  if (title)
    if (const std::string* v = value("Title")) *title = *v;
  if (keywords)
    if (const std::string* v = value("Keywords")) *keywords = *v;
  return true;
}

bool CPDFHelper::oGetMetadata(std::string& path, double* created, double* modified, std::string* author,
                              std::string* title, std::string* keywords) {
  return oGetMetadata(path.c_str(), created, modified, author, title, keywords);
}
