// Reading files as bytes, for the digest and key functions.
#pragma once

#include <cstdio>
#include <string>

// local until the shared helper lands: opens a file for reading bytes; the
// path is UTF-8. Null when it cannot be opened.
std::FILE* pOpenForReading(const std::string& utf8Path);
// local until the shared helper lands: the whole content; false when the
// file cannot be opened or read.
bool oReadWholeFile(const std::string& utf8Path, std::string& content);
