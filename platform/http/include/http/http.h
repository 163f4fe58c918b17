// One blocking HTTP(S) request over libcurl, in the terms of the Windows
// internet functions it stands in for: URL parts with their size limits, error
// numbers 12000-12193 with texts of our own, a process-wide default receive
// time-out and the certificates that are trusted.
//
// Certificates of HTTPS servers are always verified (system store plus the
// extra file set here). Redirects (301, 302, 303, 307, 308 with a Location)
// are followed, at most 10; the status is then that of the last answer.
// Proxies come from the environment unless a request names one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "win/types.h"

// Error numbers of the internet functions produced here.
constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
constexpr DWORD ERROR_INTERNET_CONNECTION_RESET = 12031;
constexpr DWORD ERROR_INTERNET_SEC_CERT_DATE_INVALID = 12037;
constexpr DWORD ERROR_INTERNET_SEC_CERT_CN_INVALID = 12038;
constexpr DWORD ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR = 12039;
constexpr DWORD ERROR_INTERNET_INVALID_CA = 12045;
constexpr DWORD ERROR_INTERNET_SEC_CERT_ERRORS = 12055;
constexpr DWORD ERROR_INTERNET_SEC_CERT_REV_FAILED = 12057;
constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
constexpr DWORD ERROR_INTERNET_SECURITY_CHANNEL_ERROR = 12157;
constexpr DWORD ERROR_INTERNET_SEC_INVALID_CERT = 12169;
constexpr DWORD ERROR_INTERNET_SEC_CERT_REVOKED = 12170;

// The parts of an absolute http or https URL. `sExtra` is the query and
// fragment with their leading "?" or "#"; `uPort` is the scheme's default when
// the URL names none.
struct SHttpUrlParts {
  std::string sScheme, sHost, sUser, sPassword, sPath, sExtra;
  unsigned uPort = 0;
};

// Splits the URL; false when it is malformed, not http(s), or a part is longer
// than 255 bytes (the extra information: 1023).
bool oHttpCrackUrl(const std::string& url, SHttpUrlParts& parts);

struct SHttpRequest {
  std::string sVerb;                  // "GET", "POST", ...
  SHttpUrlParts url;                  // user name and password are not sent
  std::string sAgent;
  std::vector<std::string> vHeaders;  // whole header lines without CR LF
  std::string sBody;                  // sent as is, may hold null bytes
  DWORD uReceiveTimeoutMs = 0;        // longest wait for data; 0: the process default
  bool bProxy = false;                // use sProxy/sBypass instead of the environment
  std::string sProxy;                 // "host:port" or "http=host:port https=host:port"
  std::string sBypass;                // host names separated by ";" or blanks
};

// Receives the final answer of a request.
class IHttpSink {
 public:
  virtual ~IHttpSink() = default;
  // The status and the raw header block (status line, header lines and the
  // closing empty line, each ending in CR LF); false ends the request.
  virtual bool oOnResponse(DWORD status, const std::string& rawHeaders) = 0;
  // A piece of the body; false ends the request.
  virtual bool oOnData(const char* data, std::size_t size) = 0;
};

enum eHttpOutcome {
  eHttpComplete,    // the answer was read to its end
  eHttpStopped,     // the sink ended the request
  eHttpSendFailed,  // no answer: connection, TLS, time-out before the header block
  eHttpReadFailed,  // the header block came, the body broke off
  eHttpNoStatus,    // the server sent no header block we understand
};

struct SHttpResult {
  eHttpOutcome eOutcome;
  DWORD uError;  // an error number above for the failures, else 0
};

SHttpResult HttpExecute(const SHttpRequest& request, IHttpSink& sink);

// The receive time-out of requests that ask for none (30000 ms until set).
void HttpSetDefaultReceiveTimeout(DWORD milliseconds);
DWORD uHttpGetDefaultReceiveTimeout();
// A PEM file of further certificates to trust beside the system's; empty: none.
void HttpSetExtraTrustedCertificates(const std::string& pemFile);

// The text (UTF-8) of an error number in German (1031) or English (any other
// language id); false for a number without a text.
bool oHttpErrorText(DWORD error, LANGID language, std::string& text);
