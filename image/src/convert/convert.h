// The command-line conversion entry.
#pragma once

#include "win/types.h"

// How a conversion ended.
enum class eConvertOutcome {
  Stopped,    // usage, equal names or an unknown format: nothing converted
  Failed,     // the conversion step ran and failed
  Converted,  // "OK"
};

// Converts the first file named in commandLine into the second, the format
// chosen by the output's extension. Reports the outcome as one message: "OK"
// on standard output, every other text on standard error.
eConvertOutcome eRunConvert(const char* commandLine);

// The entry in the form of the program runner: only commandLine is used. True
// when the conversion step was reached, whatever its outcome.
extern "C" bool convert(HWND hwnd, HINSTANCE instance, char* commandLine, int show);
