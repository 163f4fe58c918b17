// The system's own TOC format: variables, the check of the TOC information,
// items (documents, chapters, appendices, index lists, title pages) and
// sub-TOCs read from files, expanded in place or described by variables.
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "fundel/xml_dom.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_context.h"
#include "toc/toc_pdf_files.h"
#include "toc/toc_zeran_xml.h"
#include "xml/document.h"

namespace pressel_toc_zeran {
CXmlNode pCChild(const CXmlNode& element, const wchar_t* name) {
  if (!element) return CXmlNode();
  for (CXmlNode child = element.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement && child.sNodeName() == name) return child;
  return CXmlNode();
}

std::wstring sChildText(const CXmlNode& element, const wchar_t* name) {
  const CXmlNode child = pCChild(element, name);
  return child ? child.sText() : std::wstring();
}

DWORD uItemType(const std::wstring& text) {
  if (text.empty()) return 0;
  unsigned long long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return 0;
    value = value * 10 + static_cast<unsigned long long>(c - L'0');
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  return static_cast<DWORD>(value);
}

bool oAllDigits(const std::wstring& text) {
  if (text.empty()) return false;
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return true;
}

std::vector<std::wstring> vSplit(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::wstring::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The QA bits of a value such as "1TT+2TO"; false for an unknown part.
bool oParseQA(const std::wstring& value, DWORD& qa) {
  qa = 0;
  bool ok = true;
  for (const std::wstring& part : vSplit(value, L'+')) {
    if (part == L"0") qa = 0;
    else if (part == L"1TT") qa += QA_FIRST_TABTOP;
    else if (part == L"1OO") qa += QA_FIRST_ONOBJECT;
    else if (part == L"1TO") qa += QA_FIRST_TTANDOO;
    else if (part == L"2TT") qa += QA_SECOND_TABTOP;
    else if (part == L"2OO") qa += QA_SECOND_ONOBJECT;
    else if (part == L"2TO") qa += QA_SECOND_TTANDOO;
    else ok = false;
  }
  return ok;
}

// An attachment that may be looked up in the input folder: relative, no "..".
bool oIsInsideFolder(const std::wstring& path) {
  if (path.empty() || path.front() == L'/' || path.front() == L'\\') return false;
  for (const std::wstring& part : vSplit(sFindReplConst(path, L"\\", L"/"), L'/'))
    if (part == L"..") return false;
  return true;
}

std::wstring sWithoutDashes(const std::wstring& text) { return sFindReplConst(sFindReplConst(text, L"-", L""), L"_", L""); }

// The ids of one check: from a file / for a described sub-TOC.
DWORD uId(bool fromFile, DWORD file, DWORD described) { return fromFile ? file : described; }
}  // namespace pressel_toc_zeran

bool CTocEntryZERAN::oRead(bool bSub, bool bHeadOnly, const CFileHead*) {
  return oReadIntern(pressel_toc_zeran::kRootName, bSub, 0, &muChapNum, bHeadOnly);
}

bool CTocEntryZERAN::oReadIntern(const std::wstring& rootName, bool bSub, DWORD level, DWORD* counter,
                                 bool bHeadOnly) {
  if (!bSub && !mvTOC.empty()) return true;
  CMessage& hub = rCGetMsgInst();
  CXmlDocument doc = pCXMLCreateInstanceW();
  doc.SetProhibitDTD(false);
  doc.SetValidateOnParse(false);
  const CXmlNode root = pressel_toc::pCLoadTocRoot(doc, sGetFullName(), rootName);
  msLanguage = root.sGetAttribute(L"language");
  const auto* owner = dynamic_cast<const CTocEntryTOC*>(mpCRoot);
  if (bSub && owner != nullptr && msLanguage != owner->rsGetLanguage()) {
    hub.Write(MSG_WARN, pressel_msg::kTOCFileLanguageDiffersFrom, msFile, msLanguage, owner->rsGetLanguage());
    msLanguage = owner->rsGetLanguage();
  }
  ParseTocVar(root, true);
  if (!bHeadOnly) {
    muChapNum = 1;
    const std::wstring preNum = msPreNum;
    ParseItems(this, root, level, counter, preNum);
  }
  return true;
}

void CTocEntryZERAN::ParseTocVar(const CXmlNode& element, bool fromFile) {
  using namespace pressel_toc_zeran;
  if (!mvTocVars.empty()) return;
  CMessage& hub = rCGetMsgInst();
  const bool fm = pCGetRun() != nullptr && pCGetRun()->oIsCreaFM();
  std::wstring qaValue;
  bool qaRead = false;
  for (CXmlNode child = element.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement || child.sNodeName() != L"TocVar") continue;
    const std::wstring name = child.sGetAttribute(L"Name");
    const std::wstring value = child.sGetAttribute(L"Value");
    if (fm) mvTocVars.emplace_back(name, value);
    if (oCompEqualNoCase(name, L"Title")) {
      msTitle = value;
      ShrinkWhitespaces(msTitle);
    } else if (oCompEqualNoCase(name, L"Modelic")) {
      msModelic = value;
    } else if (oCompEqualNoCase(name, L"Issuer")) {
      msIssuer = value;
    } else if (oCompEqualNoCase(name, L"Number")) {
      msNumber = value;
    } else if (oCompEqualNoCase(name, L"IssNo")) {
      const std::vector<std::wstring> parts = vSplit(value, L'-');
      msIssNo = parts[0];
      if (parts.size() == 2 && !parts[1].empty()) msInWork = parts[1];
    } else if (oCompEqualNoCase(name, L"Rfu")) {
      msRfu = value;
    } else if (oCompEqualNoCase(name, L"Remarks") || oCompEqualNoCase(name, L"Remark")) {
      msRemarks = value;
    } else if (oCompEqualNoCase(name, L"SecClass")) {
      msSecurity = value;
    } else if (oCompEqualNoCase(name, L"QA")) {
      qaValue = value;
      qaRead = true;
    }
  }
  if (msSecurity.empty()) msSecurity = gsSecurityDef;
  msCode = sToUpper(msModelic + L"-" + msIssuer + L"-" + msNumber);
  if (qaRead && !oParseQA(qaValue, muQA)) {
    if (fromFile)
      hub.Write(MSG_ERROR, pressel_msg::kTOCFileTOCVariableQA, msFile, qaValue);
    else
      hub.Write(MSG_ERROR, pressel_msg::kTOCCodeTOCVariableQA, msModelic + L"_" + msIssuer + L"_" + msNumber, qaValue);
  }
  for (const CTocEntry* entry = mpCRoot; entry != nullptr; entry = entry->pCGetRoot())
    if (entry->eGetType() == TE_ZERAN && static_cast<const CTocEntryTOC*>(entry)->rsGetCode() == msCode)
      hub.Write(MSG_CRITICAL, pressel_msg::kPMCIOCCodeRefersItself, msCode);

  const std::wstring name = fromFile ? msFile : msCode;
  bool incomplete = false;
  auto missing = [&](DWORD file, DWORD described) {
    hub.Write(MSG_ERROR, MsgId{uId(fromFile, file, described)}, name);
    incomplete = true;
  };
  if (msTitle.empty()) {
    missing(36292, 36310);
  } else if (msTitle.size() > 255) {
    hub.Write(MSG_WARN, MsgId{uId(fromFile, 36293, 36311)}, name);
    msTitle.resize(255);
  }
  if (msModelic.empty())
    missing(36294, 36312);
  else if (msModelic.size() < 2 || msModelic.size() > 14)
    hub.Write(MSG_ERROR, MsgId{uId(fromFile, 36295, 36313)}, name, msModelic);
  if (msIssuer.empty())
    missing(36296, 36314);
  else if (msIssuer.size() != 5)
    hub.Write(MSG_ERROR, MsgId{uId(fromFile, 36297, 36315)}, name, msIssuer);
  if (msNumber.empty())
    missing(36298, 36316);
  else if (!oAllDigits(msNumber) || msNumber.size() > 5)
    hub.Write(MSG_ERROR, MsgId{uId(fromFile, 36299, 36317)}, name, msNumber);
  if (msIssNo.empty()) {
    missing(36300, 36318);
  } else if (!oAllDigits(msIssNo) || msIssNo.size() > 3 || !oAllDigits(msInWork) || msInWork.size() > 2) {
    hub.Write(MSG_ERROR, MsgId{uId(fromFile, 36301, 36319)}, name, sGetTxtIssNo());
    incomplete = true;
  }
  if (msRfu.size() > 255) {
    hub.Write(MSG_WARN, MsgId{uId(fromFile, 36302, 36320)}, name);
    msRfu.resize(255);
  }
  if (msRemarks.size() > 255) {
    hub.Write(MSG_WARN, MsgId{uId(fromFile, 36303, 36321)}, name);
    msRemarks.resize(255);
  }
  if (msSecurity.size() != 2 || !oAllDigits(msSecurity) || msSecurity == L"00") {
    hub.Write(MSG_ERROR, MsgId{uId(fromFile, 36653, 36654)}, name, msSecurity);
    hub.Write(MSG_CRITICAL, MsgId{uId(fromFile, 36304, 36322)}, name);
  } else if (incomplete) {
    hub.Write(MSG_CRITICAL, MsgId{uId(fromFile, 36304, 36322)}, name);
  }
}

void CTocEntryZERAN::ParseItems(CTocEntry* parent, const CXmlNode& element, DWORD level, DWORD* counter,
                                const std::wstring& preNum) {
  using namespace pressel_toc_zeran;
  if (!element) return;
  const bool fm = pCGetRun() != nullptr && pCGetRun()->oIsCreaFM();
  for (CXmlNode item = element.firstChild(); item; item = item.nextSibling()) {
    if (item.eType() != eXmlElement || item.sNodeName() != L"Item") continue;
    const DWORD type = uItemType(item.sGetAttribute(L"Type"));
    if (type == 0 || type == 4096) {
      ParseDocumentItem(parent, item, type, level, counter, preNum);
    } else if (type >= 1 && type <= 5) {
      if (!fm || level != 0) continue;
      auto* list = new CTocEntryVZ(this, parent);
      list->SetLevel(0);
      switch (type) {
        case 1: list->SetFlagIVZ(); break;
        case 2: list->SetFlagAVZ(); break;
        case 3: list->SetFlagTVZ(); break;
        case 4: list->SetFlagVVZ(); break;
        default: list->SetFlagIDX(); break;
      }
      mvTOC.push_back(list);
    } else if (type == 256 || type == 1024 || type == 512) {
      std::wstring title = sChildText(item, L"Name");
      if (title.empty()) {
        title = pressel_toc::sText(pressel_toc::eMessageLanguage(), pressel_msg::kChapter, preNum + std::to_wstring(*counter));
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kTOCFileChapterWithoutDescription, msFile, title);
      }
      auto* chapter = new CTocEntryChap(this, parent, *counter, preNum);
      mvTOC.push_back(chapter);
      chapter->SetLevel(level);
      chapter->SetTitle(title);
      if (type == 512) chapter->SetFlagAppendix();
      DWORD inner = 1;
      ParseItems(chapter, item, level + 1, &inner, preNum + std::to_wstring(*counter) + L".");
      ++*counter;
    } else if (type == 8192) {
      ParseSubTocItem(parent, item, level, counter, preNum);
    }
  }
}

void CTocEntryZERAN::ParseDocumentItem(CTocEntry* parent, const CXmlNode& item, DWORD type, DWORD level,
                                       DWORD* counter, const std::wstring& preNum) {
  using namespace pressel_toc_zeran;
  CMessage& hub = rCGetMsgInst();
  CXmlNode expanded;
  for (CXmlNode child = item.firstChild(); child && !expanded; child = child.nextSibling())
    if (child.eType() == eXmlElement && (child.sNodeName() == L"SubToc" || child.sNodeName() == L"SubTocEx"))
      expanded = child;
  if (expanded) {
    if (expanded.sGetAttribute(L"ignore") == L"yes")
      hub.Write(MSG_WARN, pressel_msg::kTOCFileExpandedSubTOC, msFile, pressel_toc::sSelectText(item, L".//TocName"));
    else
      ParseItems(parent, pCChild(expanded, kRootName), level, counter, preNum);
    return;
  }
  const std::wstring attach = sChildText(item, L"Attach");
  if (attach.empty()) {
    hub.Write(MSG_WARN, pressel_msg::kTOCFileDataModuleEntry, msFile);
    return;
  }
  const CXmlNode name = pCChild(item, L"Name");
  if (name) {
    std::wstring baseName;
    std::wstring extension;
    SplitPath(attach, nullptr, &baseName, &extension);
    const std::wstring xmlName = baseName + L".xml";
    const CFileList* files = pCGetFileList();
    const CFileHead* head = files != nullptr ? files->pCFindFile(xmlName) : nullptr;
    CTocEntryFile* entry = nullptr;
    if (head != nullptr && head->eGetType() == CFileHead::FT_DM) {
      auto* dm = new CTocEntryDM(this, parent);
      dm->SetPreNum(preNum);
      dm->SetChapNum(*counter);
      dm->SetFile(xmlName);
      if (head->oHasDMC()) dm->SetDMC(head->rsGetDMC());
      dm->SetIssNo(head->rsGetIssNo());
      dm->SetInWork(head->rsGetInWork());
      dm->SetDMCode(sMakeDMKey(*head));
      entry = dm;
    } else {
      entry = new CTocEntryFile(this, parent);
      entry->SetFile(attach);
      const bool pdf = oCompEqualNoCase(extension, L"pdf");
      if (pdf) entry->SetFlagPDF();
      const std::wstring folder = pressel_toc::sRunPathInModule(pCGetRun());
      // The attachment is outside input: only relative paths below the folder.
      const std::wstring path = pressel::sJoinPath(folder, attach);
      if (oIsInsideFolder(attach) && !folder.empty() && oFileExist(path)) {
        entry->SetFlagExist();
        if (pdf) pressel_toc::DataSetAddFilePDF(pCGetRun(), path, entry);
      } else {
        hub.Write(MSG_ERROR, fundel_msg::kFileNotFound, attach);
      }
    }
    entry->SetTitle(name.sText());
    entry->SetLevel(level);
    if (type == 4096) entry->SetFlagTitle();
    mvTOC.push_back(entry);
  }
  ++*counter;
  if (pCChild(item, L"Item")) hub.Write(MSG_WARN, pressel_msg::kTOCFileDataModuleSubentries, msFile, attach);
}

void CTocEntryZERAN::ParseSubTocItem(CTocEntry* parent, const CXmlNode& item, DWORD level, DWORD* counter,
                                     const std::wstring& preNum) {
  using namespace pressel_toc_zeran;
  CMessage& hub = rCGetMsgInst();
  auto* sub = new CTocEntryZERAN(this, parent);
  mvTOC.push_back(sub);
  const CXmlNode described = pCChild(item, L"RefToc");
  if (described) {
    sub->ParseTocVar(described, false);
    sub->SetLevel(level);
    sub->muChapNum = *counter;
    sub->msPreNum = preNum;
    sub->msLanguage = msLanguage;
    return;
  }
  const CXmlNode name = pCChild(item, L"Name");
  if (!name) {
    hub.Write(MSG_WARN, pressel_msg::kTOCFileInvalidSubTOC, msFile);
    sub->SetFlagError();
    return;
  }
  const std::wstring title = name.sText();
  if (title.empty()) return;
  const std::wstring attach = sChildText(item, L"Attach");
  if (attach.empty()) {
    hub.Write(MSG_WARN, pressel_msg::kTOCFileSubTOCWithout, msFile, title);
    sub->SetFlagError();
    return;
  }
  sub->oParseSub(attach, level, counter, preNum);
}

bool CTocEntryZERAN::oParseSub(const std::wstring& attach, DWORD level, DWORD* counter, const std::wstring& preNum) {
  using namespace pressel_toc_zeran;
  CMessage& hub = rCGetMsgInst();
  muLevel = level;
  muChapNum = *counter;
  msPreNum = preNum;
  const CFileList* files = pCGetFileList();
  const CFileHead* head = files != nullptr ? files->pCFindFile(attach) : nullptr;
  if (head == nullptr) {
    hub.Write(MSG_ERROR, pressel_msg::kReferencedTOCDoesntExist, attach);
    SetFlagDefect();
    SetFlagError();
    return false;
  }
  SetFile(head->rsGetFileComplete());
  SetFlagExist();
  const bool ok = oReadIntern(kRootName, true, 0, counter, false);
  if (!ok) {
    hub.Write(MSG_ERROR, pressel_msg::kErrorReadingReferencedTOC, attach);
    SetFlagError();
  }
  msCode = sToUpper(msCode);
  if (mvTOC.empty()) hub.Write(MSG_WARN, pressel_msg::kReferencedTOCEmpty, attach);
  const std::wstring code = sWithoutDashes(msCode);
  if (!code.empty() && sToUpper(sWithoutDashes(head->rsGetFile())).find(code) == std::wstring::npos) {
    hub.Write(MSG_ERROR, pressel_msg::kPMCIOCCodeDoesNot, msCode, head->rsGetFile());
    SetFlagError();
  }
  return ok;
}

void CTocEntryZERAN::FillDmc(const CFileList* files) {
  if (files == nullptr) files = pCGetFileList();
  if (files == nullptr) return;
  for (CTocEntry* entry : mvTOC) {
    if (entry->eGetType() == TE_ZERAN) {
      static_cast<CTocEntryZERAN*>(entry)->FillDmc(files);
    } else if (entry->eGetType() == TE_DM) {
      auto* dm = static_cast<CTocEntryDM*>(entry);
      const CFileHead* head = files->pCFindFile(dm->rsGetFile());
      if (head == nullptr) continue;
      if (head->oHasDMC()) dm->SetDMC(head->rsGetDMC());
      dm->SetIssNo(head->rsGetIssNo());
      dm->SetInWork(head->rsGetInWork());
      dm->SetDMCode(sMakeDMKey(*head));
    }
  }
}

eIssType CTocEntryZERAN::eGetIssType() const { return pressel::iWtoi(msIssNo) == 1 ? eIssNew : eIssChanged; }
