// Links to a document or graphic on the clipboard: the URL of the local link
// server with the file's encoded identity and a readable tail, and the HTML
// anchor that shows it.
#pragma once

#include <cstdint>
#include <string>

#include "win/types.h"

class CDocum;
class CWnd;

// Six upper-case hexadecimal digits, red, green, blue (red in the lowest byte).
std::string sColorToHex(COLORREF color);
// A wide text as one 8-bit URI path part: characters above 255 become "?",
// the text is URI-encoded, "'", "\"", "<", ">", "&", "/" and "\\" are
// percent-encoded too (and the dots of a part "." or ".."), and every blank
// left becomes "+".
std::string sEncodeLinkPart(const std::wstring& text);
// The encoded identity "<type>|<language short name>|<original id>".
std::string sZeranLinkId(const CDocum& row);

struct SZeranLink {
  std::string msUrl;
  std::string msAnchor;
};
// The URL "http://localhost:<port>/ZERAN-Link/<id>" with its tail
// "/-/<project>/<file>" (parts without a name left out, no tail without
// names) and the anchor that shows the project and file name.
SZeranLink ZeranLinkFor(const CDocum& row, const std::wstring& projectName, std::uint16_t port);

// Puts the link of the row on the clipboard (the URL as text and the anchor
// as HTML) and confirms with a balloon on the window; a clipboard that
// cannot be written gives error 50923 and no balloon (false).
bool oCopyZeranLink(const CDocum& row, const std::wstring& projectName, std::uint16_t port, CWnd* window);
