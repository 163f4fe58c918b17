// Window receivers: a handle table of functions, called synchronously.
#include "win/window.h"

#include <map>
#include <memory>
#include <mutex>

namespace {
// Shared ownership lets a sender keep a function alive after its entry has been erased.
struct SWindowTable {
  std::mutex mutex;
  std::map<std::uintptr_t, std::shared_ptr<const FWindowReceiver>> receivers;
  // Handles run 0x10, 0x20, 0x30 and are not given out again on removal, so a stale handle does
  // not come to name a newer window.
  std::uintptr_t next = 0x10;
};

SWindowTable& rWindowTable() {
  // Built on first use, so receivers can be registered during static initialisation too.
  static SWindowTable table;
  return table;
}
}  // namespace

HWND hCreateWindowReceiver(FWindowReceiver receiver) {
  SWindowTable& table = rWindowTable();
  auto stored = std::make_shared<const FWindowReceiver>(std::move(receiver));
  std::lock_guard<std::mutex> lock(table.mutex);
  std::uintptr_t key = table.next;
  table.next += 0x10;
  table.receivers.emplace(key, std::move(stored));
  return reinterpret_cast<HWND>(key);
}

bool oDestroyWindowReceiver(HWND window) {
  SWindowTable& table = rWindowTable();
  // Declared before the lock, hence destroyed after it: destructors of captured objects may then
  // call into this table without blocking on the mutex.
  std::shared_ptr<const FWindowReceiver> removed;  // released outside the lock
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.receivers.find(reinterpret_cast<std::uintptr_t>(window));
  if (it == table.receivers.end()) return false;
  removed = std::move(it->second);
  table.receivers.erase(it);
  return true;
}

bool IsWindow(HWND window) {
  if (window == nullptr) return false;
  SWindowTable& table = rWindowTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.receivers.count(reinterpret_cast<std::uintptr_t>(window)) != 0;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == nullptr) return 0;
  std::shared_ptr<const FWindowReceiver> receiver;
  {
    SWindowTable& table = rWindowTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.receivers.find(reinterpret_cast<std::uintptr_t>(window));
    if (it == table.receivers.end()) return 0;
    // The copy keeps the function alive and lets it run with the mutex free, so a receiver can
    // send messages or even destroy its own handle.
    receiver = it->second;
  }
  // Calling an empty std::function would throw, so it yields 0 here.
  return *receiver ? (*receiver)(window, message, wParam, lParam) : 0;
}
