// General helpers of the publishing library.
#pragma once

#include <string>

// The library's constant empty text; getters without a value of their own
// return a reference to it.
extern const std::wstring gsPubEmpty;

// Creates the folder and every missing parent; on failure writes the
// critical message 39038 with the path, which ends the current operation.
void CreatePathLogged(const std::wstring& folder);
