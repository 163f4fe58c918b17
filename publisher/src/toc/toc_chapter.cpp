// Chapters, external publications and the PDF files that replace them.
#include "database/database.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "fundel/xml_dom.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "pressel/messages.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_context.h"
#include "toc/toc_pdf_files.h"

namespace pressel_toc_chapter {
// The replacement texts of an element without text.
struct SEmptyTexts {
  std::wstring sBlank;
  std::wstring sEmpty;
  bool oKORLA = false;  // a KORLA run: an element without text gives one of the texts
};

SEmptyTexts GetEmptyTexts(const CTocEntry& entry) {
  using namespace pressel_toc;
  SEmptyTexts texts;
  texts.sEmpty = sText(eMessageLanguage(), pressel_msg::kEmpty);
  texts.sBlank = texts.sEmpty;
  texts.oKORLA = oRunKORLA(entry.pCGetRun());
  if (!texts.oKORLA) return texts;
  texts.sBlank = pcNoBreakSpace();
  const CTocEntry* top = &entry;
  while (top->pCGetParent() != nullptr) top = top->pCGetParent();
  const auto* toc = dynamic_cast<const CTocEntryTOC*>(top);
  texts.sEmpty = sText(toc != nullptr && toc->rsGetLanguage() == L"de" ? eLangGerman : eLangEnglish, pressel_msg::kEmpty);
  return texts;
}

// The text of a code or title element: shrunk, or in the KORLA edition the
// blank or empty text for an element without text.
std::wstring sReadText(const CXmlNode& element, const SEmptyTexts& texts) {
  std::wstring text = element.sText();
  if (!texts.oKORLA || !text.empty()) {
    ShrinkWhitespaces(text);
    return text;
  }
  return pressel_toc::oIsBlankElement(element) ? texts.sBlank : texts.sEmpty;
}

// The first element that one of the alternatives ("a|b") names, as a child
// of the element or one level further down (4.x wraps them in an ident).
CXmlNode pCSelectAlternative(const CXmlNode& element, const std::wstring& names) {
  if (names.empty()) return pressel_toc::pCSelect(element, names);
  std::wstring path;
  std::size_t start = 0;
  while (start <= names.size()) {
    std::size_t bar = names.find(L'|', start);
    if (bar == std::wstring::npos) bar = names.size();
    const std::wstring name = names.substr(start, bar - start);
    if (!name.empty()) {
      if (!path.empty()) path += L'|';
      path += name + L"|*/" + name;
    }
    start = bar + 1;
  }
  return pressel_toc::pCSelect(element, path);
}

}  // namespace pressel_toc_chapter

bool CTocEntryChap::oParse(const CXmlNode& element, DWORD level, const CFileHead*) {
  muLevel = level;
  msTitle = element.sText();
  CorrectTextForDB(msTitle);
  return true;
}

bool CTocEntryEx::oParse(const CXmlNode& element, DWORD level, const CFileHead* head) {
  using namespace pressel_toc;
  using namespace pressel_toc_chapter;
  muLevel = level + 1;
  const SEmptyTexts texts = GetEmptyTexts(*this);
  msPubTitle.clear();
  const CXmlNode code = pCSelectAlternative(element, rsName(kNmPubCode, head));
  if (!code) {
    msPubCode = texts.sEmpty;
  } else {
    if (pCSelect(code, rsName(kNmPmc, head))) {
      msPubCode = sSelectText(code, rsRel(kRelPmModelic, head)) + L"-" + sSelectText(code, rsRel(kRelPmIssuer, head)) +
                  L"-" + sSelectText(code, rsRel(kRelPmNumber, head)) + L"-" +
                  sSelectText(code, rsRel(kRelPmVolume, head));
    } else {
      msPubCode = sReadText(code, texts);
    }
    const CXmlNode title = pCSelectAlternative(element, rsName(kNmPubTitle, head));
    if (title) msPubTitle = sReadText(title, texts);
  }
  msTitle = msPubTitle.empty() ? msPubCode : msPubTitle + L" (" + msPubCode + L")";
  return true;
}

CTocEntry* CTocEntryPM::pCReplaceByPDF(CTocEntryEx* external, DWORD level) {
  using namespace pressel_toc;
  const std::wstring& code = external->rsGetPubCode();
  if (!oEndsWith(code, L".pdf", false)) return external;
  const std::wstring folder = sRunPathInModule(pCGetRun());
  // The code is outside input: only a plain file name of the module folder.
  if (!pressel::oIsPlainFileName(code) || folder.empty() ||
      !oFileExist(pressel::sJoinPath(folder, code))) {
    rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileNotFound, code);
    return external;
  }
  auto* file = new CTocEntryFile(external->pCGetRoot(), external->pCGetParent());
  file->SetTitle(external->rsGetPubTitle());
  file->SetFile(code);
  file->SetLevel(level + 1);
  file->SetFlagExist();
  file->SetFlagPDF();
  DataSetAddFilePDF(pCGetRun(), pressel::sJoinPath(folder, code), file);
  delete external;
  return file;
}
