// The publication-module and IO TOC reader: loading, content walk, module
// references, sub-TOCs and the single-entry correction.
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "fundel/s1000d_codes.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "pressel/messages.h"
#include "pressel/settings.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_context.h"
#include "toc/toc_kept_document.h"
#include "xml/document.h"
#include "xml/schema.h"

namespace pressel_toc_reader {
// The prefixes the module schemas declare.
const wchar_t kSelectionNamespaces[] =
    L"xmlns:dc=\"http://www.purl.org/dc/elements/1.1/\" "
    L"xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
    L"xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    L"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// The schema of IO TOCs: below the run's schema folder with the mandator's
// suffix, else without it.
std::wstring sIoSchemaPath(const CPubMainBase* run) {
  // The variant with the suffix is returned only if it exists. The plain path is returned
  // untested, so the caller has to check it again.
  const std::wstring folder = pressel_toc::sRunSchemaFolder(run);
  const std::wstring withSuffix =
      pressel::sJoinPath(folder, L"S1000D_1-9" + pressel_toc::sRunSchemaSuffix(run) + L"/io.xsd");
  if (oFileExist(withSuffix)) return withSuffix;
  return pressel::sJoinPath(folder, L"S1000D_1-9/io.xsd");
}

// The country of a TOC's language, where the kind has one.
std::wstring sCountryOf(const CTocEntry* toc) {
  // PM TOCs are covered by the first cast, as they derive from the IO kind. Other kinds give an
  // empty country.
  if (const auto* io = dynamic_cast<const CTocEntryIO*>(toc)) return io->rsGetCountry();
  if (const auto* list = dynamic_cast<const CTocEntryList*>(toc)) return list->rsGetCountry();
  return std::wstring();
}

// Removes a leading "1." from the prefix number; true for the kinds that
// have a prefix number.
template <class TEntry>
void StripLeadingOne(TEntry* entry) {
  const std::wstring& preNum = entry->rsGetPreNum();
  // Both characters must match: "1.2." becomes "2.", "1." becomes empty, and "11." stays.
  if (preNum.compare(0, 2, L"1.") == 0) entry->SetPreNum(preNum.substr(2));
}

// A TOC document, unvalidated until its read sets its schemas.
CXmlDocument NewTocDocument() {
  CXmlDocument doc = pCXMLCreateInstanceW();
  doc.SetValidateOnParse(false);
  // Documents with a DOCTYPE must be accepted, hence the permission for DTDs.
  doc.SetProhibitDTD(false);
  doc.SetSelectionNamespaces(kSelectionNamespaces);
  return doc;
}

// Looks at direct children only; a match deeper down does not count.
bool oHasChildNamed(const CXmlNode& node, const std::wstring& name) {
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement && pressel_toc::oIsNamed(child, name)) return true;
  return false;
}

// The casts rely on the type value matching the object's class. False means a kind without prefix
// number, which CorrectPreNum then passes over.
bool oStripLeadingOne(CTocEntry* entry) {
  switch (entry->eGetType()) {
    case CTocEntry::TE_CHAP:
      StripLeadingOne(static_cast<CTocEntryChap*>(entry));
      return true;
    case CTocEntry::TE_DM:
      StripLeadingOne(static_cast<CTocEntryDM*>(entry));
      return true;
    case CTocEntry::TE_EX:
      StripLeadingOne(static_cast<CTocEntryEx*>(entry));
      return true;
    case CTocEntry::TE_IO:
    case CTocEntry::TE_PM:
      StripLeadingOne(static_cast<CTocEntryTOC*>(entry));
      return true;
    default:
      return false;
  }
}

// The reason a candidate file does not fit the reference; empty when it fits.
std::wstring sCandidateMismatch(const CTocEntryIO& node, const CFileHead& file) {
  // A field left empty in the reference matches any file. The checks run in a fixed order and the
  // first mismatch is the one reported: with issue and language both wrong the text is "ISSNO
  // wrong".
  if (!node.rsGetIssNo().empty() && node.rsGetIssNo() != file.rsGetIssNo()) return L"ISSNO wrong";
  if (!node.rsGetInwork().empty() && node.rsGetInwork() != file.rsGetInWork()) return L"INWORK wrong";
  const std::wstring& type = node.rsGetIssType();
  // The issue type is compared without regard to case. A file that states no type still fits a
  // reference of type eIssNew, and in a QOR run the type is not compared.
  if (!type.empty() && !oCompEqualNoCase(type, file.rsGetIssType()) &&
      !(file.rsGetIssType().empty() && node.eGetIssType() == eIssNew) && !pressel_toc::oRunQOR(node.pCGetRun()))
    return L"ISSTYPE wrong";
  if (!node.rsGetLanguage().empty() && node.rsGetLanguage() != file.rsGetLangLang()) return L"LANGUAGE wrong";
  if (!node.rsGetCountry().empty() && node.rsGetCountry() != file.rsGetLangCountry()) return L"COUNTRY wrong";
  return std::wstring();
}
}  // namespace pressel_toc_reader

bool CTocEntryIO::oRead(bool bSub, bool bHeadOnly, const CFileHead* head) {
  // The IO and PM kinds share oReadIntern and differ in the name of the root element and in where
  // the schemas come from.
  return oReadIntern(pressel_toc::rsName(pressel_toc::kNmIo, head), bSub, bHeadOnly, false, head);
}

bool CTocEntryPM::oRead(bool bSub, bool bHeadOnly, const CFileHead* head) {
  return oReadIntern(pressel_toc::rsName(pressel_toc::kNmPm, head), bSub, bHeadOnly, true, head);
}

bool CTocEntryIO::oParse(const CXmlNode& element, DWORD level, const CFileHead* head) {
  return oParseSub(element, level, 1, std::wstring(), head);
}

bool CTocEntryPM::oParse(const CXmlNode& element, DWORD level, const CFileHead* head) {
  return oParseSub(element, level, 1, std::wstring(), head);
}

// Makes the empty holder that asks for the document to be kept. The next head read fills it and
// the content read after it uses it up; without this call both reads load the file for themselves.
void CTocEntryIO::KeepDocumentForContent() { mpKept = std::make_shared<pressel_toc::SKeptDocument>(); }

// Turns validation on only once a schema has been found. An IO TOC uses the run's schema file and
// warns when it is missing; a PM takes the schemas of its file head and stays unvalidated, without
// a message here, when it has none.
void CTocEntryIO::SetUpContentValidation(CXmlDocument& doc, bool bPM, const CFileHead* head) const {
  if (!bPM) {
    const std::wstring schema = pressel_toc_reader::sIoSchemaPath(pCGetRun());
    if (oFileExist(schema)) {
      CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
      schemas.add(L"", schema);
      doc.SetSchemas(schemas);
      doc.SetValidateOnParse(true);
    } else {
      rCGetMsgInst().Write(MSG_WARN, fundel_msg::kFileNotFound, schema);
    }
  } else if (head != nullptr) {
    const CXmlSchemaCollection schemas = head->pGetXmlDomSchema(true);
    if (schemas) {
      doc.SetSchemas(schemas);
      doc.SetValidateOnParse(true);
    }
  }
}

CXmlNode CTocEntryIO::pCLoadRoot(CXmlDocument& doc, const std::wstring& rootName, bool bHeadOnly, bool bPM,
                                 const CFileHead* head) {
  const std::wstring file = sGetFullName();
  // Moving the holder out means a kept document serves one read at most. A head read puts it back
  // after filling it, a content read does not.
  const std::shared_ptr<pressel_toc::SKeptDocument> kept = std::move(mpKept);
  if (!bHeadOnly) {
    if (kept && kept->content) {
      // The messages of the earlier schema lookup come out now, before any load failure, in the
      // place where SetUpContentValidation would have written them.
      kept->pLookupMessages->WriteOut();
      doc = kept->content;
      // A document loaded by the head read needs no second parse. If that load failed, the same
      // document with its schemas is loaded again below, so that the failure is raised here.
      if (kept->oLoaded) return pressel_toc::pCTocRoot(doc, rootName);
    } else {
      SetUpContentValidation(doc, bPM, head);
    }
    return pressel_toc::pCLoadTocRoot(doc, file, rootName);
  }
  if (kept) {
    // The content's document, set up and loaded now; a lookup that fails is
    // made again, with its messages, by the content's read.
    CXmlDocument content = pressel_toc_reader::NewTocDocument();
    auto held = std::make_unique<CMessage::CHeld>(rCGetMsgInst());
    try {
      // The hold covers the schema lookup alone, so its messages are collected in held while those
      // from the rest of the read go out directly.
      const CMessage::CHold hold(*held);
      SetUpContentValidation(content, bPM, head);
    } catch (...) {
      // Dropping the document leaves mpKept empty, and the content read then sets up its own from
      // the start.
      content = CXmlDocument();
    }
    if (content) {
      kept->content = content;
      kept->pLookupMessages = std::move(held);
      // The holder is stored even when this load fails, because its schemas and messages are still
      // wanted. The head is then read from the plain document, without validation.
      kept->oLoaded = content.load(file);
      mpKept = kept;
      if (kept->oLoaded) {
        doc = content;
        return pressel_toc::pCTocRoot(doc, rootName);
      }
    }
  }
  return pressel_toc::pCLoadTocRoot(doc, file, rootName);
}

bool CTocEntryIO::oReadIntern(const std::wstring& rootName, bool bSub, bool bHeadOnly, bool bPM,
                              const CFileHead* head) {
  using namespace pressel_toc;
  // For a TOC read on its own, entries already present mean that it was read before. A sub-TOC
  // read goes on regardless.
  if (!bSub && !mvTOC.empty()) return true;
  mpcFileHead = head;
  CMessage& hub = rCGetMsgInst();
  CXmlDocument doc = pressel_toc_reader::NewTocDocument();
  const std::wstring file = sGetFullName();
  const CXmlNode root = pCLoadRoot(doc, rootName, bHeadOnly, bPM, head);
  // The status has to be read first, as it supplies the language compared next and a title that
  // the KORLA data may replace.
  ParseStatus(root, head);
  // A sub-TOC in another language than its owner is reported and then takes over the owner's
  // language and country. Members of a TOC list are exempt and keep their own.
  if (bSub && mpCParent != nullptr && mpCParent->eGetType() != TE_LIST) {
    const auto* owner = dynamic_cast<const CTocEntryTOC*>(mpCRoot);
    if (owner != nullptr && sGetTxtLanguage() != owner->sGetTxtLanguage()) {
      hub.Write(MSG_WARN, pressel_msg::kIOCPMCLanguageDiffersFrom, msCode, sGetTxtLanguage(), owner->sGetTxtLanguage());
      mCPMStatus.SetLanguage(owner->rsGetLanguage(), pressel_toc_reader::sCountryOf(owner));
    }
  }
  if (oRunKORLA(pCGetRun())) {
    // Only the fields filled in the KORLA data replace the values read from the file.
    if (const STocMeta* meta = pCRunTocMeta(pCGetRun(), msFile)) {
      if (!meta->sTitle.empty()) msTitle = meta->sTitle;
      if (!meta->sMaterialNo.empty()) msTMmaterialNo = meta->sMaterialNo;
      if (!meta->sTechRegCode.empty()) msTMtrCode = meta->sTechRegCode;
    }
  }
  // A head read ends before the content element is looked for, so a file without one passes here
  // and fails at the content read.
  if (bHeadOnly) return true;
  const std::wstring& contentName = rsName(kNmContent, head);
  CXmlNode content;
  for (CXmlNode child = root.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement && oIsNamed(child, contentName)) {
      content = child;
      break;
    }
  std::wstring preNum = msPreNum;
  // guNoLevel marks the content element itself, which is no entry and so adds no number to the
  // prefix. With an empty content node the call returns at once.
  ParseContent(this, content, guNoLevel, muChapNum, preNum, head);
  // Only a file read on its own must have content and can have its levels corrected; a sub-TOC may
  // be empty, which oParseSub reports as a warning.
  if (!bSub) {
    if (!content) throw CXmlError(E_POINTER, L"The TOC file has no content: " + file);
    const std::wstring& titleName = rsRel(kRelChapTitle, head);
    DWORD entries = 0;
    CXmlNode single;
    for (CXmlNode child = content.firstChild(); child; child = child.nextSibling())
      if (child.eType() == eXmlElement && child.sBaseName() != titleName) {
        ++entries;
        single = child;
      }
    // One titled entry: its title is the publication's, and its content the first level. An
    // untitled entry or a lone reference adds no level to take away.
    if (entries == 1 && pressel_toc_reader::oHasChildNamed(single, titleName)) CorrectPreNum(mvTOC, false);
  }
  return true;
}

// Walks the children of one entry. A title opens a chapter, and what follows becomes its children,
// numbered from 1. In entry 2 with prefix "1." the children get the prefix "1.2.", so the first is
// 1.2.1. Nested entries come back here through oParseContentRef.
void CTocEntryIO::ParseContent(CTocEntry* parent, const CXmlNode& node, DWORD level, DWORD chapNum,
                               std::wstring& preNum, const CFileHead* head) {
  using namespace pressel_toc;
  if (!node) return;
  const std::wstring& titleName = rsRel(kRelChapTitle, head);
  std::wstring localPreNum = preNum;
  bool titleSeen = false;
  DWORD counter = chapNum;
  CTocEntry* current = parent;
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement) continue;
    if (oIsNamed(child, titleName)) {
      auto* chapter = new CTocEntryChap(this, current, chapNum, localPreNum);
      mvTOC.push_back(chapter);
      chapter->oParse(child, level, head);
      // Starts again from the caller's prefix, so a second title in the same node does not add its
      // number to the one before.
      localPreNum = preNum;
      if (level != guNoLevel) localPreNum += std::to_wstring(chapNum) + L".";
      current = chapter;
      counter = 1;
      titleSeen = true;
    } else {
      // Before a title there is no chapter to belong to, so a reference moves up to the level of
      // the entry itself: at level 1 it gets level 0.
      const DWORD refLevel = !titleSeen && level != guNoLevel ? level - 1 : level;
      // The number advances only for an element that was taken up. Unknown elements and rejected
      // references leave no gap.
      if (oParseContentRef(current, child, refLevel, counter, localPreNum, head)) ++counter;
    }
  }
}

bool CTocEntryIO::oParseDMRef(CTocEntry* parent, const CXmlNode& element, DWORD level, DWORD chapNum,
                              const std::wstring& preNum, const CFileHead* head) {
  CMessage& hub = rCGetMsgInst();
  // Until it is put into mvTOC the entry belongs to this function, which is why each early way out
  // deletes it.
  auto* entry = new CTocEntryDM(this, parent);
  entry->SetPreNum(preNum);
  entry->SetChapNum(chapNum);
  try {
    entry->ParseREFDM(element, level, head);
  } catch (...) {
    delete entry;
    throw;
  }
  if (entry->rsGetDMC().empty()) {
    delete entry;
    hub.Write(MSG_ERROR, pressel_msg::kTOCEntryEmptyReference);
    return false;
  }
  if (const CFileList* list = pCGetFileList()) {
    // A business-rules module keeps its entry: the print edition shows it
    // as a module of a type that is not printed.
    const CFileHead* found = list->pCFindByDMC(entry->rsGetDMCode());
    // A code that leads to a file of another type is an error and drops the entry. A code without
    // a file keeps its entry, which then has no file name set.
    if (found != nullptr && found->eGetType() != CFileHead::FT_DM) {
      // Copied first, because the message needs the code after the entry is gone.
      const std::wstring dmc = entry->rsGetDMC();
      delete entry;
      hub.Write(MSG_ERROR, pressel_msg::kTOCEntryInvalidReference, msFile, dmc);
      return false;
    }
    if (found != nullptr) entry->SetFile(found->rsGetFileComplete());
  }
  mvTOC.push_back(entry);
  return true;
}

void CTocEntryIO::ParseSubToc(CTocEntryIO* sub, CTocEntry*, const CXmlNode& element, DWORD level, DWORD chapNum,
                              const std::wstring& preNum, const CFileHead* head) {
  // Added before it is parsed, so that a sub-TOC whose file cannot be found still has its place in
  // the list, with its error flags.
  mvTOC.push_back(sub);
  sub->oParseSub(element, level + 1, chapNum, preNum, head);
}

bool CTocEntryIO::oParseContentRef(CTocEntry* parent, const CXmlNode& element, DWORD level, DWORD chapNum,
                                   const std::wstring& preNum, const CFileHead* head) {
  using namespace pressel_toc;
  const std::wstring local = element.sBaseName();
  auto named = [&](eTocName id) { return oIsName(local, id, head); };
  // The result is passed on, so a rejected module reference uses up no number.
  if (named(kNmDmRef)) return oParseDMRef(parent, element, level, chapNum, preNum, head);
  if (named(kNmRefIo)) {
    ParseSubToc(new CTocEntryIO(this, parent), parent, element, level, chapNum, preNum, head);
    return true;
  }
  if (named(kNmIoEntry)) {
    std::wstring copy = preNum;
    // A nested entry goes one level down and takes its number even when it turns out to hold
    // nothing.
    ParseContent(parent, element, level + 1, chapNum, copy, head);
    return true;
  }
  // Tells ParseContent that the element is no entry and must not be counted.
  return false;
}

bool CTocEntryPM::oParseContentRef(CTocEntry* parent, const CXmlNode& element, DWORD level, DWORD chapNum,
                                   const std::wstring& preNum, const CFileHead* head) {
  using namespace pressel_toc;
  const std::wstring local = element.sBaseName();
  auto named = [&](eTocName id) { return oIsName(local, id, head); };
  if (named(kNmDmRef)) return oParseDMRef(parent, element, level, chapNum, preNum, head);
  if (named(kNmRefExtp)) {
    auto* external = new CTocEntryEx(this, parent);
    external->SetPreNum(preNum);
    external->SetChapNum(chapNum);
    try {
      external->oParse(element, level, head);
    } catch (...) {
      delete external;
      throw;
    }
    // The list takes the entry that the call returns, which may be another one than external;
    // external is not to be used after this.
    mvTOC.push_back(pCReplaceByPDF(external, level));
    return true;
  }
  if (named(kNmRefPm)) {
    ParseSubToc(new CTocEntryPM(this, parent), parent, element, level, chapNum, preNum, head);
    return true;
  }
  if (named(kNmPmEntry)) {
    std::wstring copy = preNum;
    ParseContent(parent, element, level + 1, chapNum, copy, head);
    return true;
  }
  return false;
}

bool CTocEntryPM::oParseSub(const CXmlNode& element, DWORD level, DWORD chapNum, const std::wstring& preNum,
                            const CFileHead* head) {
  // Adds nothing of its own: a PM is resolved just like an IO TOC.
  return CTocEntryIO::oParseSub(element, level, chapNum, preNum, head);
}

// Places the sub-TOC, reads its code and address from the reference and, when references are
// followed, chooses the matching input file and reads it. False means that no file fits; the entry
// then stays in its parent's list, flagged as defective.
bool CTocEntryIO::oParseSub(const CXmlNode& element, DWORD level, DWORD chapNum, const std::wstring& preNum,
                            const CFileHead* head) {
  using namespace pressel_toc;
  CMessage& hub = rCGetMsgInst();
  muLevel = level;
  muChapNum = chapNum;
  msPreNum = preNum;
  // Cleared so that a failed lookup leaves an empty code and not an old one.
  msCode.clear();
  if (!oGetSubCFromNode(element, msCode))
    hub.Write(MSG_CRITICAL, pCSelect(element, rsName(kNmTpc, head)) ? pressel_msg::kSubTOCDescribedTagTPC : pressel_msg::kTOCPMIOFileContains);
  // Goes up through all enclosing TOCs, not just the nearest. If A names B and B names A again,
  // this is reported before A's file is looked up a second time.
  for (const CTocEntry* owner = mpCRoot; owner != nullptr; owner = owner->pCGetRoot()) {
    const DWORD type = owner->eGetType();
    if ((type == TE_IO || type == TE_PM) && static_cast<const CTocEntryTOC*>(owner)->rsGetCode() == msCode)
      hub.Write(MSG_CRITICAL, pressel_msg::kPMCIOCCodeRefersItself, msCode);
  }
  ParseAddres(element, CXmlNode(), msCode, head);
  // Without reference pursuit, and in a TOC list, the target file is not opened: the entry has
  // just what the reference says.
  if (oRunRefPursuit(pCGetRun()) && !oRunTocList(pCGetRun())) {
    const CFileList* list = pCGetFileList();
    const std::vector<CFileHead*>* candidates = list != nullptr ? list->pCFindPMC(msCode) : nullptr;
    if (candidates == nullptr || candidates->empty()) {
      hub.Write(MSG_ERROR, pressel_msg::kReferencedTOCDoesntExist, msCode);
      SetFlagDefect();
      SetFlagError();
      return false;
    }
    CFileHead* chosen = nullptr;
    // The first file that fits is taken. For those passed over before it the reason is written as
    // a warning, except with unit test flags set.
    for (CFileHead* candidate : *candidates) {
      const std::wstring reason = pressel_toc_reader::sCandidateMismatch(*this, *candidate);
      if (reason.empty()) {
        chosen = candidate;
        break;
      }
      if (uRunUnitTestFlags(pCGetRun()) == 0) hub.Write(MSG_WARN, pressel_msg::kCandidateMismatch, reason);
    }
    if (chosen == nullptr) {
      std::wstring text = msCode;
      // Adds the fields that were asked for to the code, skipping empty ones, so the message may
      // read "CODE_001_00_de".
      for (const std::wstring* value :
           {&rsGetIssNo(), &rsGetInwork(), &rsGetIssType(), &rsGetLanguage(), &rsGetCountry()})
        if (!value->empty()) text += L"_" + *value;
      hub.Write(MSG_ERROR, pressel_msg::kReferencedTOCDoesntExist, text);
      SetFlagDefect();
      SetFlagError();
      return false;
    }
    chosen->SetUsed(true);
    const std::wstring code = sFindReplConst(sFindReplConst(msCode, L"-", L""), L"_", L"");
    const std::wstring name = sToUpper(sFindReplConst(sFindReplConst(chosen->rsGetFile(), L"-", L""), L"_", L""));
    // Code and file name are compared without "-" and "_": "AB-12345" becomes "AB12345" and is
    // found in "PMC-AB-12345_001.XML". A mismatch sets the error flag, but the file is still read.
    if (name.find(code) == std::wstring::npos) {
      hub.Write(MSG_ERROR, pressel_msg::kPMCIOCCodeDoesNot, msCode, chosen->rsGetFile());
      SetFlagError();
    }
    // The file name must be set before the read, which loads what sGetFullName gives. The exist
    // flag is what makes the XML writer go into this sub-TOC.
    SetFile(chosen->rsGetFileComplete());
    SetFlagExist();
    oRead(true, false, chosen);
    if (mvTOC.empty()) hub.Write(MSG_WARN, pressel_msg::kReferencedTOCEmpty, msCode);
  }
  // Comes after the read, so the link title is the one from the target file when that was read. In
  // a KORLA run the next call may still work on it.
  msLinkTitle = msTitle;
  if (oRunKORLA(pCGetRun())) ParseKORLASubTocTitle(element, msCode, head);
  return true;
}

// Takes away the level of a single top entry. The leading "1." is removed at all depths, going
// into sub-TOCs, but levels change only in the list of the outermost call, since sub-TOCs count
// levels in their own lists.
void CTocEntryIO::CorrectPreNum(std::vector<CTocEntry*>& entries, bool bNested) {
  for (CTocEntry* entry : entries) {
    if (!pressel_toc_reader::oStripLeadingOne(entry)) continue;
    const DWORD type = entry->eGetType();
    if (type == TE_IO || type == TE_PM) {
      auto* sub = static_cast<CTocEntryIO*>(entry);
      sub->CorrectPreNum(sub->mvTOC, true);
    }
  }
  if (bNested) return;
  for (CTocEntry* entry : entries) {
    entry->SetLevel(entry->uGetLevel() - 1);
    // What has moved up to level 0 has lost the chapter above it and now hangs directly below this
    // TOC.
    if (entry->uGetLevel() == 0) entry->SetParent(this);
  }
}
