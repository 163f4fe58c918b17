// Reading a documentation supplement: entities, status, references, dates,
// texts and attachments.
#include <algorithm>

#include "database/database.h"
#include "dataset/data_set.h"
#include "dataset/dataset_common.h"
#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/files.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "fundel/s1000d_codes.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "xml/doctype.h"

namespace pressel_suppl_read {
// White space shrunk and trimmed; a text longer than limit keeps its first
// limit - 4 characters and "...".
std::wstring sShortened(std::wstring text, std::size_t limit) {
  CorrectTextForDB(text);
  TrimBlanks(text);
  if (text.size() > limit) text = text.substr(0, limit - 4) + L"...";
  return text;
}

// Texts with white space shrunk; child elements set off by blanks.
void GatherText(const CXmlNode& node, std::wstring& out) {
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() == eXmlText) {
      out += sShrinkWhitespaces(child.sNodeValue());
    } else if (child.eType() == eXmlElement) {
      out += L' ';
      GatherText(child, out);
      out += L' ';
    }
  }
}

std::wstring sGathered(const CXmlNode& node, std::size_t limit) {
  std::wstring text;
  if (node) GatherText(node, text);
  return sShortened(text, limit);
}
}  // namespace pressel_suppl_read

CThreadPoolBase* CSuppl::gmpCPool = nullptr;

const std::wstring& CSuppl::rsTag(DWORD entry) const {
  return CTag::rsGet(static_cast<CTag::eSuppl>(entry), mpCFileHead);
}

bool CSuppl::oParse(CSuppl* suppl) {
  CMessage::CBlock block;
  return suppl->oParse(block);
}

bool CSuppl::oParse(CMessage::CBlock& block) {
  using namespace pressel_suppl_read;
  block.Init(rCGetMsgInst(), pressel_msg::kReadSupplement, mpCFileHead->rsGetFile(), nullptr);
  try {
    CXmlDocument doc = CXmlDocument::create();
    doc.SetProhibitDTD(false);
    doc.SetValidateOnParse(false);
    if (!doc.load(mpCFileHead->rsGetFileComplete())) CMessage::XMLThrowParserErrorW(doc);
    ReadEntities(doc);
    const CXmlNode root = doc.documentElement();
    if (!root) throw CXmlError(E_POINTER, L"");
    const CXmlNode status = root.selectSingleNode(rsTag(4));
    if (!status) throw CXmlError(E_POINTER, L"");
    const CXmlNode code = status.selectSingleNode(rsTag(5));
    msModelic = sXMLGetNodeText(code, rsTag(6));
    msType = sXMLGetNodeText(code, rsTag(8));
    msTitle = sShortened(sXMLGetNodeText(status, rsTag(11)), 100);
    if (const CXmlNode validity = status.selectSingleNode(rsTag(16))) {
      ReadDate(validity, 17, muDateReleased);
      ReadDate(validity, 18, muDatePublished);
      ReadDate(validity, 19, muDateSuspended);
    } else {
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kSupplementWithoutValidity);
    }
    if (const CXmlNode refs = status.selectSingleNode(rsTag(20))) {
      ParseRefCode(refs, mpCFileHead, static_cast<CTag::eSuppl>(21), mvRefDMs, true);
      ParseRefCode(refs, mpCFileHead, static_cast<CTag::eSuppl>(24), mvRefTOCs, false);
      ParseRefCode(refs, mpCFileHead, static_cast<CTag::eSuppl>(25), mvRefTOCs, false);
    } else {
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kSupplementWithoutReferences);
    }
    msTrigger = sShortened(sXMLGetNodeText(status, rsTag(26)), 100);
    const CXmlNode content = root.selectSingleNode(rsTag(33));
    if (!content) throw CXmlError(E_POINTER, L"");
    muSupplType = uParseSupplTypeEnum(content, mpCFileHead);
    msDescription = sShortened(sXMLGetNodeText(content, rsTag(36)), 100);
    msReference = sGathered(content.selectSingleNode(rsTag(37)), 100);
    msPurpose = sGathered(content.selectSingleNode(rsTag(38)), 100);
    msInstruction = sGathered(content.selectSingleNode(rsTag(39)), 100);
    ReadAttachments(content);
    return true;
  } catch (...) {
    pressel_dataset::ReportCaughtFailure(L"CSuppl::oParse: ");
    return false;
  }
}

void CSuppl::ReadEntities(const CXmlDocument& doc) {
  const CXmlDocType type = CXmlDocType::FromDocument(doc);
  if (!type) return;
  for (const SXmlEntityDecl& decl : type.vEntities()) {
    if (decl.sNotationName.empty()) continue;
    SEntity entity;
    entity.sNotation = decl.sNotationName;
    if (decl.sSystemId == L"-") {
      entity.sPath = decl.sName + L"." + decl.sNotationName;
      entity.sExt = decl.sNotationName;
    } else {
      entity.sPath = decl.sSystemId;
      SplitPath(entity.sPath, nullptr, nullptr, &entity.sExt);
    }
    mwEntities[decl.sName] = entity;
  }
}

void CSuppl::ReadDate(const CXmlNode& validity, DWORD entry, DWORD& field) const {
  const CXmlNode date = validity.selectSingleNode(rsTag(entry));
  if (!date) return;
  const std::wstring year = date.sGetAttribute(rsTag(13));
  const std::wstring month = date.sGetAttribute(rsTag(14));
  const std::wstring day = date.sGetAttribute(rsTag(15));
  const double value = dGetDateUTC(static_cast<DWORD>(pressel::iWtoi(year)), static_cast<DWORD>(pressel::iWtoi(month)),
                                   static_cast<DWORD>(pressel::iWtoi(day)), 0, 0, 0);
  if (value == -1.0 || value < 0.0) {
    const std::wstring given = eGetPubDllLanguage() == eLangGerman ? day + L"." + month + L"." + year
                                                                   : month + L"-" + day + L"-" + year;
    rCGetMsgInst().Write(MSG_WARN, pressel_msg::kInvalidDate, given);
    field = 0xFFFFFFFFu;
    return;
  }
  field = static_cast<DWORD>(value);
}

void CSuppl::ReadAttachments(const CXmlNode& content) {
  using namespace pressel_suppl_read;
  for (const CXmlNode& element : content.selectNodes(rsTag(40))) {
    auto entity = mwEntities.find(element.sGetAttribute(rsTag(41)));
    if (entity == mwEntities.end()) continue;
    const std::wstring& path = entity->second.sPath;
    if (mwAttaches.count(path) != 0) continue;
    SRefAtt& attachment = mwAttaches[path];
    std::wstring ext;
    SplitPath(path, nullptr, nullptr, &ext);
    attachment.oPDF = sToLower(ext) == L"pdf";
    attachment.sText = sGathered(element, 255);
    // A path that leaves the attachment folder is never looked up.
    if (!pressel_dataset::oIsSafeRelativePath(path) || mpRun == nullptr) continue;
    // Names compare without case, as on the system the inputs come from.
    const std::wstring base = mpRun->rsGetPathInModule() + L"/Attaches";
    std::wstring stored;
    if (!pressel_dataset::oResolveNoCase(base, path, stored)) continue;
    const std::wstring location = base + L"/" + stored;
    if (iGetFileSize(location) > 0) attachment.oFound = true;
    if (attachment.oPDF && attachment.oFound && mpRun->pCGetDataSet() != nullptr)
      mpRun->pCGetDataSet()->AddFilePDF(location, attachment);
  }
}

void CSuppl::ParseRefCode(const CXmlNode& refs, const CFileHead* head, CTag::eSuppl entry, std::vector<SRefCode>& out,
                          bool dmForm) {
  auto tag = [head](DWORD id) -> const std::wstring& { return CTag::rsGet(static_cast<CTag::eSuppl>(id), head); };
  for (const CXmlNode& element : refs.selectNodes(CTag::rsGet(entry, head))) {
    SRefCode ref;
    if (dmForm) {
      ref.sDmeProd = sToUpper(sXMLGetNodeText(element, tag(22)));
      ref.sDmeCode = sToUpper(sXMLGetNodeText(element, tag(23)));
      GetDMCFromNode(element, ref.sRefCode);
    } else {
      oGetSubCFromNode(element, ref.sRefCode);
    }
    if (entry == static_cast<CTag::eSuppl>(25)) ref.MakeNumVariants();
    if (const CXmlNode issue = element.selectSingleNode(tag(27))) {
      ref.sIssNo = issue.sGetAttribute(tag(28));
      if (!ref.sIssNo.empty() && ref.sIssNo.size() != 3) ref.sIssNo = sFillZero(ref.sIssNo, 3);
      ref.sInWork = issue.sGetAttribute(tag(29));
      if (!ref.sInWork.empty() && ref.sInWork.size() != 2) ref.sInWork = sFillZero(ref.sInWork, 2);
    }
    if (const CXmlNode language = element.selectSingleNode(tag(30))) {
      ref.sLang = sToLower(language.sGetAttribute(tag(31)));
      ref.sCountry = sToUpper(language.sGetAttribute(tag(32)));
    }
    if (!ref.oIsEmpty()) out.push_back(ref);
  }
}

DWORD CSuppl::uParseSupplTypeEnum(const CXmlNode& content, const CFileHead* head) {
  if (!content) return SUPPL_TYPE_UNKNOWN;
  const CXmlNode first = content.firstChild();
  if (!first) return SUPPL_TYPE_UNKNOWN;
  const std::wstring name = first.sBaseName();
  if (name == CTag::rsGet(static_cast<CTag::eSuppl>(35), head)) return SUPPL_TYPE_BTE;
  if (name == CTag::rsGet(static_cast<CTag::eSuppl>(34), head)) return SUPPL_TYPE_TA;
  return SUPPL_TYPE_UNKNOWN;
}
