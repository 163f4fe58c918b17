// The replies of the local link server: the XML documents (error and
// success pieces), the MIME types of served files and the reply bytes.
#pragma once

#include <string>

#include "win/types.h"

// Every XML reply body starts with this prolog (85 bytes).
extern const char* const gpcLinkXmlProlog;

// Appends the error document with the escaped text; returns the status.
int iReplyError(std::string& body, const std::string& text, int status);
// The same with the message's text in the user-interface language.
int iReplyErrorText(std::string& body, DWORD messageId, int status);
// ... with "%1" replaced by the parameter.
int iReplyErrorTextParam(std::string& body, DWORD messageId, const std::string& parameter, int status);

// "<ok>" + the escaped message text + "</ok>".
std::string sOkElement(DWORD messageId);
// The script line of every XML document (92 bytes with its line end).
std::string sScriptElement();
// The Content-Type of a lower-case file extension.
std::string sGetMimeType(const std::string& extension);
// A text for an XML element: the markup characters and every byte from 128 up escaped.
std::string sLinkXmlText(const std::string& text);

// The reply: status line, Content-Type, Content-Length, the open CORS line,
// the extra header lines, an empty line and the body (left out for HEAD).
std::string sBuildLinkReply(int status, const std::string& contentType, const std::string& extraHeaders,
                            const std::string& body, bool head);
