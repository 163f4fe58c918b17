// The file names a check-in may store: relative steps below the store
// folder that every file system of a client can hold and that stay within
// the store's name limit once the row id is added to the stem.
#pragma once

#include <string>

namespace devserver {

// Whether the name (UTF-16 units, as it came from the network) may be
// stored: no empty, "." or ".." step, no drive or stream (":"), no control
// character or NUL, no bidirectional override, no device name (CON, NUL,
// COM1, ...), and the store name "<stem>_<row id>.<ext>" of its last step
// within the file system's limit of 255 bytes.
bool oIsStorableName(const std::wstring& name);

// The name as a message shows it: control characters and bidirectional
// controls as "?", cut after 80 characters with "...".
std::wstring sShownName(const std::wstring& name);

}  // namespace devserver
