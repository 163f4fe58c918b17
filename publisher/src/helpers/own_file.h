// The file of the publishing library's code: its shared object, or the
// program's own file when the program holds the library's objects.
#pragma once

#include <string>

namespace pressel {

// The file of the loaded object that holds the address: for the program
// itself its file as the system names it, not the name it was started by.
std::string sFileHolding(const void* address);

// The publishing library's file (sFileHolding of one of its functions).
std::string sOwnLibraryFile();

// True when the library's code is linked into the program.
bool oLibraryInProgram();

}  // namespace pressel
