// The lines of the print index and the page frame shared by the index and
// its placeholder pages.
#include <cstdio>

#include "fundel/convert.h"
#include "fundel/messages.h"
#include "fundel/special_chars.h"
#include "pressel/creation.h"
#include "pressel/data_set.h"
#include "pressel/messages.h"
#include "pressel/mod.h"
#include "pressel/run.h"
#include "pressel/toc_entry_toc.h"
#include "pressel/toc_file.h"
#include "win/utf8.h"

namespace pressel_print_index {
// The message text as 8-bit text ("?" for characters above U+00FF).
std::string sMsg(eLanguage language, DWORD id) { return sToString(sGetErrorTextW(language, id)); }
// Data text escaped for the page: markup characters and everything from 128 up.
std::string sEsc(const std::wstring& text) { return sToString(sReplaceCharForXML(text, true, true)); }

// Writes the bytes to the 8-bit path; false when it cannot be created or written.
bool oWriteBytes(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(sUtf16ToUtf8(sToWString(path)).c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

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
  msText = sUnavailText(language, sReplaceCharForXML(dmc, true, true), 36235);
}

void SVZEntry::SetSubTocNotInPub(eLanguage language, const std::wstring& tocCode) {
  moNoLink = true;
  moMarkup = true;
  msText = sUnavailText(language, sReplaceCharForXML(tocCode, true, true), 36329);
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

bool CPubDataSet::WriteIVZEntries(std::size_t first, std::size_t end, const autovector<SVZEntry*>& entries,
                                  std::FILE* file) const {
  std::string out;
  out.reserve(1u << 17);
  bool written = true;
  auto flush = [&] {
    written = std::fwrite(out.data(), 1, out.size(), file) == out.size() && written;
    out.clear();
  };
  for (std::size_t i = first; i < end; ++i) {
    if (out.size() >= 65536u) flush();
    const SVZEntry& line = *entries[i];
    const bool link = line.mpCMod != nullptr && !line.mpCMod->oIsContainer() && !line.moNoLink;
    out += "<div class='ClsLvl" + std::to_string(line.muLevel) + (line.moChapter ? " ClsChapter'>" : "'>");
    if (!line.msIcon.empty())
      out += "<img src='" + line.msIcon + "' dummy='" + line.msIcon +
             "' class='ClsTocEntryIcon' width='12pt' height='12pt' />";
    if (link) out += "<filelink ref='" + sReplaceCharForXML(line.msFile, true, true) + "'>";
    if (!line.moBullet) out += sToString(line.msNumber);
    out += "&#xA0;&#xA0;";
    if (line.moBullet) out += "&#x2022;&#xA0;";
    out += line.moMarkup ? sToString(line.msText) : sToString(sReplaceCharForXML(line.msText, true, true));
    if (link) out += "</filelink>";
    out += "</div>\r\n";
  }
  flush();
  return written;
}

void CPubDataSet::WriteIVZ(const std::wstring& folder, autovector<SVZEntry*>& entries, bool write) {
  using pressel_print_index::sMsg;
  const std::string path = sToString(folder) + "/IVZ.xml";
  mvPdfIndexFiles.push_back(path);
  const CTOCFile* tocFile = gpCPubMain != nullptr ? gpCPubMain->pCGetToc() : nullptr;
  const CTocEntryTOC* root = tocFile != nullptr ? tocFile->pGetMainTocEntry() : nullptr;
  if (root == nullptr) return;
  DWORD mainCount = 0;
  root->BuildIVZ_PDF(write, folder, entries, mvPdfIndexFiles, &mainCount, 0);
  CheckPubDllStop();
  if (!write) return;
  const auto language = static_cast<eLanguage>(tocFile->rSGetLangUsed().uLang);
  bool indexWritten = false;
  if (std::FILE* file = std::fopen(sUtf16ToUtf8(sToWString(path)).c_str(), "wb")) {
    const std::string head = sGetIvzPageFrame(*root, language, tocFile->rSGetLangUsed().sLang, false) +
                             "<h1 class='ClsIVZ'>" + sMsg(language, 36096) + "</h1>\r\n";
    const std::size_t main = std::min<std::size_t>(mainCount, entries.size());
    indexWritten = std::fwrite(head.data(), 1, head.size(), file) == head.size();
    indexWritten = WriteIVZEntries(0, main, entries, file) && indexWritten;
    if (main != entries.size()) {
      const std::string appendix = "<div class='ClsLvlA'>" + sMsg(language, 36092) + " A</div>\r\n";
      indexWritten = std::fwrite(appendix.data(), 1, appendix.size(), file) == appendix.size() && indexWritten;
      indexWritten = WriteIVZEntries(main, entries.size(), entries, file) && indexWritten;
    }
    const std::string tail = "</body>\r\n</html>\r\n";
    indexWritten = std::fwrite(tail.data(), 1, tail.size(), file) == tail.size() && indexWritten;
    indexWritten = std::fclose(file) == 0 && indexWritten;
  }
  if (!indexWritten) rCGetMsgInst().Write(MSG_ERROR, 39018, sToWString(path));
  std::string list = indexWritten ? "IVZ.xml\r\n" : "";
  for (std::size_t i = 1; i < mvPdfIndexFiles.size(); ++i) list += mvPdfIndexFiles[i] + "\r\n";
  const std::string listPath = sToString(folder) + "/PDFFileList.txt";
  if (!pressel_print_index::oWriteBytes(listPath, list)) rCGetMsgInst().Write(MSG_ERROR, 39018, sToWString(listPath));
}

void CPubDataSet::CreateNum(const std::wstring& pdfFolder, bool createPdf) {
  rCGetMsgInst().Write(MSG_SUBSTEP, 36070);
  autovector<SVZEntry*> entries;
  WriteIVZ(pdfFolder, entries, createPdf);
  for (SVZEntry* line : entries)
    if (line->mpCMod != nullptr) line->mpCMod->CreateNum();
  CheckPubDllStop();
}
