// The feedback request: the JSON document with the rating, the integrity
// hash in the query, the POST to the feedback server and the mail link that
// takes its place when sending fails.
#pragma once

#include <cstdint>
#include <string>

#include "win/types.h"

// Build settings (ZERAN_FEEDBACK_ENDPOINT, ZERAN_FEEDBACK_SALT,
// ZERAN_SUPPORT_NAME, ZERAN_SUPPORT_ADDRESS); tests replace the endpoint.
struct SFeedbackSettings {
  std::string msEndpoint;        // the URL, its path "/zeran/feedback"
  std::string msSalt;            // 27 printable characters the server knows too
  std::string msSupportName;     // the display name of the support address
  std::string msSupportAddress;  // its e-mail address
};
SFeedbackSettings& rFeedbackSettings();

// The comment as the document carries it: backslashes doubled, quotes
// escaped, CR dropped, LF as "\n", in UTF-16LE bytes, Base64; empty stays empty.
std::string sFeedbackCommentB64(const std::wstring& comment);
// The document: "{", the five members on lines of their own, "}" (CR LF).
std::string sFeedbackDocument(const std::string& version, int rating, const std::wstring& comment,
                              std::int64_t timestamp, int nonce);
// SHA-256 of the salt, CR LF CR LF and the document (upper-case hex).
std::string sFeedbackHash(const std::string& salt, const std::string& document);
// A random number from 0 to 32767 of the system's random source.
int iFeedbackNonce();

// Builds the document of now and posts it; true when the server answered
// 200. The status is the HTTP status, or the network error number.
bool oSendFeedback(const std::string& version, int rating, const std::wstring& comment, DWORD& status);

// The mailto link with subject and body (English, else German texts).
std::string sFeedbackMailLink(const std::wstring& version, int rating, const std::wstring& comment, bool english);

// The version without its trailing ".0" parts: 7.2.0.0 is 7.2, 7.0.0.0 is 7.
std::wstring sTrimAppVersion(std::wstring version);
// The version of the build (sGetBuildVersion).
void sGetAppVersion(std::wstring& version);
