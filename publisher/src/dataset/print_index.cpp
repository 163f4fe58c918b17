// The lines of the print index and the page frame shared by the index and
// its placeholder pages.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "dataset/data_set.h"
#include "library/message_ids.h"
#include "dataset/print_index.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/special_chars.h"
#include "helpers/output_helpers.h"
#include "module/mod.h"
#include "pressel/creation.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry_toc.h"
#include "toc/placeholder_pages.h"
#include "toc/toc_file.h"
#include "win/utf8.h"

namespace pressel_print_index {
// The message text as 8-bit text ("?" for characters above U+00FF).
std::string sMsg(eLanguage language, DWORD id) { return sToString(sGetErrorTextW(language, MsgId{id})); }
// Data text escaped for the page: markup characters and everything from 128 up.
std::string sEsc(const std::wstring& text) { return sToString(sReplaceCharForXML(text, true, true)); }

// Writes the bytes to the 8-bit path; false when it cannot be created or written.
bool oWriteBytes(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(sUtf16ToUtf8(sToWString(path)).c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, because buffered bytes may reach the disk only then and fail there.
  return std::fclose(file) == 0 && written;
}

// Opens a span and does not close it; each use has to add the closing tag itself.
const char kGreySpan[] = "<span style='font-size:7pt;font-weight:normal;color:#606060'>";
}  // namespace pressel_print_index

namespace pressel_print_index {
// The units below 128 written here; from the first unit above, the rest
// goes through sReplaceCharForXML.
template <class S>
void AppendEscapedT(std::string& out, S text) {
  const std::size_t at = out.size();
  // The buffer is grown once to the worst case and filled through a raw pointer, which saves a
  // capacity check per character. For "a<b" it grows by 18 bytes, of which 6 are used; the resize
  // at the end cuts off the rest.
  out.resize(at + 6 * text.size());  // "&quot;" is the longest replacement
  char* p = out.data() + at;
  // The parameter is a reference to an array of exactly seven characters, terminator included.
  // That is why the shorter entities are padded with zeros; the length passed says how many bytes
  // are really copied.
  auto put = [&p](const char (&entity)[7], std::size_t length) {
    std::memcpy(p, entity, length);
    p += length;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<typename S::value_type>>(text[i]));
    if (u >= 0x80u) {
      // The string is cut to what was written before anything is appended, otherwise the rest
      // would land behind the unused reserve. The pointer is not used after this, since appending
      // may move the buffer.
      out.resize(static_cast<std::size_t>(p - out.data()));
      const auto rest = sReplaceCharForXML(std::basic_string<typename S::value_type>(text.substr(i)), true, true);
      if constexpr (sizeof(typename S::value_type) == 1)
        out += rest;
      else
        ::AppendNarrow(out, rest);
      return;
    }
    switch (u) {
      case '"': put("&quot;", 6); break;
      case '&': put("&amp;\0", 5); break;
      case '\'': put("&apos;", 6); break;
      case '<': put("&lt;\0\0", 4); break;
      case '>': put("&gt;\0\0", 4); break;
      // Control characters below 0x20 become "?", except tab, line feed and carriage return, which
      // are kept as they are.
      default: *p++ = u >= 0x20u || u == 0x09u || u == 0x0Au || u == 0x0Du ? static_cast<char>(u) : '?';
    }
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}
void AppendEscaped(std::string& out, std::wstring_view text) { AppendEscapedT(out, text); }
void AppendEscaped(std::string& out, std::string_view text) { AppendEscapedT(out, text); }
}  // namespace pressel_print_index

// The subject goes into the markup unchanged, so callers have to escape it; the parameter is
// escaped here before it enters the message. The result contains tags, and a line that holds it
// must have moMarkup set.
std::wstring SVZEntry::sUnavailText(eLanguage language, const std::wstring& subject, DWORD messageId,
                                    const std::wstring& parameter) {
  const std::wstring_view head = L"<span class=\"ClsModuleUnavail\">";
  const std::wstring_view middle = L" <span class=\"ClsModuleUnavailMsg\">(";
  const std::wstring_view tail = L")</span></span>";
  const std::wstring message = sGetErrorTextW(language, MsgId{messageId}, sReplaceCharForXML(parameter, true, false));
  std::wstring text;
  text.reserve(head.size() + subject.size() + middle.size() + message.size() + tail.size());
  text.append(head).append(subject).append(middle).append(message).append(tail);
  return text;
}

// Like the other setters below, this replaces the text and two flags and leaves level, number,
// module and file alone. moMarkup keeps WriteIVZEntries from escaping the tags of the text;
// moNoLink stops the link there and also keeps the line out of the list of effective modules.
void SVZEntry::SetWiring(eLanguage language, const std::wstring& title) {
  moNoLink = true;
  moMarkup = true;
  msText = sUnavailText(language, sReplaceCharForXML(title, true, false), pressel_msg::kWiring);
}

void SVZEntry::SetNotInPub(eLanguage language, const std::wstring& dmc) {
  moNoLink = true;
  moMarkup = true;
  msText = sUnavailText(language, sReplaceCharForXML(dmc, true, true), pressel_msg::kDataModuleNotPublication);
}

void SVZEntry::SetUnreadable(eLanguage language, const std::wstring& dmc) {
  moNoLink = true;
  moMarkup = true;
  msText = sUnavailText(language, sReplaceCharForXML(dmc, true, true), pressel_msg::kDataModuleCannotRead);
}

void SVZEntry::SetSubTocNotInPub(eLanguage language, const std::wstring& tocCode) {
  moNoLink = true;
  moMarkup = true;
  msText = sUnavailText(language, sReplaceCharForXML(tocCode, true, true), pressel_msg::kSubTOCNotPublication36329);
}

void SVZEntry::SetLeftOut(eLanguage language, const std::wstring& subject, DWORD messageId,
                          const std::wstring& parameter) {
  moNoLink = true;
  moMarkup = true;
  msText = sUnavailText(language, sReplaceCharForXML(subject, true, true), messageId, parameter);
}

// Resets every field so that one entry can be filled again for the next line without taking over a
// flag or an icon from the last.
void SVZEntry::Clear() {
  muLevel = 0;
  msNumber.clear();
  msText.clear();
  mpCMod = nullptr;
  msFile.clear();
  msIcon.clear();
  moNoLink = moBullet = moChapter = moMarkup = false;
}

template <class C>
std::basic_string_view<C> CIvzLines::STextBlocks<C>::svKeep(std::basic_string_view<C> text) {
  // The block size is fixed in bytes, so the number of characters depends on the type: 32768 for
  // char, 16384 for a two-byte wchar_t.
  constexpr std::size_t kBlock = 32768 / sizeof(C);
  if (text.empty()) return {};
  // A text that does not fit starts a new block, and the remainder of the old one is given up. A
  // text longer than a block gets one of exactly its own length, which leaves uFree at 0
  // afterwards.
  if (text.size() > uFree) {
    const std::size_t size = std::max(kBlock, text.size());
    // Growing vBlocks moves only the pointers to the blocks, never the characters, so views handed
    // out earlier stay valid.
    vBlocks.emplace_back(new C[size]);
    pNext = vBlocks.back().get();
    uFree = size;
  }
  C* at = pNext;
  std::copy(text.begin(), text.end(), at);
  pNext += text.size();
  uFree -= text.size();
  // The view has no terminator behind it; its characters must be used with their length, not as a
  // C string.
  return {at, text.size()};
}

void CIvzLines::Append(const SVZEntry& line) { Append(line, line.msText); }

// The text is passed apart from the line, and line.msText is not read here. The strings are copied
// into the text blocks, so the caller may clear or reuse its entry right after the call.
void CIvzLines::Append(const SVZEntry& line, std::wstring_view text) {
  // A new block of rows is needed only when the count reaches a multiple of kRowsPerBlock and no
  // block exists for it yet. Existing rows never move, so references to them survive further
  // appends.
  if (muCount % kRowsPerBlock == 0 && muCount / kRowsPerBlock == mvRows.size())
    mvRows.emplace_back(new SLine[kRowsPerBlock]);
  SLine& row = mvRows[muCount / kRowsPerBlock][muCount % kRowsPerBlock];
  row.muLevel = line.muLevel;
  row.msNumber = mWide.svKeep(line.msNumber);
  row.msText = mWide.svKeep(text);
  row.mpCMod = line.mpCMod;
  row.msFile = mNarrow.svKeep(line.msFile);
  row.msIcon = mNarrow.svKeep(line.msIcon);
  row.moNoLink = line.moNoLink;
  row.moBullet = line.moBullet;
  row.moChapter = line.moChapter;
  row.moMarkup = line.moMarkup;
  // The count goes up last: if keeping a text throws, the half-filled row is not part of the list
  // and the next call overwrites it.
  ++muCount;
}

// Releases the text blocks together with the rows, so every view and row reference taken from the
// list before is invalid afterwards.
void CIvzLines::Clear() {
  mvRows.clear();
  muCount = 0;
  mWide = {};
  mNarrow = {};
}

// Returns the page from the XML declaration to the end of the header and footer. Body and html
// remain open, and the caller has to write the content and close both.
std::string sGetIvzPageFrame(const CTocEntryTOC& root, eLanguage language, const std::wstring& languageCode,
                             bool placeholder, eLanguage tocLanguage) {
  using pressel_print_index::kGreySpan;
  using pressel_print_index::sMsg;
  std::string out = "<?xml version='1.0' encoding='iso-8859-1'?>\r\n<html>\r\n<head>\r\n";
  // A placeholder page does without the stylesheet and gets its font from the body tag instead.
  if (!placeholder) out += "<link rel='stylesheet' href='ivz.css'></link>\r\n";
  out += "</head>\r\n";
  out += placeholder ? "<body style='font-family:helvetica'>\r\n" : "<body>\r\n";
  out += "<headfoot>\r\n<header underline='2'>\r\n";
  // The title is printed only behind the model code; without a model code the whole header line is
  // missing, even when there is a title.
  if (!root.rsGetModelic().empty()) {
    out += "<line><cell pos='left' id='DocTitle'><span style='font-size:7pt;font-weight:bold'>" +
           pressel_print_index::sEsc(root.rsGetModelic()) + "</span>";
    if (!root.rsGetTitle().empty())
      out += ": <span style = 'font-size:7pt;font-weight:normal'>" +
             pressel_print_index::sEsc(root.rsGetTitle()) + "</span>";
    out += "</cell></line>\r\n";
  }
  // The print date in the form of the publication's language and country;
  // the run's language without one.
  const std::wstring dateLanguage = root.sGetTxtLanguage() == L"xx" ? languageCode : root.sGetTxtLanguage();
  const std::string security = sToString(sGetSecClassText(root.rsGetSecurity(), tocLanguage));
  if (!security.empty())
    out += "<line><cell pos='right'><span style='font-size:7pt;font-weight:bold'>" + security +
           "</span></cell></line>\r\n";
  out += "</header>\r\n<footer overline='1'>\r\n";
  out += "<line><cell pos='left'>" + std::string(kGreySpan) + pressel_print_index::sEsc(root.rsGetCode()) + "</span></cell>\r\n";
  out += "<cell pos='right'><span style = 'font-size:7pt;font-weight:normal;color:#606060'>" + sMsg(language, pressel_msg::kPrintDate) +
         ": </span>" + kGreySpan + "<printdate title='' lang='" + pressel_print_index::sEsc(dateLanguage) +
         "' /></span></cell></line>\r\n";
  // The cell names the issue the pages show, on the front matter as on a placeholder.
  out += "<line><cell pos='left'>";
  out += std::string(kGreySpan) + sMsg(language, pressel_msg::kIssue) + ": </span>";
  out += std::string(kGreySpan) + "issno: </span>" + kGreySpan + sToString(root.sGetTxtIssNo()) + "</span>";
  const std::wstring issDate = root.sGetIssDate();
  if (!issDate.empty()) out += std::string(kGreySpan) + " | issdate: " + sToString(issDate) + "</span>";
  out += "</cell>\r\n";
  out += "<cell pos='right'><span style = 'font-size:7pt;font-weight:bold;color:#606060'>" + sMsg(language, pressel_msg::kPage) +
         "&#160;<pagenum />&#160;" + sMsg(language, pressel_msg::kEmptyText) + "&#160;<pagecount /></span></cell></line>\r\n";
  out += "<line><cell pos='center'>" + std::string(kGreySpan) + " &#8211; " + sMsg(language, pressel_msg::kDocumentNotUpdated) +
         " &#8211; </span></cell></line>\r\n";
  out += "</footer>\r\n</headfoot>\r\n";
  return out;
}

bool CPubDataSet::WriteIVZEntries(std::size_t first, std::size_t end, const CIvzLines& entries,
                                  std::FILE* file) const {
  std::string out;
  out.reserve(1u << 17);
  bool written = true;
  // The write stands before "&& written", so it is carried out even after an earlier failure,
  // while one failure keeps the result false to the end.
  auto flush = [&] {
    written = std::fwrite(out.data(), 1, out.size(), file) == out.size() && written;
    out.clear();
  };
  for (std::size_t i = first; i < end; ++i) {
    // Output is collected and written in pieces of at least 65536 bytes. The 131072 bytes reserved
    // leave room for the line that crosses this limit, so the buffer seldom has to grow.
    if (out.size() >= 65536u) flush();
    const CIvzLines::SLine& line = entries[i];
    // A line is linked only if it has a module that is no container and the line is not marked as
    // without link. The same value opens and closes the filelink, which keeps the tags balanced.
    const bool link = line.mpCMod != nullptr && !line.mpCMod->oIsContainer() && !line.moNoLink;
    // A 32-bit level has at most ten digits, so to_chars cannot run out of room and its error code
    // needs no test.
    char level[16];
    const auto digits = std::to_chars(level, level + sizeof level, line.muLevel);
    out += "<div class='ClsLvl";
    out.append(level, digits.ptr);
    out += line.moChapter ? " ClsChapter'>" : "'>";
    if (!line.msIcon.empty()) {
      out += "<img src='";
      out += line.msIcon;
      out += "' dummy='";
      out += line.msIcon;
      out += "' class='ClsTocEntryIcon' width='12pt' height='12pt' />";
    }
    if (link) {
      out += "<filelink ref='";
      pressel_print_index::AppendEscaped(out, line.msFile);
      out += "' pagenum='right'>";
    }
    if (!line.moBullet) ::AppendLatin1Refs(out, line.msNumber);
    out += line.moBullet ? "&#xA0;&#xA0;&#x2022;&#xA0;" : "&#xA0;&#xA0;";
    // Markup lines already contain tags and entities; escaping them again would print the tags as
    // text. Plain lines are escaped here.
    if (line.moMarkup)
      ::AppendLatin1Refs(out, line.msText);
    else
      pressel_print_index::AppendEscaped(out, line.msText);
    if (link) out += "</filelink>";
    out += "</div>\r\n";
  }
  flush();
  return written;
}

void CPubDataSet::WriteIVZ(const std::wstring& folder, CIvzLines& entries, bool write) {
  using pressel_print_index::sMsg;
  const std::string path = sToString(folder) + "/IVZ.xml";
  // The index's own path has to be the first element: the loop that writes the file list starts at
  // 1 and adds the index separately, depending on whether it was written.
  mvPdfIndexFiles.push_back(path);
  const CTOCFile* tocFile = mpRun != nullptr ? mpRun->pCGetToc() : nullptr;
  const CTocEntryTOC* root = tocFile != nullptr ? tocFile->pGetMainTocEntry() : nullptr;
  if (root == nullptr) return;
  DWORD mainCount = 0;
  // The placeholder pages are written beside the rest of the index when the
  // run has a core more, by one thread: the folder's lock lets one file be
  // made at a time, more threads would only wait for it.
  const DWORD cores = mpRun != nullptr ? mpRun->uGetUsedCores() : 1;
  pressel_toc::CPlaceholderPages pages(cores > 1 ? 1 : 0);
  {
    const pressel_toc::CPublishedPlaceholderPages::CGuard published(&pages);
    // Runs also when nothing is to be written, because CreateNum needs the lines it puts into
    // entries. It also adds the further page files to the list and sets the number of lines before
    // the appendix.
    root->BuildIVZ_PDF(write, folder, entries, mvPdfIndexFiles, &mainCount, 0);
  }
  CheckPubDllStop();
  if (!write) return;
  const auto language = static_cast<eLanguage>(tocFile->rSGetLangUsed().uLang);
  bool indexWritten = false;
  // If the file cannot be opened, indexWritten stays false and the error is reported further down;
  // the outline and the file list are still made.
  if (std::FILE* file = std::fopen(sUtf16ToUtf8(sToWString(path)).c_str(), "wb")) {
    const std::string head = sGetIvzPageFrame(*root, language, tocFile->rSGetLangUsed().sLang, false, language) +
                             sGetPrintTitlePage(*root, entries, *this, language) + "<h1 class='ClsIVZ'>" + sMsg(language, pressel_msg::kTableContent) +
                             "</h1>\r\n";
    const std::size_t main = std::min<std::size_t>(mainCount, entries.size());
    indexWritten = std::fwrite(head.data(), 1, head.size(), file) == head.size();
    indexWritten = WriteIVZEntries(0, main, entries, file) && indexWritten;
    if (main != entries.size()) {
      const std::string appendix = "<div class='ClsLvlA'>" + sMsg(language, pressel_msg::kAppendix) + " A</div>\r\n";
      indexWritten = std::fwrite(appendix.data(), 1, appendix.size(), file) == appendix.size() && indexWritten;
      indexWritten = WriteIVZEntries(main, entries.size(), entries, file) && indexWritten;
    }
    const std::string tail = sGetPrintEffectiveList(entries, language) + "</body>\r\n</html>\r\n";
    indexWritten = std::fwrite(tail.data(), 1, tail.size(), file) == tail.size() && indexWritten;
    // Closing comes before the test of the earlier result, so the file is closed in any case and a
    // failure at closing counts as a failed index.
    indexWritten = std::fclose(file) == 0 && indexWritten;
  }
  // The pages' failures before the index's own, as when each page was written in turn.
  pages.Finish();
  if (!indexWritten) rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, sToWString(path));
  MakePdfOutline(entries, std::min<std::size_t>(mainCount, entries.size()), language);
  // An index that was not written completely is left out of the list, while the other page files
  // are still named in it.
  std::string list = indexWritten ? "IVZ.xml\r\n" : "";
  for (std::size_t i = 1; i < mvPdfIndexFiles.size(); ++i) list += mvPdfIndexFiles[i] + "\r\n";
  const std::string listPath = sToString(folder) + "/PDFFileList.txt";
  if (!pressel_print_index::oWriteBytes(listPath, list)) rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, sToWString(listPath));
}

void CPubDataSet::CreateNum(const std::wstring& pdfFolder, bool createPdf) {
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kAssignNumbering);
  CIvzLines entries;
  // The lines are collected first, with or without a PDF, and only then are the modules numbered.
  WriteIVZ(pdfFolder, entries, createPdf);
  // Follows the order of the index. Lines without a module are skipped, and a module that stands
  // in several lines is called once for each of them.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (CMod* module = entries[i].mpCMod) module->CreateNum();
  CheckPubDllStop();
}
