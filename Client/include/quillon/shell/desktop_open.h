// Opening a file or folder with the desktop's program for its kind.
#pragma once

#include <string>

// Opens the path through xdg-open without waiting for it. Its end is heard:
// when it could not start, or ends with an error (as it does when the
// desktop has no program for the file's kind, which it says on its standard
// error only), the user is told 39081 with the path and what it said. The
// process is reaped when it ends.
void OpenOnDesktop(const std::wstring& path);
