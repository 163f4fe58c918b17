// Mutated command lines through the parse and the options-to-variables step
// (silent, with mandatory parameters), and mutated texts through XmlUnescape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "entry/command_line.h"
#include "vars/vars.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  SCmdLine cmdLine;
  if (oParseCommandLine(cmdLine, text, '-')) {
    cmdLine.mOptions.erase("v");  // no log files from the fuzzer
    cmdLine.mOptions.erase("logFile");
    CSetupVarStore& store = CreateSetupVarStore();
    store.SetVar("MandatoryParams", "InstPath,DbServer", false, false);
    DecideSilentMode(cmdLine);
    oApplyCommandLine(cmdLine);
    FreeSetupVarStore();
  }
  XmlUnescape(text);
  return 0;
}
