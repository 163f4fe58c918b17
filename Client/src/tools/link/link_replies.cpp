/*
 * Builds the replies of the link server, from the XML of a message to the finished HTTP text. The
 * error functions append to a body that already holds the prolog and return the status they were
 * given, so a handler can answer and leave in one statement. Message numbers are first turned into
 * text in the user's language, and all message text is escaped here, so callers pass it unescaped.
 * sBuildLinkReply comes last, since it needs the length of the complete body.
 */
#include "quillon/tools/link_replies.h"

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/messages.h"
#include "fundel/special_chars.h"

const char* const gpcLinkXmlProlog =
    "<?xml version='1.0'?>\r\n<?xml-stylesheet type='text/xsl' href='/xsl/ZeranLink.xsl'?>\r\n";

namespace {

std::string sMessageText(DWORD messageId, const std::wstring& parameter) {
  return sToString(sGetErrorTextW(eGetUserLanguage(), MsgId{messageId}, parameter.empty() ? nullptr : parameter.c_str()));
}

}  // namespace

std::string sLinkXmlText(const std::string& text) { return sReplaceCharForXML(text, true, true); }

int iReplyError(std::string& body, const std::string& text, int status) {
  body += "<ZeranLink>\r\n" + sScriptElement() + "<Error>" + sLinkXmlText(text) + "</Error>\r\n</ZeranLink>";
  return status;
}

int iReplyErrorText(std::string& body, DWORD messageId, int status) {
  return iReplyError(body, sMessageText(messageId, {}), status);
}

int iReplyErrorTextParam(std::string& body, DWORD messageId, const std::string& parameter, int status) {
  return iReplyError(body, sMessageText(messageId, sToWString(parameter)), status);
}

std::string sOkElement(DWORD messageId) { return "<ok>" + sLinkXmlText(sMessageText(messageId, {})) + "</ok>"; }

std::string sScriptElement() {
  return "<script src=\"/assets/js/xslt-polyfill.bootstrap.js\" xmlns=\"http://www.w3.org/1999/xhtml\"/>\r\n";
}

// Expects the extension in lower case and without its dot; an unknown or empty one counts as plain
// text.
std::string sGetMimeType(const std::string& extension) {
  if (extension == "xsl") return "text/xsl";
  if (extension == "ico") return "image/x-icon";
  if (extension == "js") return "text/javascript";
  if (extension == "htm" || extension == "html") return "text/html";
  return "text/plain";
}

// Each line in extraHeaders must bring its own line end, because the empty line that closes the
// header follows directly. A HEAD reply states the length of the body but leaves the body out.
std::string sBuildLinkReply(int status, const std::string& contentType, const std::string& extraHeaders,
                            const std::string& body, bool head) {
  std::string reply = "HTTP/1.1 " + std::to_string(status) + "\r\nContent-Type: " + contentType +
                      "\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nAccess-Control-Allow-Origin: *\r\n" + extraHeaders + "\r\n";
  if (!head) reply += body;
  return reply;
}
