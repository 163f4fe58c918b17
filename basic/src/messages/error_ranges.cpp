#include <vector>

#include "fundel/messages.h"
#include "win/module.h"

namespace {

// Created by the first registration, freed when its last entry goes.
std::vector<SErrorRange>* gpvErrorRange = nullptr;

void append(HINSTANCE module, DWORD first, DWORD count, bool bAutoRemove) {
  if (!gpvErrorRange) gpvErrorRange = new std::vector<SErrorRange>;
  gpvErrorRange->push_back({first, first + count - 1, module, bAutoRemove});
}

void dropTrailingAutoRemove() {
  if (!gpvErrorRange->empty() && gpvErrorRange->back().bAutoRemove) gpvErrorRange->pop_back();
}

}  // namespace

void SetErrorRange(void* module, DWORD first, DWORD count, bool bAutoRemove) {
  append(static_cast<HINSTANCE>(module), first, count, bAutoRemove);
}

void SetErrorRange(const char* moduleFileName, DWORD first, DWORD count) {
  append(GetModuleHandleA(moduleFileName), first, count, true);
}

void SetErrorRangeOverwrite(void* module, DWORD first, DWORD count) {
  if (gpvErrorRange) {
    DWORD last = first + count - 1;
    for (auto& range : *gpvErrorRange) {
      if (range.uFirstID == first && range.uLastID == last) {
        range.hModule = static_cast<HINSTANCE>(module);
        return;
      }
    }
  }
  append(static_cast<HINSTANCE>(module), first, count, false);
}

void DelErrorRange(void* module) {
  if (!gpvErrorRange) return;
  dropTrailingAutoRemove();
  for (auto it = gpvErrorRange->rbegin(); it != gpvErrorRange->rend(); ++it) {
    if (it->hModule == static_cast<HINSTANCE>(module)) {
      gpvErrorRange->erase(std::next(it).base());
      break;
    }
  }
  dropTrailingAutoRemove();
  if (gpvErrorRange->empty()) {
    delete gpvErrorRange;
    gpvErrorRange = nullptr;
  }
}

void ErrorRangeCleanUp() {}

HINSTANCE hGetErrorModul(DWORD id) {
  if (!gpvErrorRange) return nullptr;
  for (const auto& range : *gpvErrorRange) {
    if (range.uFirstID <= id && id <= range.uLastID) return range.hModule;
  }
  return nullptr;
}

std::size_t uGetErrorRangeCount() { return gpvErrorRange ? gpvErrorRange->size() : 0; }
