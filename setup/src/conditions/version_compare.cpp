// The dotted version comparison: numbers first, then the components as text
// without letter case.
#include <strings.h>

#include <algorithm>
#include <climits>
#include <string>

#include "conditions/conditions.h"

namespace {
// The leading decimal number at `pos` (blanks and a sign accepted, no digits
// give 0), held within the range of long long.
long long iLeadingNumber(const std::string& text, std::size_t pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  long long number = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    number = number > (LLONG_MAX - 9) / 10 ? LLONG_MAX : number * 10 + (text[pos] - '0');
  return negative ? -number : number;
}

int iSign(int value) { return (value > 0) - (value < 0); }

// True when every component of the rest of a version (the text after a dot)
// reads as the number 0, so that the longer version is no higher: "4.8.0"
// equals "4.8", "1.2.01" does not equal "1.2".
bool oRestIsZero(const std::string& rest) {
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find('.', start);
    if (end == std::string::npos) end = rest.size();
    std::size_t pos = start;
    while (pos < end && (rest[pos] == ' ' || rest[pos] == '\t')) ++pos;
    if (pos < end && (rest[pos] == '+' || rest[pos] == '-')) ++pos;
    for (; pos < end; ++pos)
      if (rest[pos] != '0') return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

int iCompareVersions(const std::string& a, const std::string& b) {
  if (strcasecmp(a.c_str(), b.c_str()) == 0) return 0;
  std::size_t posA = 0, posB = 0;
  for (;;) {
    long long numberA = iLeadingNumber(a, posA), numberB = iLeadingNumber(b, posB);
    if (numberA != numberB) return numberA < numberB ? -1 : 1;
    std::size_t dotA = a.find('.', posA), dotB = b.find('.', posB);
    if (dotA == std::string::npos && dotB == std::string::npos)
      return iSign(strcasecmp(a.c_str() + posA, b.c_str() + posB));
    if (dotA == std::string::npos) return oRestIsZero(b.substr(dotB + 1)) ? 0 : -1;
    if (dotB == std::string::npos) return oRestIsZero(a.substr(dotA + 1)) ? 0 : 1;
    std::string componentA = a.substr(posA, dotA - posA), componentB = b.substr(posB, dotB - posB);
    if (int order = strcasecmp(componentA.c_str(), componentB.c_str())) return iSign(order);
    posA = dotA + 1;
    posB = dotB + 1;
  }
}
