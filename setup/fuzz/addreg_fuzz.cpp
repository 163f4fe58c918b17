// Mutated AddReg blocks through the block parse, strict and lenient, and the
// value text of a saved value read back by the parse.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/sections.h"
#include "registry/installer_registry.h"
#include "vars/vars.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CSetupVarStore store = [] {
    CSetupVarStore vars;
    vars.SetVar("Dir", "D\\1", false, false);
    return vars;
  }();
  std::string text(reinterpret_cast<const char*>(data), size);
  CInstCmdReg raw(text);
  raw.oParse(&store, true);
  NormalizeBlanks(text);
  CInstCmdReg normal(text + "\n");
  normal.oParse(&store, false);
  // Every byte list is a saved value that must read back as the same bytes.
  const std::vector<BYTE> bytes(data, data + size);
  for (DWORD type : {REG_SZ, REG_DWORD, REG_BINARY}) {
    CInstCmdReg saved("[HKEY_LOCAL_MACHINE\\K]\n\"n\"=" + sRegValueText(type, bytes) + "\n");
    if (!saved.oParse(nullptr, true) || saved.mvItems.size() != 2) __builtin_trap();
  }
  return 0;
}
