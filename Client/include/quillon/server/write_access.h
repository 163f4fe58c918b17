// Whether the user may create files in a folder, asked before files are put
// there (the modules of an update).
#pragma once

#include <string>

// Creates the path's folder when missing, then creates a test file there (the
// path itself, else its name with "$." before the extension, repeated, until
// a name that does not exist yet) exclusively and deletes it again. When the
// file cannot be created, throws CVXExceptionW 39021 (%1 the file name, %2
// the folder) for the administrator (root), else 39022 (%1 the file name).
void CheckWriteAccess(const std::wstring& path);
