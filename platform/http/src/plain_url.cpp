/*
 * Splits common http and https URLs by hand and refuses whatever it would have to rewrite or
 * interpret. The URL is cut from left to right into scheme, host, port, path and query, and each
 * piece is checked before the next is used. A refusal is no verdict on the URL, only a sign that
 * the general split has to decide. The checks are therefore stricter than the URL syntax, and
 * loosening one is right only if libcurl would return the same text unchanged.
 */
#include "plain_url.h"

#include <string_view>

namespace {

// Compared by range and not with isdigit, so the locale has no influence and bytes above 127
// simply do not match.
bool oIsDigit(char c) { return c >= '0' && c <= '9'; }
bool oIsHex(char c) { return oIsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A dotted IPv4 address of four decimal numbers 0-255 without leading zeros.
bool oIsDottedQuad(std::string_view host) {
  int numbers = 0;
  for (std::size_t pos = 0; pos <= host.size(); ++numbers) {
    std::size_t end = host.find('.', pos);
    if (end == std::string_view::npos) end = host.size();
    std::string_view number = host.substr(pos, end - pos);
    if (number.empty() || number.size() > 3 || (number.size() > 1 && number[0] == '0')) return false;
    int value = 0;
    for (char c : number) {
      if (!oIsDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    pos = end + 1;
  }
  return numbers == 4;
}

// Labels of [a-z0-9-], none empty; a host whose label starts with a digit
// is taken only as a dotted quad (libcurl rewrites other numeric forms).
bool oIsPlainHost(std::string_view host) {
  bool numeric = false;
  for (std::size_t pos = 0; pos <= host.size();) {
    std::size_t end = host.find('.', pos);
    if (end == std::string_view::npos) end = host.size();
    if (end == pos) return false;
    // One label that starts with a digit is enough to require a dotted quad. "3d.example" is
    // therefore refused here, while "a3.example" passes.
    numeric = numeric || oIsDigit(host[pos]);
    for (std::size_t i = pos; i < end; ++i) {
      char c = host[i];
      if (!oIsDigit(c) && !(c >= 'a' && c <= 'z') && c != '-') return false;
    }
    pos = end + 1;
  }
  return !numeric || oIsDottedQuad(host);
}

// Characters a path or query keeps as they stand, and "%" with two hex digits.
bool oIsPlainText(std::string_view text, bool query) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || oIsDigit(c)) continue;
    if (std::string_view("-._~!$&'()*+,;=:@/").find(c) != std::string_view::npos) continue;
    if (query && c == '?') continue;
    // Both digits must lie inside the text, so "%4" at the end is refused. A valid "%41" is kept
    // as written and not decoded.
    if (c == '%' && i + 2 < text.size() && oIsHex(text[i + 1]) && oIsHex(text[i + 2])) {
      i += 2;
      continue;
    }
    return false;
  }
  return true;
}

// Expects a path that is empty or starts with "/", since each segment is taken from pos + 1.
// "/a/../b" gives the segments "a", ".." and "b" and is found; "/a..b" is one ordinary segment.
bool oHasDotSegment(std::string_view path) {
  for (std::size_t pos = 0; pos < path.size();) {
    std::size_t end = path.find('/', pos + 1);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(pos + 1, end - pos - 1);
    if (segment == "." || segment == "..") return true;
    pos = end;
  }
  return false;
}

}  // namespace

bool oSplitPlainUrl(const std::string& url, SHttpUrlParts& parts) {
  std::string_view rest(url);
  std::string scheme;
  if (rest.substr(0, 7) == "http://") {
    scheme = "http";
  } else if (rest.substr(0, 8) == "https://") {
    scheme = "https";
  } else {
    return false;
  }
  rest.remove_prefix(scheme.size() + 3);
  // A "#" or "@" does not end the authority, so it lands in the host or the port, where the
  // character checks refuse it. That is how URLs with a user drop out.
  std::size_t authorityEnd = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, authorityEnd);
  rest.remove_prefix(authority.size());
  std::string_view host = authority.substr(0, authority.find(':'));
  if (!oIsPlainHost(host)) return false;
  unsigned port = scheme == "https" ? 443u : 80u;
  if (host.size() < authority.size()) {
    std::string_view digits = authority.substr(host.size() + 1);
    // Five digits at most mean no overflow before the range check: 99999 still fits and is then
    // refused. Port 0 fails as a leading zero.
    if (digits.empty() || digits.size() > 5 || digits[0] == '0') return false;
    port = 0;
    for (char c : digits) {
      if (!oIsDigit(c)) return false;
      port = port * 10 + static_cast<unsigned>(c - '0');
    }
    if (port > 65535) return false;
  }
  std::size_t queryStart = rest.find('?');
  std::string_view path = rest.substr(0, queryStart);
  if (!oIsPlainText(path, false) || oHasDotSegment(path)) return false;
  std::string_view query = queryStart == std::string_view::npos ? std::string_view() : rest.substr(queryStart + 1);
  if (!oIsPlainText(query, true)) return false;
  // The result is built aside and moved at the end, so `parts` is unchanged whenever the answer is
  // false.
  SHttpUrlParts found;
  found.sScheme = std::move(scheme);
  found.sHost = host;
  found.sPath = path.empty() ? "/" : std::string(path);
  // The "?" belongs to sExtra and is kept even when the query after it is empty.
  if (queryStart != std::string_view::npos) found.sExtra = "?" + std::string(query);
  found.uPort = port;
  parts = std::move(found);
  return true;
}
