// The installer's command line: tokens and options, silent mode, options as
// setup variables, the exit-code file and the verbose log.
#pragma once

#include <map>
#include <string>
#include <vector>

struct SCmdLine {
  std::vector<std::string> vArgs;                  // plain tokens in order
  std::map<std::string, std::string> mOptions;     // name without "-" -> value
  // True when the options hold exactly this name.
  bool oHasOption(const std::string& name) const { return mOptions.count(name) != 0; }
};

// Splits the text into tokens (double quotes group, two in a row are one
// literal quote) and sorts them into plain arguments and options; a repeated
// option keeps its last value. False, with no options, for an unclosed quote.
bool oParseCommandLine(SCmdLine& cmdLine, const std::string& text, char optionChar);

// Silent mode: option "q" or "s" exactly.
void DecideSilentMode(const SCmdLine& cmdLine);
bool oIsSilent();
void SetSilent(bool silent);

// Mandatory parameters, options to variables, the verbose log. False when a
// silent start lacks mandatory parameters (exit code 40000 stored) or a
// password file is refused (exit code 40000 stored).
bool oApplyCommandLine(const SCmdLine& cmdLine);
// The options against what the installer knows: its own options, and the
// variables whose names stand in the set-up description's text; -InstPath,
// -DataPath, -logFile and -Language need a value, and the language is one of
// `languages` (comma list; "de,en" when empty). Refused: 40167 naming the
// option, the usage on standard error, that code as the exit code; false.
// The check applies once the installer's entry has asked for it
// (RequireKnownOptions); before, every option passes.
bool oCheckCommandLineOptions(const SCmdLine& cmdLine, const std::string& setupText, const std::string& languages);
void RequireKnownOptions();

// The file named by -logFile; empty when none.
std::string sGetExitCodeFile();
void SetExitCodeFile(const std::string& path);

// The process command line: the program's arguments joined with blanks, an
// argument holding a blank, a tab or a double quote written in double quotes
// with its quotes doubled; Latin-1.
std::string sGetProcessCommandLine();
std::string sJoinCommandLine(const std::vector<std::string>& arguments);
