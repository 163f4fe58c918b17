/*
 * Builds the feedback request and posts it, and also builds the mail link that serves as the
 * second route. oSendFeedback puts version, rating, encoded comment, time and nonce into one
 * document, sends that as the body and adds a salted hash of it to the address. Both routes take
 * their target from the one settings object behind rFeedbackSettings.
 */
#include "quillon/tools/feedback_request.h"

#include <sys/random.h>

#include <chrono>

#include "fundel/base64.h"
#include "fundel/convert.h"
#include "fundel/digests.h"
#include "fundel/encodings.h"
#include "fundel/http.h"
#include "fundel/paths.h"
#include "quillon/tools/build_version.h"

#ifndef ZERAN_FEEDBACK_ENDPOINT
// This default and the three below apply only where the build does not define the macro itself.
#define ZERAN_FEEDBACK_ENDPOINT "https://feedback.zeran.invalid/zeran/feedback"
#endif
#ifndef ZERAN_FEEDBACK_SALT
#define ZERAN_FEEDBACK_SALT "zeran-feedback-salt-0000000"
#endif
#ifndef ZERAN_SUPPORT_NAME
#define ZERAN_SUPPORT_NAME "ZERAN Support"
#endif
#ifndef ZERAN_SUPPORT_ADDRESS
#define ZERAN_SUPPORT_ADDRESS "support@zeran.invalid"
#endif

// Hands out a changeable reference to one object created at the first call, so a changed setting
// holds for all later requests and mail links.
SFeedbackSettings& rFeedbackSettings() {
  static SFeedbackSettings settings{ZERAN_FEEDBACK_ENDPOINT, ZERAN_FEEDBACK_SALT, ZERAN_SUPPORT_NAME,
                                    ZERAN_SUPPORT_ADDRESS};
  return settings;
}

// Escapes the text as for a JSON string before encoding it, and drops carriage returns: "a\r\nb"
// becomes a, backslash, n, b. The Base64 result has neither quotes nor backslashes and can go into
// the document as it is. An empty comment gives an empty string.
std::string sFeedbackCommentB64(const std::wstring& comment) {
  std::wstring escaped;
  for (wchar_t c : comment) {
    if (c == L'\\') escaped += L"\\\\";
    else if (c == L'"') escaped += L"\\\"";
    else if (c == L'\n') escaped += L"\\n";
    else if (c != L'\r') escaped += c;
  }
  if (escaped.empty()) return {};
  std::string bytes;
  oEncodeText(escaped, eEncodingUTF16LE, false, bytes);
  return sEncodeBase64(bytes);
}

// Each value is written as a quoted string, numbers too, as in "rating": "4". Values are not
// escaped here, so they must come without quotes and backslashes.
std::string sFeedbackDocument(const std::string& version, int rating, const std::wstring& comment,
                              std::int64_t timestamp, int nonce) {
  const std::pair<const char*, std::string> members[] = {
      {"appVersion", version},
      {"rating", std::to_string(rating)},
      {"commentB64", sFeedbackCommentB64(comment)},
      {"timestamp", std::to_string(timestamp)},
      {"nonce", std::to_string(nonce)},
  };
  std::string document = "{\r\n";
  for (const auto& [name, value] : members) {
    // The opening "{\r\n" is 3 characters long; anything longer means that a member precedes and a
    // comma is due.
    if (document.size() > 3) document += ",\r\n";
    document += std::string("\"") + name + "\": \"" + value + "\"";
  }
  return document + "\r\n}";
}

// The hash covers the exact text, line breaks included, so the document must be posted just as it
// was hashed.
std::string sFeedbackHash(const std::string& salt, const std::string& document) {
  return sCryptSHA256(salt + "\r\n\r\n" + document);
}

int iFeedbackNonce() {
  std::uint16_t value = 0;
  // A short read leaves the value as it is; the server only sees it once.
  if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) value = 0;
  // Keeps the lower 15 bits, which gives 0 to 32767.
  return value & 0x7FFF;
}

bool oSendFeedback(const std::string& version, int rating, const std::wstring& comment, DWORD& status) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  // Built once and used for both hash and body; a second call would bring another nonce and
  // perhaps another time.
  const std::string document = sFeedbackDocument(version, rating, comment, now, iFeedbackNonce());
  const SFeedbackSettings& settings = rFeedbackSettings();
  const std::string url = settings.msEndpoint + "?X-Integrity-Hash=" + sFeedbackHash(settings.msSalt, document);
  std::map<std::string, std::string> headers;
  status = 0;
  const eTearStat result = eTearPost(url.c_str(), status, document, nullptr, nullptr, 0, &headers, false, nullptr);
  // Only 200 counts as sent; a 204, for example, is reported as a failure with its status left for
  // the caller's message.
  return result == TearOk && status == 200;
}

namespace {

// Works on the output of sEncodeURI and replaces the spaces and line breaks still found in it. A
// carriage return and line feed are taken as one pair, hence the extra step of the index; a lone
// one passes unchanged.
std::string sMailPart(const std::wstring& text) {
  std::wstring encoded = sEncodeURI(text);
  std::wstring out;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == L' ') out += L"%20";
    else if (encoded[i] == L'\r' && i + 1 < encoded.size() && encoded[i + 1] == L'\n') out += L"%0D%0A", ++i;
    else out += encoded[i];
  }
  return sToString(out);
}

}  // namespace

std::string sFeedbackMailLink(const std::wstring& version, int rating, const std::wstring& comment, bool english) {
  const std::wstring subject = std::wstring(L"Veltrona\u00ae ZERAN - ") + (english ? L"User Feedback" : L"Nutzerfeedback");
  // A negative rating is raised to 0, as its conversion to an unsigned size would ask for a
  // gigantic string. A rating of 4 gives four stars and " (4/5)".
  std::wstring stars(static_cast<std::size_t>(std::max(rating, 0)), L'\u2B50');
  const std::wstring lines[] = {
      english ? L"Dear ZERAN Dev Team," : L"Liebes ZERAN-Entwicklerteam,",
      L"",
      english ? L"I would like to give my feedback on the software:" : L"Ich m\u00f6chte gerne mein Feedback zur Software geben:",
      L"",
      L"=== Version =======",
      version,
      L"",
      english ? L"=== Rating =======" : L"=== Bewertung =======",
      stars + L" (" + std::to_wstring(rating) + L"/5)",
      L"",
      english ? L"=== Comment =======" : L"=== Kommentar =======",
      comment.empty() ? L"---" : comment,
      L"",
      english ? L"Best regards" : L"Herzliche Gr\u00fc\u00dfe",
  };
  std::wstring body;
  // The separator depends on the body being empty, so the first line must have text. Then each
  // later line, even an empty one, gets its break.
  for (const std::wstring& line : lines) body += (body.empty() ? L"" : L"\r\n") + line;
  body += L"\r\n\r\n";
  const SFeedbackSettings& settings = rFeedbackSettings();
  return "mailto:" + settings.msSupportName + "%20%3C" + settings.msSupportAddress + "%3E?subject=" +
         sMailPart(subject) + "&body=" + sMailPart(body);
}

std::wstring sTrimAppVersion(std::wstring version) {
  while (version.ends_with(L".0")) version.erase(version.size() - 2);
  return version;
}

void sGetAppVersion(std::wstring& version) { version = sGetBuildVersion(); }
