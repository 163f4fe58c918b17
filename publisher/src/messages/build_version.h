// The version of this build of the publishing library, "1.0.0 (0123456789)",
// as the run log's start element names it.
#pragma once

#include <string>

namespace pressel {
std::string sBuildVersion();
}
