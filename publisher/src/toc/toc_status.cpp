// Identification and status of publication modules and IO TOCs, and the
// addresses their sub-TOC references state.
#include "fundel/s1000d_codes.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_context.h"
#include "toc/toc_file.h"

namespace pressel_toc_status {
void Assign(std::wstring& field, const std::wstring& value, const std::wstring& code, const wchar_t* label) {
  AssignWarnIfDiffers(field, value, pressel_msg::kReferenceReferenceDiffersFromFile, code, label);
}

// A title as the address or reference gives it, white space shrunk.
std::wstring sTitle(const CXmlNode& element, const std::wstring& path) {
  std::wstring title = pressel_toc::sSelectText(element, path);
  ShrinkWhitespaces(title);
  return title;
}
}  // namespace pressel_toc_status

void CTocEntryIO::ParseStatus(const CXmlNode& root, const CFileHead* head) {
  using namespace pressel_toc;
  if (!msIdStatus.empty()) return;
  const CXmlNode ident = pCSelect(root, rsName(kNmIdStatus, head));
  if (!ident) throw CXmlError(E_POINTER, L"The identification and status section is missing.");
  std::wstring found;
  ParseIdStatus(ident, found, head);
  CMessage& hub = rCGetMsgInst();
  if (msTitle.empty() || msTitle == L" ") {
    hub.Write(MSG_ERROR, pressel_msg::kTOCWithoutTitle, found);
    SetFlagError();
    msTitle = sText(msLanguage == L"de" ? eLangGerman : eLangEnglish, pressel_msg::kPublicationWithoutTitle, found);
  }
  if (mpCRoot == nullptr || (mpCParent != nullptr && mpCParent->eGetType() == TE_LIST)) {
    msCode = found;
  } else if (msCode != found) {
    hub.Write(MSG_ERROR, pressel_msg::kStatusEntriesMainSubToc, msCode, found);
    SetFlagError();
  }
  msIdStatus = sShrinkWhitespaces(ident.sXml());
}

void CTocEntryIO::ParseIdStatusOf(const CXmlNode& ident, std::wstring& code, const CFileHead* head, bool bPM) {
  using namespace pressel_toc;
  const CXmlNode address = pCSelect(ident, rsRel(bPM ? kRelPmAddress : kRelIoAddress, head));
  const CXmlNode status = pCSelect(ident, rsRel(bPM ? kRelPmStatus : kRelIoStatus, head));
  code.clear();
  if (!address || !oGetSubCFromNode(address, code)) rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kTOCPMIOFileContains);
  ParseAddres(address, status, code, head);
}

void CTocEntryIO::ParseIdStatus(const CXmlNode& ident, std::wstring& code, const CFileHead* head) {
  ParseIdStatusOf(ident, code, head, false);
}

void CTocEntryPM::ParseIdStatus(const CXmlNode& ident, std::wstring& code, const CFileHead* head) {
  ParseIdStatusOf(ident, code, head, true);
}

void CTocEntryIO::ParseAddres(const CXmlNode& address, const CXmlNode& status, const std::wstring& code,
                              const CFileHead* head) {
  using namespace pressel_toc;
  using pressel_toc_status::Assign;
  Assign(msTitle, pressel_toc_status::sTitle(address, rsRel(kRelIoTitle, head)), code, L"TITLE");
  Assign(msModelic, sSelectText(address, rsRel(kRelIoModelic, head)), code, L"MODELIC");
  Assign(msIssuer, sSelectText(address, rsRel(kRelIoOrig, head)), code, L"ORIG");
  Assign(msNumber, sSelectText(address, rsRel(kRelIoSeqnum, head)), code, L"SEQNUM");
  mCPMStatus.ParseIssueInfo(address, status, code, head);
  mCPMStatus.oParseLanguageText(address, head);
}

void CTocEntryPM::ParseAddres(const CXmlNode& address, const CXmlNode& status, const std::wstring& code,
                              const CFileHead* head) {
  using namespace pressel_toc;
  using pressel_toc_status::Assign;
  Assign(msTitle, pressel_toc_status::sTitle(address, rsRel(kRelPmTitle, head)), code, L"PMTITLE");
  if (msTitle.empty() && CTag::uGetSchemaMajor(head) > 3)
    msTitle = sSelectText(address, rsRel(kRelShortPmTitle, head));
  Assign(msModelic, sSelectText(address, rsRel(kRelPmModelic, head)), code, L"MODELIC");
  Assign(msIssuer, sSelectText(address, rsRel(kRelPmIssuer, head)), code, L"PMISSUER");
  Assign(msNumber, sSelectText(address, rsRel(kRelPmNumber, head)), code, L"PMNUMBER");
  Assign(msPMVolume, sSelectText(address, rsRel(kRelPmVolume, head)), code, L"PMVOLUME");
  mCPMStatus.ParseIssueInfo(address, status, code, head);
  if (!status) return;
  msEffect = sSelectText(status, rsRel(kRelEffect, head));
  msMediaType = sSelectText(status, rsRel(kRelMediaType, head));
  msMediaCode = sSelectText(status, rsRel(kRelMediaCode, head));
  msMediaLocation = sSelectText(status, rsRel(kRelMediaLocation, head));
}

void CTocEntryIO::ParseKORLASubTocTitleOf(const CXmlNode& reference, const std::wstring& code,
                                          const CFileHead* head, bool bPM) {
  using namespace pressel_toc;
  ParseKORLATitle(pCSelect(reference, rsRel(bPM ? kRelPmTitle : kRelIoTitle, head)), code);
}

void CTocEntryIO::ParseKORLASubTocTitle(const CXmlNode& reference, const std::wstring& code,
                                        const CFileHead* head) {
  ParseKORLASubTocTitleOf(reference, code, head, false);
}

void CTocEntryPM::ParseKORLASubTocTitle(const CXmlNode& reference, const std::wstring& code,
                                        const CFileHead* head) {
  ParseKORLASubTocTitleOf(reference, code, head, true);
}

void CTocEntryIO::ParseKORLATitle(const CXmlNode& title, const std::wstring& code) {
  using namespace pressel_toc;
  if (!title) return;
  msLinkTitle = title.sText();
  if (!msLinkTitle.empty()) return;
  rCGetMsgInst().Write(MSG_WARN, pressel_msg::kReferenceReferenceTitleEmptyDiffers, code, msTitle);
  msLinkTitle = oIsBlankElement(title) ? std::wstring(pcNoBreakSpace()) : sText(eTocFileLanguage(pCGetRun()), pressel_msg::kEmpty);
}
