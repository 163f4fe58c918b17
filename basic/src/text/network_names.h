// Syntax checks of texts that name a network host; nothing is resolved.
#pragma once

#include <string>

// IPv4 when the text contains ".", else IPv6 when it contains ":", else false.
bool oIsValidIpAddress(const std::string& text);
// Four pieces at "." each reading (C runtime) as 0-255; a 0 must be exactly "0".
bool oIsValidIpAddressV4(const std::string& text);
// At most eight pieces at ":", each empty, "0" or hex of at most 0xFFFF.
bool oIsValidIpAddressV6(const std::string& text);
// Only ASCII letters, digits, "-" and "." (the empty name too), or the whole
// name is a valid IP address. A null pointer is no host name.
bool oCheckHostName(const char* name);
bool oCheckHostName(const std::string& name);
bool oCheckHostName(const wchar_t* name);
bool oCheckHostName(const std::wstring& name);
