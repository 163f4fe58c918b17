// Synchronous HTTP GET and POST requests. Every call is self-contained: it
// sends one HTTP/1.0 request with the agent "HTTP-GET", the accepted types
// "*/*" and one Content-Type header chosen from the body, reads the whole
// answer into a string and/or a file, and reports an eTearStat result plus a
// status (HTTP status code or internet error number). Nothing throws but the
// string and map operations. Texts are byte strings passed unchanged.
// HTTPS certificates are verified.
#pragma once

#include <map>
#include <string>

#include "win/types.h"

enum eTearStat : std::int32_t {
  TearOk = 0,             // a 2xx answer read completely (or not read: no outputs asked for)
  TearConnectFailed = 3,
  TearHttpStatus = 5,     // the answer's status is not 2xx
  TearFileError = 6,      // the output file cannot be opened or written
  TearReadFailed = 7,     // the body broke off
  TearOpenFailed = 9,
  TearBadUrl = 10,        // malformed URL, or a part too long
  TearRequestFailed = 11,
  TearNoStatus = 12,
  TearSendFailed = 13,    // no answer; the status holds the internet error number
  TearCertError = 14,     // a certificate or secure-channel error; ditto
};

struct SProxyInfo {
  std::string sProxy;   // "host:port" or "http=host:port https=host:port"
  std::string sBypass;  // host names that bypass the proxy; may be empty
};

// Status value before any answer: 0xFFFFFFFE.
constexpr DWORD guTearNoAnswer = 0xFFFFFFFEu;

// One request. `response` (may be null) gets the body appended, every byte;
// `outputFile` (may be null) receives the body and is created only after a 2xx
// status. A `timeoutMs` above 30000 sets the receive time-out, otherwise the
// default applies. `headers` (may be null) gets the answer's headers. The
// bool argument is not read. `proxy` null: the environment's proxy settings.
eTearStat eTearBase(const char* verb, const char* url, DWORD& status, const std::string& body,
                    std::string* response, const char* outputFile, DWORD timeoutMs,
                    std::map<std::string, std::string>* headers, bool unused, const SProxyInfo* proxy);
eTearStat eTearGet(const char* url, DWORD& status, std::string& response, const char* outputFile, DWORD timeoutMs,
                   std::map<std::string, std::string>* headers, bool unused, const SProxyInfo* proxy);
eTearStat eTearPost(const char* url, DWORD& status, const std::string& body, std::string* response,
                    const char* outputFile, DWORD timeoutMs, std::map<std::string, std::string>* headers,
                    bool unused, const SProxyInfo* proxy);

// Waits for the URL to answer a GET with 2xx: tries, and every 5 seconds again
// until `seconds` have passed (0: one attempt).
bool oTearGet(const std::string& url, DWORD seconds);

// A readable text of a result and status: the internet error's text in the
// basic language, "404 Not found" for known HTTP statuses, else "<result>/<status>".
std::string sFormatTearMsgA(eTearStat result, DWORD status);
std::wstring sFormatTearMsgW(eTearStat result, DWORD status);
