// Load work of the library: its module, its message range and, once a GUI
// application exists, the clipboard provider.
#include <QCoreApplication>

#include "clipboard_provider.h"
#include "fundel/messages.h"
#include "message_table.h"
#include "shell_dialogs/startup.h"
#include "win/module.h"

const char* gpcDllNameFenestra = "Fenestra64.dll";

namespace {
HINSTANCE ghFenestra = nullptr;

// The range is never removed: texts of the library stay available to every
// caller until the process ends.
__attribute__((constructor)) void FenestraAttach() {
  ghFenestra = RegisterModule(gpcDllNameFenestra, "libFenestra.so", FenestraMessageTable());
  SetErrorRange(gpcDllNameFenestra, 38000, 200);
}
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallQtClipboardProvider)

HINSTANCE hGetFenestraModule() { return ghFenestra; }
