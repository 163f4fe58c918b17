// URLs of the plain form split without libcurl: most URLs a program of ours
// asks for are of it, and the split then costs no load of the library.
#pragma once
#include <string>

#include "http/http.h"

// Splits "http[s]://host[:port][/path][?query]" where the host is a name of
// lower-case labels or a dotted IPv4 address in its usual form, the port has
// no leading zero, and the path and query hold only the characters a URL
// takes as they stand (no "." or ".." segment, no fragment, no user). The
// parts are those libcurl's split gives; false for any other URL, which
// libcurl then splits. The size limits are the caller's.
bool oSplitPlainUrl(const std::string& url, SHttpUrlParts& parts);
