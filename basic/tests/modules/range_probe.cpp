// A small library with a message range of its own (40000 to 40009), loaded
// with dlopen by the tests: it registers the range when it is loaded and
// removes it when it is unloaded, as every library of the system does.
#include "fundel/messages.h"
#include "win/module.h"

namespace {
const SStringTableRow kRows[] = {
    {40000, L"Probe-Text %1", L"Probe text %1"},
    {40001, L"", L"English only"},
};
HINSTANCE ghProbe = nullptr;

__attribute__((constructor)) void ProbeAttach() {
  ghProbe = RegisterModule("RangeProbe64.dll", "libFundelRangeProbe.so", kRows);
  SetErrorRange(ghProbe, 40000, 10, false);
}

__attribute__((destructor)) void ProbeDetach() {
  DelErrorRange(ghProbe);
  UnregisterModule(ghProbe);
}
}  // namespace
