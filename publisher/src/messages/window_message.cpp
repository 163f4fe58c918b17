// The window message of the listeners and of a run's end.
#include "pressel/listeners.h"
#include "win/window.h"

void SendPubWindowMessage(HWND window, DWORD code, std::uint64_t value) {
  if (window == nullptr) return;
  SPubWindowRecord record {code, value};
  SendMessageW(window, WM_PUB_MESSAGE, 0, reinterpret_cast<LPARAM>(&record));
}
