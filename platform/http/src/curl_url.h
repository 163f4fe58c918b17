// libcurl's split of a URL, for the URLs the plain split does not take.
#pragma once
#include <string>

#include "http/http.h"

// The parts as libcurl gives them, the scheme in lower case and the port
// filled in; false when libcurl cannot be opened or refuses the URL. Neither
// the schemes nor the size limits are checked here.
bool oCurlSplitUrl(const std::string& url, SHttpUrlParts& parts);
