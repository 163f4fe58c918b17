// One request of the link server: parsing, the checks that keep other sites
// out, the dispatch by path and the reply.
#include <algorithm>
#include <array>
#include <regex>

#include "fundel/strings.h"
#include "quillon/tools/link_replies.h"
#include "quillon/tools/link_resolution.h"
#include "quillon/tools/link_server.h"

// These patterns are searched for in the target, so text after the matched part is ignored.
// "/ZeranLink?TypeDoc=1&Lang=de&DocList=123" gives the groups "1", "de" and "123".
const std::regex gReLinkModQuery("/ZeranLinkMod\\?DMC=([-A-Za-z0-9]+)&RefDM=([-A-Za-z0-9]+)(&t=\\d+)?");
const std::regex gReLinkPath("/ZERAN-Link/([0-9A-Z]+)");
const std::regex gReLinkQuery("/ZeranLink\\?TypeDoc=([01])&Lang=([a-z][a-z])&DocList=([0-9]+)");

namespace {

// The prefixes choose the handler, and the patterns above then check the details. The "?" keeps
// this prefix from also covering "/ZeranLinkMod?".
constexpr const char* kQueryPrefix = "/ZeranLink?";
constexpr const char* kIdPrefix = "/ZERAN-Link/";
constexpr const char* kModulePrefix = "/ZeranLinkMod?";

std::string sLower(std::string text) {
  // The parameter is an unsigned char because std::tolower is undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The value of the first header line of that name (any case), blanks cut off.
bool oFindHeader(const std::string& request, const std::string& name, std::string& value) {
  // The search starts after the first line end, which skips the request line. The name must be
  // passed in lower case, as only the name found in the request is lowered.
  std::size_t start = request.find('\n');
  while (start != std::string::npos) {
    ++start;
    std::size_t end = request.find('\n', start);
    std::string line = request.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return false;  // the end of the header
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && sLower(line.substr(0, colon)) == name) {
      value = line.substr(colon + 1);
      TrimBlanks(value, false);
      return true;
    }
    start = end;
  }
  return false;
}

// The loopback names of this server: host and port as a Host line gives them.
bool oIsLoopbackHost(const std::string& host, std::uint16_t port) {
  // The port must be there and match: for port 8284 "LocalHost:8284" is accepted, but "localhost"
  // alone is not.
  const std::string lower = sLower(host);
  const std::string suffix = ":" + std::to_string(port);
  return std::ranges::any_of(std::array{"127.0.0.1", "localhost", "[::1]"},
                             [&](const char* name) { return lower == name + suffix; });
}

bool oIsLinkPath(const std::string& target) {
  return target.starts_with(kQueryPrefix) || target.starts_with(kIdPrefix) || target.starts_with(kModulePrefix);
}

std::string sUpper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

// Returns 0 when the request may go on; otherwise the body already holds the error and the result
// is its status. A check whose header is absent does not refuse the request.
int CThreadZeranLink::iRefuseRequest(const std::string& request, const std::string& target,
                                     std::string& body) const {
  // Another site's page may reach this server through a name that resolves to
  // 127.0.0.1 (a Host line of that name) or by a script of its own (Origin).
  std::string value;
  if (oFindHeader(request, "host", value) && !oIsLoopbackHost(value, muPort))
    return iReplyError(body, "Host not allowed: " + value, 403);
  if (oFindHeader(request, "origin", value) &&
      !(sLower(value).starts_with("http://") && oIsLoopbackHost(value.substr(7), muPort)))
    return iReplyError(body, "Cross-site request refused", 403);
  // A link of another site works when the user follows it, not from a script.
  std::string mode;
  // Concerns only the three link paths. A cross-site request for one of them passes if the browser
  // marks it as a navigation; without that mark it is refused.
  if (oIsLinkPath(target) && oFindHeader(request, "sec-fetch-site", value) && sLower(value) == "cross-site" &&
      !(oFindHeader(request, "sec-fetch-mode", mode) && sLower(mode) == "navigate"))
    return iReplyError(body, "Cross-site request refused", 403);
  return 0;
}

// Expects a target that iRefuseRequest has let through. A target with a link prefix but bad
// parameters ends as 400 and is not looked up as a file.
int CThreadZeranLink::iDispatch(const std::string& target, std::string& body, std::string& contentType,
                                std::string& extraHeaders) const {
  std::smatch match;
  if (target.starts_with(kQueryPrefix)) {
    if (!std::regex_search(target, match, gReLinkQuery))
      return iReplyError(body, "Invalid ZERAN-Link Parameters", 400);
    // The query form is not resolved here: the redirect leads to the id form, which comes back as
    // a request of its own and is handled by the next branch.
    return iReplyRedirect(body, contentType, extraHeaders,
                          kIdPrefix + sMakeLinkId(match[1].str(), match[2].str(), match[3].str()));
  }
  if (target.starts_with(kIdPrefix)) {
    if (!std::regex_search(target, match, gReLinkPath))
      return iReplyError(body, "Invalid ZERAN-Link Parameter", 400);
    return iResolveLinkId(body, match[1].str());
  }
  if (target.starts_with(kModulePrefix)) {
    if (!std::regex_search(target, match, gReLinkModQuery)) return iReplyError(body, "Invalid URL Parameters", 400);
    // The pattern accepts both cases, so the two values are brought to upper case before they are
    // resolved.
    return iResolveModuleLink(body, sUpper(match[1].str()), sUpper(match[2].str()));
  }
  return iServeFile(target, body, contentType, extraHeaders);
}

// Starts out with an XML reply, because errors and resolved links are XML; iServeFile replaces
// both type and body when it finds a file. Every path, errors included, ends in sBuildLinkReply.
std::string CThreadZeranLink::sHandleRequest(const std::string& request) const {
  std::string contentType = "text/xml";
  std::string extraHeaders;
  std::string body = gpcLinkXmlProlog;
  int status = 0;
  bool head = false;
  if (request.size() < 6) {
    status = iReplyError(body, "Not enough data received", 400);
  } else {
    const std::size_t blank = request.find(' ');
    // Without a blank the whole request counts as the method and the target stays empty. In "GET
    // /a.js HTTP/1.1" the blanks are at 3 and 9, so the target is the 5 characters from position
    // 4.
    const std::string method = request.substr(0, blank);
    std::string target;
    if (blank != std::string::npos) {
      const std::size_t end = request.find(' ', blank + 1);
      target = request.substr(blank + 1, end == std::string::npos ? std::string::npos : end - blank - 1);
    }
    // HEAD takes the same way as GET, so that status and length agree; only the body is dropped at
    // the end. In the chain below, the request is dispatched only after method, target and origin
    // have passed.
    head = method == "HEAD";
    if (method != "GET" && !head)
      status = iReplyError(body, "Unsupported HTTP-Method '" + method + "'", 405);
    else if (target.empty())
      status = iReplyError(body, "Invalid request: " + request.substr(0, 64) + " ...", 400);
    else if ((status = iRefuseRequest(request, target, body)) == 0)
      status = iDispatch(target, body, contentType, extraHeaders);
  }
  return sBuildLinkReply(status, contentType, extraHeaders, body, head);
}
