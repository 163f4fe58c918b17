// Load and unload work of the installer library: its module with the
// message table, its message range and its version resource.
#include "fundel/messages.h"
#include "fundel/version_resource.h"
#include "messages/message_table.h"
#include "messages/messages.h"
#include "win/module.h"

#ifndef ZERAN_FILE_VERSION
#define ZERAN_FILE_VERSION "1.0.0.0"
#endif

ZERAN_VERSION_RESOURCE("FileVersion=" ZERAN_FILE_VERSION "\n"
                       "Translation=0409 04b0\n"
                       "040904b0/FileDescription=ZERAN setup engine\n"
                       "040904b0/LegalCopyright=Copyright (C) 2008-2026 ZERAN\n");

namespace {
HINSTANCE ghSetup = nullptr;

__attribute__((constructor)) void SetupAttach() {
  ghSetup = RegisterModule("Setup64.dll", "libSetup.so", SetupMessageTable());
  SetErrorRange(ghSetup, guSetupMsgFirst, guSetupMsgCount, false);
}

__attribute__((destructor)) void SetupDetach() {
  DelErrorRange(ghSetup);
  UnregisterModule(ghSetup);
  ghSetup = nullptr;
}
}  // namespace
