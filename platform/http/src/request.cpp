/*
 * Runs an HTTP request from start to end, by the plain socket path where it fits and otherwise
 * through libcurl. Redirects are followed here and not by libcurl: each hop gets a new easy handle
 * and a new transfer state. The callbacks record in that state what the answer was, and the flags
 * decide after the hop whether to stop, fail, finish or go on. Only the final answer reaches the
 * sink. The default time-out and the extra certificate file are shared by all threads, the first
 * as an atomic and the second under a lock.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <strings.h>

#include "curl_library.h"
#include "errors.h"
#include "http/http.h"
#include "plain_request.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds, used by requests whose own time-out is zero.
std::atomic<DWORD> guDefaultTimeout{30000};
// Guards gsExtraCa, since a string must not be read while another thread assigns it.
std::mutex gCaLock;
std::string gsExtraCa;

// State of one transfer (one hop of a redirect chain).
struct STransfer {
  // Borrowed from the caller of HttpExecute and used only while that call runs.
  IHttpSink* pSink = nullptr;
  std::string sBlock;            // the header block being received
  bool bRedirect = false;        // this hop's answer is followed
  bool bDelivered = false;       // the final answer went to the sink
  bool bStopped = false;         // the sink ended the request
  bool bTimedOut = false;
  // Cleared on the last permitted hop, whose redirect then goes to the sink like any other answer.
  bool bFollow = true;
  // Set before the transfer starts and by each header line or piece of body. The receive time-out
  // counts from here.
  Clock::time_point lastActivity;
  std::chrono::milliseconds timeout{30000};
};

// Reads the number after the first blank; strtoul stops at the next one, so "HTTP/1.1 404 Not
// Found" gives 404. Zero means that the block has no usable status line.
DWORD uStatusOfLine(const std::string& block) {
  // "HTTP/1.1 200 OK"
  std::size_t space = block.find(' ');
  if (block.compare(0, 5, "HTTP/") != 0 || space == std::string::npos) return 0;
  return static_cast<DWORD>(std::strtoul(block.c_str() + space + 1, nullptr, 10));
}

bool oHasLocation(const std::string& block) {
  for (std::size_t pos = block.find("\r\n"); pos != std::string::npos; pos = block.find("\r\n", pos + 2)) {
    // The offset 11 is two for the line break and nine for "location:", and the strict comparison
    // asks for at least one character after them.
    if (block.size() > pos + 11 && strncasecmp(block.c_str() + pos + 2, "location:", 9) == 0) return true;
  }
  return false;
}

// Called by libcurl once for each header line. A return value other than the number of bytes makes
// libcurl abort the transfer, which is how a stop by the sink gets through.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<STransfer*>(user);
  std::size_t bytes = size * count;
  t->lastActivity = Clock::now();
  std::string line(data, bytes);
  // A status line starts a new block, so the headers of an interim answer do not mix with those of
  // the final one.
  if (line.compare(0, 5, "HTTP/") == 0) t->sBlock.clear();
  t->sBlock += line;
  if (line != "\r\n" && line != "\n") return bytes;
  DWORD status = uStatusOfLine(t->sBlock);
  if (status >= 100 && status < 200) return bytes;  // an interim answer
  bool redirect = (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) &&
                  oHasLocation(t->sBlock);
  // A followed redirect is only noted here. The next address is asked from libcurl once the
  // transfer is over.
  if (redirect && t->bFollow) {
    t->bRedirect = true;
    return bytes;
  }
  t->bDelivered = true;
  if (!t->pSink->oOnResponse(status, t->sBlock)) {
    t->bStopped = true;
    return 0;
  }
  return bytes;
}

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<STransfer*>(user);
  std::size_t bytes = size * count;
  t->lastActivity = Clock::now();
  // The body of a followed redirect is read and dropped. It still counts as activity, so a slow
  // one does not run into the time-out.
  if (t->bRedirect || !t->bDelivered) return bytes;  // a followed answer's body
  if (!t->pSink->oOnData(data, bytes)) {
    t->bStopped = true;
    return 0;
  }
  return bytes;
}

// Runs the transfer, ending it when no data came for the receive time-out.
CURLcode ePerform(const SCurlApi& api, CURL* curl, STransfer& t) {
  // The multi interface returns between steps, which lets this loop measure silence. libcurl's
  // total time-out would also cut off a long download that is still making progress.
  CURLM* multi = api.multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  api.multi_add_handle(multi, curl);
  CURLcode rc = CURLE_OK;
  for (int running = 1;;) {
    if (api.multi_perform(multi, &running) != CURLM_OK) {
      rc = CURLE_RECV_ERROR;
      break;
    }
    if (!running) {
      int left = 0;
      // The multi handle holds a single transfer, so the one DONE message carries its result.
      while (CURLMsg* msg = api.multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) rc = msg->data.result;
      break;
    }
    auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t.lastActivity);
    if (idle >= t.timeout) {
      t.bTimedOut = true;
      rc = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    // Waits for the rest of the time-out but at most 100 ms: with 30000 allowed and 29950 idle it
    // waits 50.
    int wait = static_cast<int>(std::min<long long>((t.timeout - idle).count(), 100));
    api.multi_poll(multi, nullptr, 0, wait, nullptr);
  }
  // The easy handle has to leave the multi handle before either is cleaned up. It stays valid, as
  // the caller still asks it for the status.
  api.multi_remove_handle(multi, curl);
  api.multi_cleanup(multi);
  return rc;
}

// The proxy of a WinINet-style list for a scheme: "host:port", or entries
// "scheme=host:port" separated by blanks or ";".
std::string sProxyFor(const std::string& list, const std::string& scheme) {
  // Holds the first entry without a scheme, used only if no entry names the scheme.
  // "http=a:80;https=b:443" gives "b:443" for https; a list with neither kind gives an empty
  // string.
  std::string fallback;
  std::size_t pos = 0;
  while (pos < list.size()) {
    std::size_t end = list.find_first_of(" ;", pos);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(pos, end - pos);
    pos = end + 1;
    if (entry.empty()) continue;
    std::size_t eq = entry.find('=');
    if (eq == std::string::npos) {
      if (fallback.empty()) fallback = entry;
    } else if (entry.compare(0, eq, scheme) == 0) {
      return entry.substr(eq + 1);
    }
  }
  return fallback;
}

// "a.example;*.b.example <local>" to curl's "a.example,b.example".
std::string sBypassList(const std::string& list) {
  std::string out;
  std::size_t pos = 0;
  while (pos < list.size()) {
    std::size_t end = list.find_first_of(" ;,", pos);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(pos, end - pos);
    pos = end + 1;
    if (entry.empty() || entry == "<local>") continue;
    // curl matches a listed name together with its subdomains, so the plain name covers what the
    // wildcard meant.
    if (entry.compare(0, 2, "*.") == 0) entry.erase(0, 2);
    if (!out.empty()) out += ',';
    out += entry;
  }
  return out;
}

std::string sUrlOf(const SHttpUrlParts& url) {
  // An IPv6 address needs brackets, or its colons would read as the port separator: "::1" becomes
  // "[::1]".
  std::string host = url.sHost.find(':') != std::string::npos && url.sHost.front() != '[' ? "[" + url.sHost + "]" : url.sHost;
  return url.sScheme + "://" + host + ":" + std::to_string(url.uPort) + (url.sPath.empty() ? "/" : url.sPath) +
         url.sExtra;
}

}  // namespace

void HttpSetDefaultReceiveTimeout(DWORD milliseconds) { guDefaultTimeout = milliseconds; }
DWORD uHttpGetDefaultReceiveTimeout() { return guDefaultTimeout; }

void HttpSetExtraTrustedCertificates(const std::string& pemFile) {
  // Requests copy the path when they start on libcurl, so a change does not affect one already
  // running.
  std::lock_guard<std::mutex> lock(gCaLock);
  gsExtraCa = pemFile;
}

SHttpResult HttpExecute(const SHttpRequest& request, IHttpSink& sink) {
  if (oPlainRequestApplies(request))
    if (std::optional<SHttpResult> result = oExecutePlainRequest(request, sink)) return *result;
  // Reached when the plain path does not apply or handed the request back. In the second case the
  // GET is sent again.
  const SCurlApi* library = pCurlApi();
  if (library == nullptr) return {eHttpSendFailed, ERROR_INTERNET_INTERNAL_ERROR};
  const SCurlApi& api = *library;
  std::string extraCa;
  {
    std::lock_guard<std::mutex> lock(gCaLock);
    extraCa = gsExtraCa;
  }
  std::string url = sUrlOf(request.url);
  std::string verb = request.sVerb;
  bool withBody = true;
  for (int hop = 0;; ++hop) {
    CURL* curl = api.easy_init();
    if (!curl) return {eHttpSendFailed, ERROR_INTERNET_INTERNAL_ERROR};
    STransfer t;
    t.pSink = &sink;
    // Hops 0 to 9 follow a redirect. The eleventh request, hop 10, delivers whatever it gets, so a
    // redirect loop ends.
    t.bFollow = hop < 10;
    t.timeout = std::chrono::milliseconds(request.uReceiveTimeoutMs ? request.uReceiveTimeoutMs : guDefaultTimeout.load());
    t.lastActivity = Clock::now();

    // A header name without a value tells libcurl not to send that header. libcurl keeps only the
    // pointer to the list, so it is freed after the transfer.
    curl_slist* headers = api.slist_append(nullptr, "Expect:");
    for (const std::string& line : request.vHeaders) headers = api.slist_append(headers, line.c_str());
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Limits the handle to these two schemes, whatever address a redirect brought in.
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    api.easy_setopt(curl, CURLOPT_USERAGENT, request.sAgent.c_str());
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 60000L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extraCa.empty()) {
      api.easy_setopt(curl, CURLOPT_CAINFO, extraCa.c_str());
      // CAINFO replaces libcurl's default bundle, so the system's directory is named as well to
      // keep its authorities valid.
      api.easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    if (request.bProxy) {
      std::string proxy = sProxyFor(request.sProxy, request.url.sScheme);
      std::string bypass = sBypassList(request.sBypass);
      // An empty proxy string tells libcurl to use none, not even one named by the environment.
      api.easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
      api.easy_setopt(curl, CURLOPT_NOPROXY, bypass.c_str());
    }
    if (verb == "GET" && (request.sBody.empty() || !withBody)) {
      api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (verb == "HEAD") {
      api.easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
      const std::string& body = withBody ? request.sBody : std::string();
      // The size must be set before COPYPOSTFIELDS, which copies that many bytes. Otherwise
      // libcurl would measure with strlen and cut a body at its first zero byte.
      api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      // The copying form is needed because `body` may refer to a temporary that is gone before the
      // transfer runs.
      api.easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.data());
      if (verb != "POST") api.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.c_str());
    }
    api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    api.easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &t);

    CURLcode rc = ePerform(api, curl, t);
    long verify = 0;
    api.easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verify);
    char* next = nullptr;
    long status = 0;
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The address belongs to the easy handle and dies with it, so it is copied before the cleanup.
    std::string nextUrl;
    if (t.bRedirect && rc == CURLE_OK && api.easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next)
      nextUrl = next;
    api.easy_cleanup(curl);
    api.slist_free_all(headers);

    // Comes before the error check, because a stop by the sink also makes libcurl report a failed
    // transfer.
    if (t.bStopped) return {eHttpStopped, 0};
    DWORD error = t.bTimedOut ? ERROR_INTERNET_TIMEOUT : uHttpErrorOfCurl(rc, verify);
    // Whether the sink already had the answer decides between a failed read and a failed send.
    if (rc != CURLE_OK) return {t.bDelivered ? eHttpReadFailed : eHttpSendFailed, error};
    if (t.bDelivered) return {eHttpComplete, 0};
    if (!t.bRedirect) return {eHttpNoStatus, 0};
    SHttpUrlParts parts;
    if (nextUrl.empty() || !oHttpCrackUrl(nextUrl, parts)) return {eHttpSendFailed, ERROR_INTERNET_INVALID_URL};
    url = sUrlOf(parts);
    // As browsers do: 303, and 301/302 after a POST, continue as GET without a body.
    if (status == 303 || ((status == 301 || status == 302) && verb == "POST")) {
      verb = "GET";
      // Neither the verb nor this flag is reset, so later hops stay GET without a body. A 307 or
      // 308, or a 301 after a PUT, repeats the verb and body instead.
      withBody = false;
    }
  }
}
