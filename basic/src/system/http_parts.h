// Pieces of the HTTP requests, apart for testing.
#pragma once

#include <map>
#include <string>

// The Content-Type header line for a body, with its CR LF; `length` its length.
const char* pcGetContentType(const std::string& body, int& length);
// Enters every header of a raw header block (status line first) into the map.
void ParseRawHeaders(const char* begin, const char* end, std::map<std::string, std::string>& headers);
