// Escaping for XML output, white space and the word-character expression.
#include "convert/text_helpers.h"
#include "fundel/find_replace.h"

// Escapes text for XML in a named and a numeric form and squeezes white space; each function
// returns a new string except EscapeBareAmpersands, which changes its argument.
const std::regex gRegexWordChar("\\w", std::regex::ECMAScript);

// An ampersand is bare unless a semicolon follows before any blank or further ampersand. The one
// in "&lt;" is kept, while "a & b;" has a bare one.
bool oIsBareAmpersand(const std::string& text, std::size_t pos) {
  const std::size_t semicolon = text.find(';', pos + 1);
  if (semicolon == std::string::npos) return true;
  const std::size_t blank = text.find(' ', pos + 1);
  const std::size_t ampersand = text.find('&', pos + 1);
  return (blank != std::string::npos && blank < semicolon) || (ampersand != std::string::npos && ampersand < semicolon);
}

void EscapeBareAmpersands(std::string& text) {
  for (std::size_t pos = text.find('&'); pos != std::string::npos; pos = text.find('&', pos + 1))
    if (oIsBareAmpersand(text, pos)) text.replace(pos, 1, "&amp;");
}

std::string sEscapeXmlNamed(const std::string& text) {
  std::string out = text;
  EscapeBareAmpersands(out);
  FindRepl(out, "<", "&lt;");
  FindRepl(out, "\"", "&quot;");
  FindRepl(out, "'", "&apos;");
  return out;
}

std::string sEscapeXmlNumeric(const std::string& text, bool bAmpersands) {
  std::string out = text;
  // Ampersands go first: later steps insert new ones, and "<" would otherwise end as
  // "&#x26;#x3C;".
  if (bAmpersands) FindRepl(out, "&", "&#x26;");
  FindRepl(out, "<", "&#x3C;");
  FindRepl(out, "\"", "&#x22;");
  FindRepl(out, "'", "&#x27;");
  return out;
}

std::string sCollapseWhiteSpace(const std::string& text) {
  static const char kWhite[] = " \t\r\n";
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t white = text.find_first_of(kWhite, pos);
    if (white == std::string::npos) {
      out.append(text, pos, std::string::npos);
      return out;
    }
    out.append(text, pos, white - pos);
    const std::size_t next = text.find_first_not_of(kWhite, white);
    const std::size_t run = (next == std::string::npos ? text.size() : next) - white;
    // Only a single line end at the very start survives: "\nabc" stays as it is, but "\n\nabc"
    // becomes " abc".
    if (run == 1 && white == 0 && (text[0] == '\r' || text[0] == '\n'))
      out += text[0];
    else
      out += ' ';
    if (next == std::string::npos) return out;
    pos = next;
  }
}
