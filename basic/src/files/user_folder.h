// The per-user private folder for lock files and the trace file.
#pragma once

#include <string>

namespace fundel {
// "$XDG_RUNTIME_DIR/zeran" or "<temp>/zeran-<uid>", created with mode 0700
// and checked to be a real folder of this user that nobody else can enter.
// UTF-8, no trailing "/"; empty when no such folder can be had.
std::string sUserPrivateFolder();
// True when the name is one path component: not empty, no "/" or "\", not
// "." or "..".
bool oIsSingleComponent(const std::string& name);
}  // namespace fundel
