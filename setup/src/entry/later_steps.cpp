// The steps of the user-interface thread that later parts of the installer
// build, as far as this part can run them.
#include "entry/later_steps.h"
#include "setup/command_line.h"
#include "setup/error_codes.h"
#include "setup/vars.h"
#include "setup/verbose_log.h"

ISetupFrame* pCreateMainFrame() {
  LogNotBuiltYet("CMainFrame");
  return nullptr;
}

void DestroyMainFrame(ISetupFrame* /*frame*/) {}

// The parts of the initialisation that exist: the variable store with its
// built-in values, the command line, silent mode, the options as variables
// and the verbose log. The set-up description and the language file follow.
bool oInitSetup() {
  CSetupVarStore& store = CreateSetupVarStore();
  store.SetBuiltInVars();
  SCmdLine cmdLine;
  oParseCommandLine(cmdLine, sGetProcessCommandLine(), '-');
  DecideSilentMode(cmdLine);
  if (!oApplyCommandLine(cmdLine)) return false;
  LogNotBuiltYet("oInitSetup");
  return false;
}

bool oShowFirstPage() {
  LogNotBuiltYet("oGoToNextPage");
  return false;
}

std::string sGetCurrentPage() {
  LogNotBuiltYet("pcGetCurrentPage");
  return {};
}

std::string sGetFirstInstalledBrowser(const std::string& /*priority*/) {
  LogNotBuiltYet("sGetFirstInstalledBrowser");
  return {};
}

std::string sGetInstCmdName(int /*id*/) {
  static const bool oLogged = (LogNotBuiltYet("sGetInstCmdName"), true);
  (void)oLogged;
  return {};
}
