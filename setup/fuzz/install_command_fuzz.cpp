// Mutated command texts through the command parse (strict and lenient) and
// the reference expansion.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/commands.h"
#include "commands/sections.h"
#include "vars/vars.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and shared by all later ones.
  static CSetupVarStore store = [] {
    CSetupVarStore vars;
    vars.SetVar("InstPath", "/opt/P", false, false);
    vars.SetVar("Pwd", "00FF10A0", false, false);
    // This value itself looks like a reference, which tests how the expansion treats bars that
    // come from a value.
    vars.SetVar("Bars", "|a|", false, false);
    return vars;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto command = pCreateInstCmd(text + "\n")) {
    command->oParse(&store, true);
    // The second parse runs on the same object, after whatever the strict one left in it.
    command->oParse(&store, false);
    command->CalcWeight(false);
  }
  std::string argument = text;
  oExpandArgRefs(argument, &store);
  return 0;
}
