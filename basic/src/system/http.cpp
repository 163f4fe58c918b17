#include "fundel/http.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "fundel/messages.h"
#include "fundel/strings.h"
#include "http/http.h"
#include "http_parts.h"
#include "win/utf8.h"

namespace {

bool oCertificateError(DWORD error) {
  switch (error) {
    case 12037: case 12038: case 12039: case 12045: case 12055: case 12057: case 12169: case 12170:
      return true;
    default:
      return false;
  }
}

// Collects the answer into the caller's string, file and header map.
class CTearSink : public IHttpSink {
 public:
  CTearSink(DWORD& status, std::string* response, const char* outputFile, std::map<std::string, std::string>* headers)
      : mrStatus(status), mpResponse(response), mpcFile(outputFile), mpHeaders(headers) {}
  ~CTearSink() override {
    if (mpFile) std::fclose(mpFile);
  }
  CTearSink(const CTearSink&) = delete;
  CTearSink& operator=(const CTearSink&) = delete;

  bool oOnResponse(DWORD status, const std::string& raw) override {
    mrStatus = status;
    if (status < 200 || status > 299) return oEnd(TearHttpStatus);
    if (mpcFile && !(mpFile = std::fopen(mpcFile, "wb"))) return oEnd(TearFileError);
    if (mpFile) std::setvbuf(mpFile, nullptr, _IONBF, 0);  // a short write shows at once
    if (!mpcFile && !mpResponse) return oEnd(TearOk);
    if (mpHeaders && raw.size() < 4097) ParseRawHeaders(raw.data(), raw.data() + raw.size(), *mpHeaders);
    return true;
  }

  bool oOnData(const char* data, std::size_t size) override {
    if (mpFile && std::fwrite(data, 1, size, mpFile) != size) return oEnd(TearFileError);
    if (mpResponse) mpResponse->append(data, size);
    return true;
  }

  eTearStat eResult() const { return meResult; }

 private:
  bool oEnd(eTearStat result) {
    meResult = result;
    return false;
  }

  DWORD& mrStatus;
  std::string* mpResponse;
  const char* mpcFile;
  std::map<std::string, std::string>* mpHeaders;
  std::FILE* mpFile = nullptr;
  eTearStat meResult = TearOk;
};

const char* pcReason(LONG status) {
  switch (status) {
    case 400: return " Bad Request";
    case 401: return " Unauthorized";
    case 402: return " Payment Required";
    case 403: return " Forbidden";
    case 404: return " Not found";
    case 405: return " Method Not Allowed";
    case 406: return " Not Acceptable";
    case 407: return " Proxy Authentication Required";
    case 408: return " Request Timeout";
    case 409: return " Conflict";
    case 410: return " Gone";
    case 411: return " Length Required";
    case 412: return " Precondition Failed";
    case 413: return " Request Entity Too Large";
    case 414: return " Request URI Too Long";
    case 415: return " Unsupported Media Type";
    case 416: return " Request Range Not Satisfiable";
    case 417: return " Expectation Failed";
    case 500: return " Internal Server Error";
    case 501: return " Not Implemented";
    case 502: return " Bad Gateway";
    case 503: return " Service Unavailable";
    case 504: return " Gateway Timeout";
    case 505: return " Http Version Not Supported";
    default: return nullptr;
  }
}

// The text as UTF-8.
std::string sFormatTear(eTearStat result, DWORD status) {
  DWORD code = static_cast<DWORD>(result) >= 12000 && static_cast<DWORD>(result) <= 12193 ? static_cast<DWORD>(result)
                                                                                          : status;
  std::string text;
  if (code >= 12000 && code <= 12193 && oHttpErrorText(code, uGetBasicLangID(eGetBasicLanguage()), text)) {
    TrimBlanks(text, true);
    if (!text.empty()) return text;
  }
  LONG signedStatus = static_cast<LONG>(status);
  if (const char* reason = pcReason(signedStatus)) return std::to_string(signedStatus) + reason;
  return std::to_string(static_cast<DWORD>(result)) + "/" + std::to_string(signedStatus);
}

}  // namespace

const char* pcGetContentType(const std::string& body, int& length) {
  static const char xml[] = "Content-Type: text/xml; charset=utf-8\r\n";
  static const char html[] = "Content-Type: text/html; charset=utf-8\r\n";
  static const char plain[] = "Content-Type: text/plain; charset=utf-8\r\n";
  const char* line = plain;
  if (body.size() >= 5 && body.compare(0, 5, "<?xml") == 0) line = xml;
  else if (body.size() >= 5 && body.find("<html") != std::string::npos) line = html;
  length = static_cast<int>(std::strlen(line));
  return line;
}

void ParseRawHeaders(const char* begin, const char* end, std::map<std::string, std::string>& headers) {
  const char* pos = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
  if (!pos) return;
  for (++pos; pos < end;) {
    const char* lineEnd = static_cast<const char*>(std::memchr(pos, '\n', end - pos));
    const char* next = lineEnd ? lineEnd + 1 : end;
    if (!lineEnd) lineEnd = end;
    const char* contentEnd = lineEnd > pos && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
    const char* colon = static_cast<const char*>(std::memchr(pos, ':', contentEnd - pos));
    if (colon) {
      const char* value = colon + 1;
      if (value < contentEnd && *value == ' ') ++value;  // the one blank after the colon, when there is one
      headers[std::string(pos, colon)] = std::string(value, contentEnd);
    } else {
      headers[std::string(pos, contentEnd)] = std::string();
    }
    pos = next;
  }
}

eTearStat eTearBase(const char* verb, const char* url, DWORD& status, const std::string& body, std::string* response,
                    const char* outputFile, DWORD timeoutMs, std::map<std::string, std::string>* headers, bool,
                    const SProxyInfo* proxy) {
  status = guTearNoAnswer;
  SHttpRequest request;
  if (!url || !oHttpCrackUrl(url, request.url)) return TearBadUrl;
  if (!verb || !*verb) return TearRequestFailed;
  request.sVerb = verb;
  request.sAgent = "HTTP-GET";
  request.vHeaders = {"Accept: */*"};
  int length = 0;
  const char* contentType = pcGetContentType(body, length);
  request.vHeaders.emplace_back(contentType, length - 2);  // without its CR LF
  request.sBody = body;
  if (timeoutMs > 30000) request.uReceiveTimeoutMs = timeoutMs;
  if (proxy) {
    request.bProxy = true;
    request.sProxy = proxy->sProxy;
    request.sBypass = proxy->sBypass;
  }
  CTearSink sink(status, response, outputFile, headers);
  SHttpResult result = HttpExecute(request, sink);
  switch (result.eOutcome) {
    case eHttpComplete:
    case eHttpStopped:
      return sink.eResult();
    case eHttpReadFailed:
      return TearReadFailed;
    case eHttpNoStatus:
      return TearNoStatus;
    case eHttpSendFailed:
      break;
  }
  status = result.uError;
  return oCertificateError(result.uError) ? TearCertError : TearSendFailed;
}

eTearStat eTearGet(const char* url, DWORD& status, std::string& response, const char* outputFile, DWORD timeoutMs,
                   std::map<std::string, std::string>* headers, bool unused, const SProxyInfo* proxy) {
  return eTearBase("GET", url, status, std::string(), &response, outputFile, timeoutMs, headers, unused, proxy);
}

eTearStat eTearPost(const char* url, DWORD& status, const std::string& body, std::string* response,
                    const char* outputFile, DWORD timeoutMs, std::map<std::string, std::string>* headers,
                    bool unused, const SProxyInfo* proxy) {
  return eTearBase("POST", url, status, body, response, outputFile, timeoutMs, headers, unused, proxy);
}

bool oTearGet(const std::string& url, DWORD seconds) {
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    DWORD status = 0;
    std::string response;
    if (eTearGet(url.c_str(), status, response, nullptr, 0, nullptr, false, nullptr) == TearOk) return true;
    if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(seconds)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
  }
}

std::string sFormatTearMsgA(eTearStat result, DWORD status) { return sUtf8ToLatin1(sFormatTear(result, status)); }

std::wstring sFormatTearMsgW(eTearStat result, DWORD status) { return sUtf8ToUtf16(sFormatTear(result, status)); }
