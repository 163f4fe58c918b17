// The registry tests' system: the run fixture with a command made from its
// text and the values of the store as type and bytes.
#pragma once

#include "commands/sections.h"
#include "registry/installer_registry.h"
#include "run_fixture.h"

class RegistryFixture : public RunFixture {
 protected:
  // Creates, parses (strict) and runs one command of the set-up description.
  static bool oRun(const std::string& text, int view = 0) {
    auto command = pCreateInstCmd(text, nullptr);
    if (!command || !command->oParse(pGetSetupVars(), true)) return false;
    command->iRegView = view;
    return command->oExecute();
  }
  // "type:hex bytes" of a value of the local machine, "missing" without one.
  static std::string sValue(const std::string& key, const std::string& name, HKEY root = HKEY_LOCAL_MACHINE) {
    DWORD type = 0;
    std::string data;
    if (!oQueryRegValue(root, key, name, type, data, KEY_WOW64_64KEY)) return "missing";
    std::string text = std::to_string(type) + ":";
    char hex[4];
    for (unsigned char c : data) {
      std::snprintf(hex, sizeof hex, "%02X", c);
      text += hex;
    }
    return text;
  }
  static std::string sInstallLog() {
    CloseInstLogs();
    return sReadAll(pcGetTempLogPath());
  }
};
