// XML escaping and decoding of character references, and the
// environment-variable reference of default values.
#include <cstdlib>

#include "fundel/find_replace.h"
#include "vars/vars.h"

void XmlEscape(std::string& text) {
  FindRepl(text, "&", "&amp;");
  FindRepl(text, "<", "&lt;");
  FindRepl(text, ">", "&gt;");
  FindRepl(text, "'", "&apos;");
  FindRepl(text, "\"", "&quot;");
}

std::string setup::sReplaceCharForXMLTag(const std::string& text) {
  std::string copy = text;
  XmlEscape(copy);
  return copy;
}

namespace {
struct SNamedEntity {
  const char* pcName;
  char cChar;
};
constexpr SNamedEntity gaNamedEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};

// Named references in one pass; `produced` marks each "&" that came from
// "&amp;", which may not start a numeric reference.
std::string sDecodeNamed(const std::string& text, std::vector<bool>& produced) {
  std::string out;
  produced.clear();
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const SNamedEntity& entity : gaNamedEntities) {
        std::string_view name(entity.pcName);
        if (text.compare(i, name.size(), name) == 0) {
          out.push_back(entity.cChar);
          produced.push_back(entity.cChar == '&');
          i += name.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) {
      out.push_back(text[i++]);
      produced.push_back(false);
    }
  }
  return out;
}

bool oIsDecDigit(char c) { return c >= '0' && c <= '9'; }
bool oIsHexDigit(char c) { return oIsDecDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int iDigitValue(char c) {
  if (oIsDecDigit(c)) return c - '0';
  return (c >= 'a' ? c - 'a' : c - 'A') + 10;
}
}  // namespace

void XmlUnescape(std::string& text) {
  if (text.find('&') == std::string::npos) return;
  std::vector<bool> produced;
  std::string named = sDecodeNamed(text, produced);
  std::string out;
  std::size_t i = 0;
  while (i < named.size()) {
    bool startsReference = named[i] == '&' && !produced[i] && i + 1 < named.size() && named[i + 1] == '#';
    if (!startsReference) {
      out.push_back(named[i++]);
      continue;
    }
    std::size_t p = i + 2;
    if (p >= named.size()) break;  // nothing after "&#": decoding ends here
    bool hex = named[p] == 'x';
    if (hex) ++p;
    unsigned long value = 0;
    bool overflow = false;
    while (p < named.size() && (hex ? oIsHexDigit(named[p]) : oIsDecDigit(named[p]))) {
      value = value * (hex ? 16 : 10) + static_cast<unsigned long>(iDigitValue(named[p]));
      if (value > 0xFFFFFF) overflow = true, value = 0xFFFFFF;
      ++p;
    }
    if (p >= named.size() || named[p] != ';') break;  // unterminated: the rest stays
    out.push_back(!overflow && value < 256 ? static_cast<char>(value) : '?');
    i = p + 1;
  }
  out.append(named, i, std::string::npos);
  text = std::move(out);
}

void ExpandEnvRef(std::string& text) {
  std::size_t first = text.find('%');
  std::size_t last = text.rfind('%');
  if (first == std::string::npos || first == last) return;
  std::string name = text.substr(first + 1, last - first - 1);
  const char* value = std::getenv(name.c_str());
  if (!value) return;
  text = text.substr(0, first) + value + text.substr(last + 1);
}
