// The toolkit's clipboard as the provider of the clipboard calls.
#pragma once

// Installs the provider when a GUI application runs and none is installed.
void InstallQtClipboardProvider();
