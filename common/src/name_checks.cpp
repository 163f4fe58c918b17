#include "junctor/name_checks.h"

#include <algorithm>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/paths.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "junctor/message_ids.h"

namespace {

template <typename Char>
bool isLetter(Char c) {
  return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z'));
}
template <typename Char>
bool isDigit(Char c) {
  return c >= Char('0') && c <= Char('9');
}
template <typename Char>
bool isAlnum(Char c) {
  return isLetter(c) || isDigit(c);
}

template <typename Str, typename Pred>
bool allOf(const Str& s, Pred pred) {
  return std::all_of(s.begin(), s.end(), pred);
}

// ASCII comparison without case against a lower-case ASCII word.
template <typename Str>
bool equalsWordNoCase(const Str& s, const char* word) {
  std::size_t n = std::char_traits<char>::length(word);
  if (s.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    auto c = s[i];
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    if (c != static_cast<typename Str::value_type>(word[i])) return false;
  }
  return true;
}

template <typename Str>
Str fileStem(const Str& path) {
  Str name;
  SplitPath(path, nullptr, &name, nullptr);
  return name;
}

template <typename Str>
std::vector<Str> split(const Str& text, typename Str::value_type sep) {
  std::vector<Str> parts;
  SplitString(parts, text, sep);
  return parts;
}

template <typename Str>
bool checkDMC(const Str& path) {
  using Char = typename Str::value_type;
  Str rest = fileStem(path);
  if (rest.size() >= 4 && rest[3] == Char('-') &&
      (equalsWordNoCase(rest.substr(0, 3), "dmc") || equalsWordNoCase(rest.substr(0, 3), "dme")))
    rest.erase(0, 4);
  std::vector<Str> parts = split(rest, Char('_'));
  Str code;
  if (parts.size() > 2) return false;
  if (parts.size() == 2) {
    if (!equalsWordNoCase(parts[0], "dmc") && !equalsWordNoCase(parts[0], "dme")) return false;
    code = parts[1];
  } else {
    code = parts[0];
  }
  std::size_t fields = split(code, Char('-')).size();
  return fields == 8 || fields == 10;
}

template <typename Str>
DWORD checkICNFields(const std::vector<Str>& all) {
  std::size_t skip = !all.empty() && equalsWordNoCase(all[0], "icn") ? 1 : 0;
  if (all.size() - skip != 9) return ICN_FAULT_FIELD_COUNT;
  const Str* f = all.data() + skip;
  using Char = typename Str::value_type;
  auto alnum = [](Char c) { return isAlnum(c); };
  auto digit = [](Char c) { return isDigit(c); };
  auto letter = [](Char c) { return isLetter(c); };
  DWORD mask = 0;
  if (f[0].size() < 2 || f[0].size() > 14 || !allOf(f[0], alnum)) mask |= ICN_FAULT_MI;
  if (f[1].size() < 1 || f[1].size() > 4 || !allOf(f[1], alnum)) mask |= ICN_FAULT_SDC;
  if (!allOf(f[2], alnum)) mask |= ICN_FAULT_SNS;
  if (f[3].size() != 1 || !allOf(f[3], alnum)) mask |= ICN_FAULT_RPC;
  if (f[4].size() != 5 || !allOf(f[4], alnum)) mask |= ICN_FAULT_ORIG;
  if (f[5].size() != 5 || !allOf(f[5], digit)) mask |= ICN_FAULT_SEQUENCE;
  if (f[6].size() != 1 || !allOf(f[6], letter)) mask |= ICN_FAULT_VARIANT;
  if (f[7].size() != 2 || !allOf(f[7], digit)) mask |= ICN_FAULT_VERSION;
  if (f[8].size() != 1 || !allOf(f[8], digit)) mask |= ICN_FAULT_SECURITY;
  return mask;
}

template <typename Str>
bool checkICN(const Str& path) {
  using Char = typename Str::value_type;
  std::vector<Str> parts = split(fileStem(path), Char('-'));
  if (parts.size() == 2 && equalsWordNoCase(parts[0], "icn") && parts[1].size() >= 24 && parts[1].size() <= 41)
    return true;
  return checkICNFields(parts) == 0;
}

template <typename Str>
bool isParsable(Str extension, DWORD flags) {
  for (auto& c : extension)
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  if ((flags & 0x1) && (equalsWordNoCase(extension, "sgm") || equalsWordNoCase(extension, "sgml"))) return true;
  return (flags & 0x6) && equalsWordNoCase(extension, "xml");
}

// The position of the first character of a rooted rule that breaks it; npos
// when every character passes.
template <typename Char>
std::size_t firstBadCharacter(const std::basic_string<Char>& r, bool attributeAllowed, bool descendantAllowed) {
  for (std::size_t i = 0; i < r.size(); ++i) {
    Char c = r[i];
    if (isAlnum(c) || c == Char('-') || c == Char('.') || c == Char('_')) continue;
    if (c == Char('/')) {
      if (i == 0 || r[i - 1] != Char('/')) continue;
      // A descendant step "//".
      bool last = i + 1 == r.size();
      if (descendantAllowed && !last && r[i + 1] != Char('@') && r[i + 1] != Char('/')) continue;
      return i;
    }
    if (c == Char('@') && attributeAllowed && i > 0 && r[i - 1] == Char('/')) continue;
    return i;
  }
  return std::basic_string<Char>::npos;
}

template <typename Str>
bool toOneLiner(Str& text) {
  using Char = typename Str::value_type;
  if (text.find_first_of(std::basic_string<Char>{Char('\n'), Char('\r'), Char('\t')}) == Str::npos) return false;
  Str out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    Char c = text[i];
    if (c == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n')) {
      out.push_back(static_cast<Char>(0xB6));
      ++i;
    } else if (c == Char('\n') || c == Char('\r')) {
      out.push_back(static_cast<Char>(0xB6));
    } else if (c == Char('\t')) {
      out.push_back(Char(' '));
    } else {
      out.push_back(c);
    }
  }
  text.swap(out);
  return true;
}

template <typename Str>
Str oneLinerCopy(Str text) {
  toOneLiner(text);
  return text;
}

template <typename Str>
Str lineBreaksAsReferences(const Str& escaped) {
  using Char = typename Str::value_type;
  Str out;
  out.reserve(escaped.size());
  for (Char c : escaped) {
    if (c == Char('\n')) {
      for (char r : {'&', '#', 'x', 'A', ';'}) out.push_back(Char(r));
    } else if (c == Char('\r')) {
      for (char r : {'&', '#', 'x', 'D', ';'}) out.push_back(Char(r));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

bool oCheckValidDMCName(const std::string& path) { return checkDMC(path); }
bool oCheckValidDMCName(const std::wstring& path) { return checkDMC(path); }
bool oCheckValidICNName(const std::string& path) { return checkICN(path); }
bool oCheckValidICNName(const std::wstring& path) { return checkICN(path); }
DWORD uCheckValidICNName(const std::vector<std::string>& fields) { return checkICNFields(fields); }
DWORD uCheckValidICNName(const std::vector<std::wstring>& fields) { return checkICNFields(fields); }
bool oIsParsable(const std::string& extension, DWORD flags) { return isParsable(extension, flags); }
bool oIsParsable(const std::wstring& extension, DWORD flags) { return isParsable(extension, flags); }

void TestSGMLExtraction(const char* rule, bool attributeAllowed, bool descendantAllowed) {
  std::string r = rule ? rule : "";
  if (r.empty() || r[0] != '/') throw CVXExceptionA(junctor_msg::kInvalidExtractionStatement, r, eLogError);
  std::size_t bad = firstBadCharacter(r, attributeAllowed, descendantAllowed);
  if (bad != std::string::npos) throw CVXExceptionA(junctor_msg::kNoValidCharacterExtractionRule, r.substr(bad, 1), eLogError);
}

void TestSGMLExtraction(const wchar_t* rule, bool attributeAllowed, bool descendantAllowed) {
  std::wstring r = rule ? rule : L"";
  if (r.empty() || r[0] != L'/') throw CVXExceptionW(junctor_msg::kInvalidExtractionStatement, r, eLogError);
  std::size_t bad = firstBadCharacter(r, attributeAllowed, descendantAllowed);
  if (bad != std::wstring::npos) throw CVXExceptionW(junctor_msg::kNoValidCharacterExtractionRule, r.substr(bad, 1), eLogError);
}

bool MultilineStrAsOneliner(std::string& text) { return toOneLiner(text); }
bool MultilineStrAsOneliner(std::wstring& text) { return toOneLiner(text); }
std::string sMultilineStrAsOneliner(const std::string& text) { return oneLinerCopy(text); }
std::wstring sMultilineStrAsOneliner(const std::wstring& text) { return oneLinerCopy(text); }

std::string sReplaceCharForXmlWS(const std::string& text, bool escapeMarkup, bool escapeNonAscii) {
  return lineBreaksAsReferences(sReplaceCharForXML(text, escapeMarkup, escapeNonAscii));
}
std::wstring sReplaceCharForXmlWS(const std::wstring& text, bool escapeMarkup, bool escapeNonAscii) {
  return lineBreaksAsReferences(sReplaceCharForXML(text, escapeMarkup, escapeNonAscii));
}
