// Syntax checks of IPv4 and IPv6 texts and host names.
#include <cstdlib>

#include "fundel/convert.h"
#include "fundel/strings.h"
#include "text/network_names.h"

// Decides whether a text is an IPv4 address, an IPv6 address or a host name. A "." anywhere
// selects the IPv4 check, and only a text without one but with a ":" reaches the IPv6 check. The
// host name checks accept plain name characters first and fall back to the address checks, with
// wide names narrowed for that second step.
bool oIsValidIpAddress(const std::string& text) {
  if (text.find('.') != std::string::npos) return oIsValidIpAddressV4(text);
  if (text.find(':') != std::string::npos) return oIsValidIpAddressV6(text);
  return false;
}

bool oIsValidIpAddressV4(const std::string& text) {
  std::vector<std::string> pieces;
  SplitString(pieces, text, '.');
  if (pieces.size() != 4) return false;
  for (const std::string& piece : pieces) {
    long value = std::strtol(piece.c_str(), nullptr, 10);
    // strtol also yields 0 for a piece without digits, so 0 counts only when written as exactly
    // "0": "", "abc" and "00" fail here.
    if (value == 0 && piece != "0") return false;
    if (value < 0 || value > 255) return false;
  }
  return true;
}

bool oIsValidIpAddressV6(const std::string& text) {
  std::vector<std::string> pieces;
  SplitString(pieces, text, ':');
  if (pieces.size() > 8) return false;
  for (const std::string& piece : pieces) {
    // An empty piece is let through because "::" leaves one where zero groups are left out.
    if (piece.empty() || piece == "0") continue;
    char* end = nullptr;
    unsigned long value = std::strtoul(piece.c_str(), &end, 16);
    // No hexadecimal digit at the start, or a group above 16 bits such as "12345", fails.
    if (end == piece.c_str() || value > 0xFFFF) return false;
  }
  return true;
}

namespace {

template <typename Ch>
bool hostNameChars(const Ch* name) {
  for (; *name; ++name) {
    Ch c = *name;
    bool ok = (c >= Ch('a') && c <= Ch('z')) || (c >= Ch('A') && c <= Ch('Z')) || (c >= Ch('0') && c <= Ch('9')) ||
              c == Ch('-') || c == Ch('.');
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool oCheckHostName(const char* name) {
  if (!name) return false;
  // A ":" is no host name character, so an IPv6 text gets in only through the second test.
  return hostNameChars(name) || oIsValidIpAddress(name);
}
bool oCheckHostName(const std::string& name) { return oCheckHostName(name.c_str()); }
bool oCheckHostName(const wchar_t* name) {
  if (!name) return false;
  return hostNameChars(name) || oIsValidIpAddress(sToString(name));
}
bool oCheckHostName(const std::wstring& name) { return oCheckHostName(name.c_str()); }
