// The version of this build of the client: the project's version and the
// commit it was built from, "1.0.0 (0123456789)".
#pragma once

#include <string>

std::wstring sGetBuildVersion();
