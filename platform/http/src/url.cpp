/*
 * Splits an http or https URL into its parts and checks their limits. oHttpCrackUrl tries the
 * plain split first and turns to libcurl only for what that refuses, then applies the same scheme
 * and length checks to either result. Both functions fill a local SHttpUrlParts and move it out
 * only on success, so a failure leaves the caller's parts as they were.
 */
#include <cstdlib>

#include "curl_library.h"
#include "curl_url.h"
#include "http/http.h"
#include "plain_url.h"

namespace {

// Reads one part; a missing part is empty. False on any other failure.
bool oPart(const SCurlApi& api, CURLU* handle, CURLUPart part, std::string& out) {
  char* text = nullptr;
  CURLUcode rc = api.url_get(handle, part, &text, 0);
  if (rc == CURLUE_OK) {
    out = text;
    api.free(text);
    return true;
  }
  out.clear();
  return rc == CURLUE_NO_QUERY || rc == CURLUE_NO_FRAGMENT || rc == CURLUE_NO_USER || rc == CURLUE_NO_PASSWORD ||
         rc == CURLUE_NO_PORT;
}

}  // namespace

bool oCurlSplitUrl(const std::string& url, SHttpUrlParts& parts) {
  const SCurlApi* library = pCurlApi();
  if (library == nullptr) return false;
  const SCurlApi& api = *library;
  CURLU* handle = api.url();
  if (!handle) return false;
  // The flag lets libcurl parse schemes it has no support for; oHttpCrackUrl refuses everything
  // but http and https afterwards.
  bool ok = api.url_set(handle, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
  std::string query, fragment, port;
  SHttpUrlParts found;
  ok = ok && oPart(api, handle, CURLUPART_SCHEME, found.sScheme) && oPart(api, handle, CURLUPART_HOST, found.sHost) &&
       oPart(api, handle, CURLUPART_USER, found.sUser) && oPart(api, handle, CURLUPART_PASSWORD, found.sPassword) &&
       oPart(api, handle, CURLUPART_PATH, found.sPath) && oPart(api, handle, CURLUPART_QUERY, query) &&
       oPart(api, handle, CURLUPART_FRAGMENT, fragment) && oPart(api, handle, CURLUPART_PORT, port);
  // Reached after a failed part too, since the chain above only clears ok and does not return.
  api.url_cleanup(handle);
  if (!ok) return false;
  for (char& c : found.sScheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (!query.empty() || url.find('?') != std::string::npos) found.sExtra = "?" + query;
  if (!fragment.empty()) found.sExtra += "#" + fragment;
  // Without a port in the URL, https gets 443 and any other scheme 80.
  found.uPort = port.empty() ? (found.sScheme == "https" ? 443u : 80u) : static_cast<unsigned>(std::atoi(port.c_str()));
  parts = std::move(found);
  return true;
}

bool oHttpCrackUrl(const std::string& url, SHttpUrlParts& parts) {
  // c_str() shows libcurl the text only up to the first zero byte, so the rest would be dropped
  // unnoticed.
  if (url.find('\0') != std::string::npos) return false;
  SHttpUrlParts found;
  if (!oSplitPlainUrl(url, found) && !oCurlSplitUrl(url, found)) return false;
  if (found.sScheme != "http" && found.sScheme != "https") return false;
  for (const std::string* part : {&found.sScheme, &found.sHost, &found.sUser, &found.sPassword, &found.sPath})
    if (part->size() > 255) return false;
  if (found.sExtra.size() > 1023 || found.sHost.empty()) return false;
  parts = std::move(found);
  return true;
}
