// Purgo, the uninstall helper: finishes a removal after the installer has
// ended. It reads a command line of commands (-w wait for a program, -f
// delete a file, -d remove a folder and its empty parents, -c change the
// current folder, -b the folder everything after it must lie below, as its
// real path), parses it whole, checks the folders against their bounds, then
// runs the commands in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace purgo {

constexpr std::size_t guMaxCommands = 128;
constexpr std::size_t guMaxArgument = 259;

struct SCommand {
  char cOption = 0;  // 'w', 'f', 'd', 'c' or 'b'
  std::string sArgument;
};

enum class eParse { Ok, Usage, TooMany };

// The whole command line into commands; on Usage or TooMany `commands` is
// left with what was read so far and nothing may run.
eParse eParseCommandLine(std::string_view text, std::vector<SCommand>& commands);

// The program's arguments joined into one command line: blanks between them,
// an argument holding a blank (and not itself an option) in double quotes.
std::string sJoinArguments(int argc, const char* const* argv);

// One command; false when -b cannot resolve its folder, -c cannot enter its
// folder or its real path lies outside the bound, -f names a file whose
// folder lies outside the bound, or -w cannot read the process list (the
// reason is added to `errors`). A relative -d is taken
// from the current folder and removes only its own levels. With
// ZERAN_PURGO_WAIT_BELOW set, -w waits only for the programs whose file lies
// below that folder (a test's own runs, whatever else runs on the machine).
bool oRunCommand(const SCommand& command, std::string& errors);
// Waits (polling every 200 ms, reading the process list anew each time)
// until no process runs a program of that file name, compared without case;
// with a folder, only programs whose file lies below it count.
bool oWaitForProgram(const std::string& program, const std::string& below = {});
// The number of processes running a program of that file name (below the
// folder, when one is given).
bool oCountProgram(const std::string& program, std::size_t& count, const std::string& below = {});

// The usage text, lines ended by a line feed.
std::string sUsageText();

// Parse, check, run, and the exit code (0 all ran and succeeded, else 1);
// the message lines go to `errors`. The check takes each -c folder that is
// there against the bound before it: one outside stops the run before its
// first command. With ZERAN_PURGO_READY_FD naming an open descriptor (the
// installer's pipe), a failure of the parse or the check is written to it,
// and it is closed once they are over: the installer knows then whether the
// helper took its commands.
int iRunPurgo(std::string_view commandLine, std::string& errors);

}  // namespace purgo
