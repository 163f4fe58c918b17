// The link of a file on the clipboard and its confirmation.
#include "quillon/base/message_ids.h"
#include "quillon/list/commands/zeran_link.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include "quillon/list/list_panes.h"

#include <cstdio>

#include "fenestra/messages.h"
#include "fundel/cipher.h"
#include "fundel/clipboard.h"
#include "fundel/convert.h"
#include "fundel/messages.h"
#include "fundel/special_chars.h"
#include "quillon/operations/docum.h"

namespace {

constexpr COLORREF kLinkColor = RGB(0, 58, 115);
constexpr DWORD kClientIcon = 353, kBalloonIcon = 1037;
constexpr const wchar_t* kProductTitle = L"Veltrona\u00ae ZERAN";

// Characters above 255 become "?".
std::string sTo8Bit(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) out += static_cast<DWORD>(c) > 0xFF ? '?' : static_cast<char>(c);
  return out;
}

}  // namespace

std::string sColorToHex(COLORREF color) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
  return digits;
}

std::string sEncodeLinkPart(const std::wstring& text) {
  const std::string encoded = sEncodeURI(sTo8Bit(text));
  std::string out;
  out.reserve(encoded.size());
  for (char c : encoded) {
    switch (c) {
      case ' ': out += '+'; break;
      case '\'': out += "%27"; break;
      case '"': out += "%22"; break;
      case '<': out += "%3C"; break;
      case '>': out += "%3E"; break;
      case '&': out += "%26"; break;
      case '/': out += "%2F"; break;
      case '\\': out += "%5C"; break;
      default: out += c;
    }
  }
  // A part of dots alone would be a step of the path.
  if (out == "." || out == "..") out = out == "." ? "%2E" : "%2E%2E";
  return out;
}

std::string sZeranLinkId(const CDocum& row) {
  const int language = row.miLanguage >= 0 && row.miLanguage < 7 ? row.miLanguage : 0;
  return sEncodeText(std::string(row.moIsDocument ? "1" : "0") + "|" + gppcLangShortA[language] + "|" +
                     std::to_string(row.miOriginalID));
}

SZeranLink ZeranLinkFor(const CDocum& row, const std::wstring& projectName, std::uint16_t port) {
  SZeranLink link;
  link.msUrl = "http://localhost:" + std::to_string(port) + "/ZERAN-Link/" + sZeranLinkId(row);
  if (!projectName.empty() || !row.msFileName.empty()) {
    link.msUrl += "/-";
    if (!projectName.empty()) link.msUrl += "/" + sEncodeLinkPart(projectName);
    if (!row.msFileName.empty()) link.msUrl += "/" + sEncodeLinkPart(row.msFileName);
  }
  const std::wstring text = std::wstring(kProductTitle) + L" > " + projectName + L" > " + row.msFileName;
  link.msAnchor = "<a href='" + sReplaceCharForXML(link.msUrl, true, true) + "' style='color:#" +
                  sColorToHex(kLinkColor) + "' target='_blank'>" + sTo8Bit(sReplaceCharForXML(text, true, true)) +
                  "</a>";
  return link;
}

bool oCopyZeranLink(const CDocum& row, const std::wstring& projectName, std::uint16_t port, CWnd* window) {
  const SZeranLink link = ZeranLinkFor(row, projectName, port);
  if (!oClipboardCopyToHTML(link.msUrl, link.msAnchor)) {
    oErrorMsg(quillon_msg::kCouldNotCopyDataInto);
    return false;
  }
  const std::wstring text = L"ZERAN Link was generated for document \"" + row.msFileName + L"\"";
  const std::wstring tip = L"Project: " + projectName;
  // Without a notification area the status bar says it.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable())
    ShowBalloon(window, kClientIcon, kProductTitle, text.c_str(), tip.c_str(), 0, kBalloonIcon);
  else
    rGetListPanes().SetStatusBarText(text + L" (" + tip + L")");
  return true;
}
