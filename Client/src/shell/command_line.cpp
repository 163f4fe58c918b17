/*
 * Splits a command line into plain arguments and prefixed options, and joins arguments back into
 * one line. The whole text is tokenized before the record is touched, so an unterminated quotation
 * leaves the record as it was. Joining doubles quotes, which the tokenizer turns back into single
 * ones.
 */
#include "quillon/shell/command_line.h"

#include <optional>
#include <string_view>

SCommandLine gCmdLine{};

namespace {

bool oIsSeparator(wchar_t c) { return c == L' ' || c == L'\t'; }

// The tokens of the text, or nothing for an unterminated quotation.
std::optional<std::vector<std::wstring>> oTokenize(const std::wstring_view text) {
  std::vector<std::wstring> tokens;
  size_t pos = 0;
  const size_t end = text.size();
  while (pos < end) {
    std::wstring token;
    if (text[pos] == L'"') {
      ++pos;
      bool closed = false;
      while (pos < end) {
        if (text[pos] == L'"') {
          // Inside a quotation a doubled quote stands for one: "a""b" gives a"b.
          if (pos + 1 < end && text[pos + 1] == L'"') {
            token += L'"';
            pos += 2;
            continue;
          }
          ++pos;
          closed = true;
          break;
        }
        token += text[pos++];
      }
      if (!closed) return std::nullopt;
    } else {
      const size_t start = pos;
      while (pos < end && !oIsSeparator(text[pos])) ++pos;
      token.assign(text.substr(start, pos - start));
    }
    tokens.push_back(std::move(token));
    while (pos < end && oIsSeparator(text[pos])) ++pos;
  }
  return tokens;
}

bool oIsOption(const std::wstring& token, wchar_t prefix) { return !token.empty() && token.front() == prefix; }

}  // namespace

bool oParseCommandLine(SCommandLine& record, const wchar_t* text, wchar_t prefix) {
  if (!text || !*text) return true;
  auto tokens = oTokenize(text);
  if (!tokens) return false;
  for (size_t i = 0; i < tokens->size(); ++i) {
    std::wstring& token = (*tokens)[i];
    if (!oIsOption(token, prefix)) {
      record.mvArguments.push_back(std::move(token));
      continue;
    }
    std::wstring value;
    // The next token is the value unless it starts with the prefix: with / as prefix, /x /y 5
    // gives x an empty value and y the value 5. Quotes are gone by now, so a quoted "/z" counts as
    // an option too.
    if (i + 1 < tokens->size() && !oIsOption((*tokens)[i + 1], prefix)) value = std::move((*tokens)[++i]);
    record.mmapOptions[token.substr(1)] = std::move(value);
  }
  return true;
}

std::wstring sJoinCommandLine(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (const std::wstring& argument : arguments) {
    if (!line.empty()) line += L' ';
    // An empty argument is written as "", or it would be lost on parsing.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
      line += argument;
      continue;
    }
    line += L'"';
    for (wchar_t c : argument) {
      if (c == L'"') line += L'"';
      line += c;
    }
    line += L'"';
  }
  return line;
}
