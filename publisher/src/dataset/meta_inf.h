// The copy of the compatibility notes into a package's META-INF folder. Not
// exported.
#pragma once

#include <string>

namespace pressel_meta_inf {
// Copies the notes file into the folder as "CompatibilityNotes.xml" when it
// exists, is longer than 5 bytes and holds a "<Note " element; Error 39106
// when the copy fails.
void CopyCompatNotes(const std::wstring& source, const std::wstring& folder);
}  // namespace pressel_meta_inf
