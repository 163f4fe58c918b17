// The installer's entry and exit code.
#pragma once

#include <string>

extern "C" {
// Runs the installer on the process command line; returns the exit code.
// Called once per process by the bootstrap.
int iGo();
// Writes the list of exit codes, command ids and messages (CR LF lines) into
// the file (null or empty: sGetErrorCodeListPath). The first two arguments
// are ignored. False, after an information box, when it cannot be written.
bool writeErrorCodeList(void* window, void* instance, const char* path);
}

// What the entry does for a command line: the options -? (also --help and
// -h), -errCodes, -q, -s and -noSplash are words of their own in any letter
// case.
enum class eEntryAction { Help, ErrorCodeList, Wizard };
struct SEntryChoice {
  eEntryAction eAction;
  bool oSilentStart;  // -q or -s
  bool oShowSplash;   // silent start without -noSplash
};
SEntryChoice GetEntryChoice(const std::string& commandLine);

// The first non-zero code stored wins; storing 0 changes nothing.
void SetExitCode(int code);
int iGetExitCode();
void ResetExitCode();
// Writes the exit code as decimal text (no line end) into the -logFile file,
// its folder created; nothing without the option or when it cannot be opened.
void WriteExitCodeFile();

// SIGTERM and SIGINT while the installer runs: the run flag is cleared (the
// run stops at its next step and undoes what it did, as after Cancel) and
// the wizard leaves its pages by Cancel until it ends. The handlers are the
// installer's between the two calls; the previous ones come back after.
void InstallStopSignals();
void RemoveStopSignals();
bool oIsStopRequested();
void ResetStopRequest();
// The pipe's reading end that a signal makes readable, and its emptying.
int iGetStopSignalFd();
void DrainStopSignals();

// The user-interface run flag: the message loop keeps running while set.
void SetUiRunning(bool running);
bool oIsUiRunning();

// The usage text and its box.
std::string sGetHelpText();
void ShowHelpText();
// Writes the error-code list to its default file and opens it.
void ShowErrorCodeList();
// The German text when the user's language is German, else the English one.
const char* pcByUserLanguage(const char* german, const char* english);
