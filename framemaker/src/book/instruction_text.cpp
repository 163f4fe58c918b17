#include "book/instruction_text.h"

#include <cctype>

#include "book/book_build_handler.h"

namespace {

bool oIsInstructionWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A first or second field at pos: a custom text "T<n>\"<n characters>\""
// or code letters, each up to and past the next ":".
bool oReadNumberField(const std::string& text, std::size_t& pos, int& method, int& style, std::string& custom) {
  std::size_t colon = text.find(':', pos);
  if (colon == std::string::npos) return false;
  if (text[pos] == 'T' && pos + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + 1]))) {
    std::size_t cursor = pos + 1;
    std::size_t count = 0;
    while (cursor < text.size() && std::isdigit(static_cast<unsigned char>(text[cursor]))) {
      count = count * 10 + static_cast<std::size_t>(text[cursor] - '0');
      if (count > text.size()) return false;
      ++cursor;
    }
    if (cursor >= text.size() || text[cursor] != '"' || cursor + 1 + count >= text.size() ||
        text[cursor + 1 + count] != '"')
      return false;
    custom = text.substr(cursor + 1, count);
    method = kNumberRestart;
    style = kStyleCustom;
    colon = text.find(':', cursor + 2 + count);
    if (colon == std::string::npos) return false;
  } else {
    ParsePageCode(text.substr(pos, colon - pos), method, style);
  }
  pos = colon + 1;
  return true;
}

bool oSplitKeyValue(const std::string& text, std::string& key, std::string& value) {
  std::size_t equals = text.find('=');
  if (equals == std::string::npos) return false;
  key = text.substr(0, equals);
  value = text.substr(equals + 1);
  return true;
}

}  // namespace

std::string sAfterFirstWord(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && !oIsInstructionWhite(text[pos])) ++pos;
  while (pos < text.size() && oIsInstructionWhite(text[pos])) ++pos;
  return text.substr(pos);
}

std::optional<SVariableDefinition> ReadVariableDefinition(const std::string& instruction) {
  std::size_t blank = instruction.find(' ');
  if (blank == std::string::npos || blank + 1 >= instruction.size()) return std::nullopt;
  std::size_t nameStart = blank + 2;  // after the blank and the quote
  std::size_t nameEnd = instruction.find('\'', nameStart);
  if (nameStart > instruction.size() || nameEnd == std::string::npos) return std::nullopt;
  std::size_t equals = instruction.find('=', nameEnd);
  if (equals == std::string::npos || equals + 2 > instruction.size()) return std::nullopt;
  std::size_t valueStart = equals + 2;  // after "=" and the quote
  std::size_t valueEnd = instruction.find('\'', valueStart);
  if (valueEnd == std::string::npos) return std::nullopt;
  return SVariableDefinition{instruction.substr(nameStart, nameEnd - nameStart),
                             instruction.substr(valueStart, valueEnd - valueStart)};
}

std::optional<SEntryBody> ReadEntryBody(const std::string& body) {
  SEntryBody entry;
  if (!oSplitKeyValue(body, entry.sKey, entry.sValue)) return std::nullopt;
  if (entry.sKey != "Page") return entry;
  const std::string code = entry.sValue;
  SNumbering& n = entry.numbering;
  std::size_t pos = 0;
  if (code.empty() || !oReadNumberField(code, pos, n.iFirstMethod, n.iFirstStyle, n.sFirstText)) return std::nullopt;
  if (pos >= code.size() || !oReadNumberField(code, pos, n.iSecondMethod, n.iSecondStyle, n.sSecondText))
    return std::nullopt;
  std::size_t end = pos;
  while (end < code.size() && !oIsInstructionWhite(code[end])) ++end;
  ParsePageCode(code.substr(pos, end - pos), n.iPageMethod, n.iPageStyle);
  while (end < code.size() && oIsInstructionWhite(code[end])) ++end;
  const std::string rest = code.substr(end);
  if (rest == "Name=") {
    entry.sKey = "Name";
    entry.sValue.clear();
    return entry;
  }
  if (!oSplitKeyValue(rest, entry.sKey, entry.sValue)) return std::nullopt;
  return entry;
}
