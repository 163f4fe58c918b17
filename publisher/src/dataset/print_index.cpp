// The lines of the print index and the page frame shared by the index and
// its placeholder pages.
#include "fundel/convert.h"
#include "fundel/messages.h"
#include "fundel/special_chars.h"
#include "pressel/creation.h"
#include "pressel/data_set.h"
#include "pressel/toc_entry_toc.h"

namespace pressel_print_index {
// The message text as 8-bit text ("?" for characters above U+00FF).
std::string sMsg(eLanguage language, DWORD id) { return sToString(sGetErrorTextW(language, id)); }
// Data text escaped for the page: markup characters and everything from 128 up.
std::string sEsc(const std::wstring& text) { return sToString(sReplaceCharForXML(text, true, true)); }

const char kGreySpan[] = "<span style='font-size:7pt;font-weight:normal;color:#606060'>";
}  // namespace pressel_print_index

std::wstring SVZEntry::sUnavailText(eLanguage language, const std::wstring& subject, DWORD messageId) {
  return L"<span class=\"ClsModuleUnavail\">" + subject + L" <span class=\"ClsModuleUnavailMsg\">(" +
         sGetErrorTextW(language, messageId) + L")</span></span>";
}

void SVZEntry::SetWiring(eLanguage language, const std::wstring& title) {
  moNoLink = true;
  moMarkup = true;
  msText = sUnavailText(language, sReplaceCharForXML(title, true, false), 36541);
}

void SVZEntry::SetNotInPub(eLanguage language, const std::wstring& dmc) {
  moNoLink = true;
  moMarkup = true;
  msText = sUnavailText(language, dmc, 36235);
}

void SVZEntry::SetSubTocNotInPub(eLanguage language, const std::wstring& tocCode) {
  moNoLink = true;
  moMarkup = true;
  msText = sUnavailText(language, tocCode, 36329);
}

std::string sGetIvzPageFrame(const CTocEntryTOC& root, eLanguage language, const std::wstring& languageCode,
                             bool placeholder) {
  using pressel_print_index::kGreySpan;
  using pressel_print_index::sMsg;
  std::string out = "<?xml version='1.0' encoding='iso-8859-1'?>\r\n<html>\r\n<head>\r\n";
  if (!placeholder) out += "<link rel='stylesheet' href='ivz.css'></link>\r\n";
  out += "</head>\r\n";
  out += placeholder ? "<body style='font-family:helvetica'>\r\n" : "<body>\r\n";
  out += "<headfoot>\r\n<header underline='2'>\r\n";
  if (!root.rsGetModelic().empty()) {
    out += "<line><cell pos='left' id='DocTitle'><span style='font-size:7pt;font-weight:bold'>" +
           pressel_print_index::sEsc(root.rsGetModelic()) + "</span>";
    if (!root.rsGetTitle().empty())
      out += ": <span style = 'font-size:7pt;font-weight:normal'>" +
             pressel_print_index::sEsc(root.rsGetTitle()) + "</span>";
    out += "</cell></line>\r\n";
  }
  const std::string security = sToString(sGetSecClassText(root.rsGetSecurity()));
  if (!security.empty())
    out += "<line><cell pos='right'><span style='font-size:7pt;font-weight:bold'>" + security +
           "</span></cell></line>\r\n";
  out += "</header>\r\n<footer overline='1'>\r\n";
  out += "<line><cell pos='left'>" + std::string(kGreySpan) + pressel_print_index::sEsc(root.rsGetCode()) + "</span></cell>\r\n";
  out += "<cell pos='right'><span style = 'font-size:7pt;font-weight:normal;color:#606060'>" + sMsg(language, 36383) +
         ": </span>" + kGreySpan + "<printdate title='' lang='" + sToString(languageCode) +
         "' /></span></cell></line>\r\n";
  out += "<line><cell pos='left'>";
  if (placeholder)
    out += std::string(kGreySpan) + sMsg(language, 36823) + ": </span>";
  else
    out += std::string(kGreySpan) + sMsg(language, 36237) + " </span>";
  out += std::string(kGreySpan) + "issno: </span>" + kGreySpan + sToString(root.sGetTxtIssNo()) + "</span>";
  const std::wstring issDate = root.sGetIssDate();
  if (!issDate.empty()) out += std::string(kGreySpan) + " | issdate: " + sToString(issDate) + "</span>";
  out += "</cell>\r\n";
  out += "<cell pos='right'><span style = 'font-size:7pt;font-weight:bold;color:#606060'>" + sMsg(language, 36095) +
         "&#160;<pagenum />&#160;" + sMsg(language, 36094) + "&#160;<pagecount /></span></cell></line>\r\n";
  out += "<line><cell pos='center'>" + std::string(kGreySpan) + " &#8211; " + sMsg(language, 36324) +
         " &#8211; </span></cell></line>\r\n";
  out += "</footer>\r\n</headfoot>\r\n";
  return out;
}
