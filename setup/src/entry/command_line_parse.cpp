// Tokens and options of the command line, and the process command line.
#include <fstream>
#include <iterator>

#include "entry/command_line.h"
#include "win/utf8.h"

namespace {
// Turns the process's argument vector into one quoted line, and such a line into plain arguments
// and named options. The join puts an empty argument, or one with a blank or a quote, into quotes
// and doubles its inner quotes. The tokeniser undoes exactly that, so the two must change
// together.
bool oIsBlank(char c) { return c == ' ' || c == '\t'; }

// The tokens of the text; false for an unclosed quote.
bool oTokenise(const std::string& text, std::vector<std::string>& tokens) {
  std::size_t i = 0, n = text.size();
  while (i < n && oIsBlank(text[i])) ++i;
  while (i < n) {
    std::string token;
    if (text[i] == '"') {
      ++i;
      for (;;) {
        if (i >= n) return false;
        if (text[i] == '"') {
          // Inside quotes a doubled quote stands for one: "a ""b""" gives the token a "b".
          if (i + 1 < n && text[i + 1] == '"') {
            token.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        token.push_back(text[i++]);
      }
    } else {
      while (i < n && !oIsBlank(text[i])) token.push_back(text[i++]);
    }
    tokens.push_back(std::move(token));
    while (i < n && oIsBlank(text[i])) ++i;
  }
  return true;
}
}  // namespace

bool oParseCommandLine(SCmdLine& cmdLine, const std::string& text, char optionChar) {
  std::vector<std::string> tokens;
  // An unclosed quote fails here, before cmdLine is touched.
  if (!oTokenise(text, tokens)) return false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    if (token.empty() || token[0] != optionChar) {
      cmdLine.vArgs.push_back(token);
      continue;
    }
    std::string value;
    // The next token is the value unless it starts with the option character. So "-q -InstPath
    // /opt/x" leaves q empty and gives InstPath the value /opt/x, while "-q x" makes x the value
    // of q.
    if (i + 1 < tokens.size() && (tokens[i + 1].empty() || tokens[i + 1][0] != optionChar)) value = tokens[++i];
    cmdLine.mOptions[token.substr(1)] = value;
  }
  return true;
}

std::string sJoinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (i) line.push_back(' ');
    bool quote = argument.empty() || argument.find_first_of(" \t\"") != std::string::npos;
    if (!quote) {
      line += argument;
      continue;
    }
    line.push_back('"');
    for (char c : argument) {
      if (c == '"') line.push_back('"');
      line.push_back(c);
    }
    line.push_back('"');
  }
  return line;
}

std::string sGetProcessCommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find('\0', start);
    // The last argument may lack its closing NUL; two NULs in a row give an empty argument.
    if (end == std::string::npos) end = raw.size();
    arguments.emplace_back(std::string_view(raw).substr(start, end - start));  // UTF-8, as the paths are
    start = end + 1;
  }
  return sJoinCommandLine(arguments);
}
