// The client's command line: positional arguments and prefixed options.
#pragma once

#include <map>
#include <string>
#include <vector>

struct SCommandLine {
  // Positional arguments in command-line order.
  std::vector<std::wstring> mvArguments;
  // Option name (without its prefix) -> value (empty when it has none);
  // compared by code units, so case-sensitively.
  std::map<std::wstring, std::wstring> mmapOptions;
};

// The parsed command line of this run; filled by the start-up.
extern SCommandLine gCmdLine;

// Tokenizes the text (blanks and tabs separate; a token that begins with a
// quotation mark runs to the next single mark, "" inside standing for one)
// and adds its arguments and options to the record. A token beginning with
// the prefix is an option whose value is the next token unless that begins
// with the prefix too; a repeated option keeps its last value. Returns false
// for an unterminated quotation and leaves the record unchanged then; a null
// or empty text adds nothing.
bool oParseCommandLine(SCommandLine& record, const wchar_t* text, wchar_t prefix);

// The program's arguments as one command line: joined by blanks, an argument
// with a blank, tab or quotation mark (or an empty one) quoted with its
// quotation marks doubled.
std::wstring sJoinCommandLine(const std::vector<std::wstring>& arguments);
