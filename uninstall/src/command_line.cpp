// The command grammar: "-" and an option letter, optional blanks or tabs, and
// an argument in double quotes (two quotes inside stand for one) or up to the
// next blank.
#include "purgo.h"

namespace purgo {
namespace {

bool oIsBlank(char c) { return c == ' ' || c == '\t'; }

bool oIsOption(char c) { return c == 'w' || c == 'f' || c == 'd' || c == 'c' || c == 'b'; }

}  // namespace

// Each turn of the loop reads one command and appends it. The vector is not cleared first, so
// entries it already holds count towards the limit.
eParse eParseCommandLine(std::string_view text, std::vector<SCommand>& commands) {
  std::size_t pos = 0;
  if (text.empty()) return eParse::Usage;
  for (;;) {
    while (pos < text.size() && oIsBlank(text[pos])) ++pos;
    // Text of blanks alone ends here as Ok with no commands, while empty text is Usage.
    if (pos >= text.size()) return eParse::Ok;
    if (commands.size() >= guMaxCommands) return eParse::TooMany;
    if (text[pos] != '-' || pos + 1 >= text.size() || !oIsOption(text[pos + 1])) return eParse::Usage;
    SCommand command;
    command.cOption = text[pos + 1];
    pos += 2;
    while (pos < text.size() && oIsBlank(text[pos])) ++pos;
    std::size_t end;
    if (pos < text.size() && text[pos] == '"') {
      for (end = pos + 1;; ++end) {
        if (end >= text.size()) return eParse::Usage;
        if (text[end] != '"') {
          command.sArgument += text[end];
        } else if (end + 1 < text.size() && text[end + 1] == '"') {
          command.sArgument += '"';
          ++end;
        } else {
          break;
        }
      }
      ++end;
    } else {
      // Only a space ends a bare argument, so a tab inside it is kept. With nothing left, the
      // argument stays empty and is refused below.
      end = text.find(' ', pos);
      if (end == std::string_view::npos) end = text.size();
      command.sArgument = std::string(text.substr(pos, end - pos));
    }
    if (command.sArgument.empty() || command.sArgument.size() > guMaxArgument) return eParse::Usage;
    commands.push_back(std::move(command));
    pos = end;
  }
}

std::string sJoinArguments(int argc, const char* const* argv) {
  std::string text;
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (index > 1) text += ' ';
    // The search must come first: front() needs a non-empty argument, which a match proves. A
    // leading '-' keeps "-f x", given as one argument, readable as an option with its value.
    const bool quote = argument.find_first_of(" \"") != std::string_view::npos && argument.front() != '-';
    if (!quote) {
      text += argument;
      continue;
    }
    text += '"';
    // Doubling each quote lets eParseCommandLine restore it: a "b becomes "a ""b".
    for (const char c : argument) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text;
}

std::string sUsageText() {
  return "USAGE: purgo [option]+\n\n--- Options ---\n  -w  wait for process\n  -f  delete file\n"
         "  -d  delete directory\n  -c  change directory\n  -b  bound: later folders must lie below it\n";
}

}  // namespace purgo
