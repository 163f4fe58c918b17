// The default BREX modules the standard publishes for its issues.
#pragma once

#include <string>

// True for the code of a default BREX module S1000D publishes for
// one of its issues ("S1000D-<letter>-04-10-0301-00A-022A-D"): a reference to
// one that the inputs and the configuration lack is only a warning.
bool oIsSpecDefaultBrex(const std::wstring& dmc);
