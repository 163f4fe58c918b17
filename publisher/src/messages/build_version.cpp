#include "messages/build_version.h"

#include "zeran_build_version.h"

std::string pressel::sBuildVersion() { return ZERAN_VERSION_TEXT; }
