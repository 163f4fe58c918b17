// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks).
#pragma once

#include <cstddef>
#include <string>

std::string sEncodeBase64(const char* bytes, std::size_t count);
std::string sEncodeBase64(const std::string& bytes);
// Decodes; blanks and line breaks (space, tab, CR, LF) are skipped, other
// characters outside the alphabet count as 0. Characters after the last
// whole group are dropped unless the padding says how many bytes they give.
std::string sDecodeBase64(const std::string& text);
