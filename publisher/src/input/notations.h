// The notations every module may use: the module reader declares them after
// a module's internal subset, whose own declarations of them the head
// rewriting removes.
#pragma once

#include <string>

namespace pressel_input {
// The declarations: lower-case name and system id, then both in upper case.
const wchar_t* pcStandardNotations();
// True for the name of one of them (case counts).
bool oIsStandardNotation(const std::wstring& name);
}  // namespace pressel_input
