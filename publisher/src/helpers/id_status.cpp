/*
 * Turns the address and status sections of a document into identity fields such as date, language,
 * security and originator, and resolves the BREX reference a status gives. oParse does the shared
 * work; oResolveBrexDmRef and ParseIssueInfo call it first and go on only if it succeeds. Paths
 * and names come from CTag for the given head, and an empty one means there is nothing to read.
 * Parsing again into the same object compares date, language, country and issue values with those
 * already held and reports a difference, while status values simply replace the old ones.
 */
#include "pressel/id_status.h"

#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/numbers.h"
#include "fundel/s1000d_codes.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "fundel/xml_dom.h"
#include "helpers/brex_registry.h"
#include "helpers/default_brex.h"
#include "helpers/dm_key.h"
#include "helpers/language.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "messages/helpers.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "xml/node.h"

namespace pressel_id_status {
// Vocabulary entries (relative paths and names of both generations).
enum eRel : unsigned {
  // These numbers pass through static_cast into CTag's enums unchecked, so they must equal the
  // values there; a wrong one would silently ask for another entry. The same holds for eNm.
  kRelIssue = 0, kRelIssDate = 1, kRelDay = 2, kRelMonth = 3, kRelYear = 4, kRelLanguage = 5, kRelLang = 6,
  kRelCountry = 7, kRelSecurity = 10, kRelRpc = 11, kRelRpcName = 12, kRelOrig = 13, kRelOrigName = 14,
  kRelQA = 15, kRelRfu = 16, kRelRemarks = 17, kRelFicSbc = 18, kRelTechName = 20, kRelInfoName = 21,
};
enum eNm : unsigned {
  kNmTitle = 4, kNmName = 5, kNmTechName = 18, kNmInfoName = 19, kNmIssNo = 20, kNmInWork = 21, kNmIssType = 22,
  kNmUnverified = 25, kNmFirstVer = 26, kNmSecondVer = 27, kNmType = 28, kNmBrexRef = 29, kNmPara0 = 34,
  kNmPara = 43, kNmDmRef = 186,
};

const std::wstring& rsRel(eRel id, const CFileHead* head) { return CTag::rsGet(static_cast<CTag::eRelPath>(id), head); }
const std::wstring& rsNm(eNm id, const CFileHead* head) { return CTag::rsGet(static_cast<CTag::eName>(id), head); }

// The text of the path under the element; empty when the element, the path
// or the node is missing.
std::wstring sText(const CXmlNode& element, const std::wstring& path) {
  if (!element || path.empty()) return std::wstring();
  return sXMLGetNodeText(element, path);
}

std::wstring sShrunk(const CXmlNode& element, const std::wstring& path) {
  std::wstring text = sText(element, path);
  ShrinkWhitespaces(text);
  return text;
}

// Leading white space, a sign and the decimal digits, as _wtoi; 0 without.
DWORD uLeadingNumber(const std::wstring& text) {
  // Parsing ends at the first character that does not fit, without an error: " 07x" gives 7 and
  // "x7" gives 0.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  unsigned long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + static_cast<unsigned long long>(text[i] - L'0');
    // Leaving here also keeps the 64-bit product from overflowing, however many digits follow.
    if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;  // no such date
  }
  // A negative number gets the same mark as one that is too large: "-5" gives 0xFFFFFFFF, while
  // "-0" stays 0.
  return negative && value != 0 ? 0xFFFFFFFFu : static_cast<DWORD>(value);
}

// The texts are held by unique_ptr, so a copy needs an object of its own; null stays null.
std::unique_ptr<CTagXMLText> pCopy(const std::unique_ptr<CTagXMLText>& text) {
  return text ? std::make_unique<CTagXMLText>(*text) : nullptr;
}

}  // namespace pressel_id_status

// Written out because the unique_ptr members rule out a generated copy. A new member must be added
// here and in the assignment, or copies lose it.
CIdStatus::CIdStatus(const CIdStatus& other)
    : muIssDate(other.muIssDate),
      msLanguage(other.msLanguage),
      msCountry(other.msCountry),
      msSecurity(other.msSecurity),
      msRpc(other.msRpc),
      msRpcName(other.msRpcName),
      msOrig(other.msOrig),
      msOrigName(other.msOrigName),
      muQA(other.muQA),
      mpRfu(pressel_id_status::pCopy(other.mpRfu)),
      mpRemarks(pressel_id_status::pCopy(other.mpRemarks)),
      msFicSbc(other.msFicSbc) {}

CIdStatus& CIdStatus::operator=(const CIdStatus& other) {
  if (this != &other) {
    // The copying that may throw happens in this local object, so a failure leaves the target as
    // it was; the moves then take over its contents.
    CIdStatus copy(other);
    muIssDate = copy.muIssDate;
    msLanguage = std::move(copy.msLanguage);
    msCountry = std::move(copy.msCountry);
    msSecurity = std::move(copy.msSecurity);
    msRpc = std::move(copy.msRpc);
    msRpcName = std::move(copy.msRpcName);
    msOrig = std::move(copy.msOrig);
    msOrigName = std::move(copy.msOrigName);
    muQA = copy.muQA;
    mpRfu = std::move(copy.mpRfu);
    mpRemarks = std::move(copy.mpRemarks);
    msFicSbc = std::move(copy.msFicSbc);
  }
  return *this;
}

CIdStatus::~CIdStatus() = default;

// The pointer is null until a status has been parsed; till then the shared empty string stands in.
const std::wstring& CIdStatus::rsGetRfu() const { return mpRfu ? mpRfu->rsGetText() : gsPubEmpty; }
const std::wstring& CIdStatus::rsGetRemarks() const { return mpRemarks ? mpRemarks->rsGetText() : gsPubEmpty; }

// One node is enough. Without an address the date, language and country stay as they were, and
// without a status the fields from security to msFicSbc do.
bool CIdStatus::oParse(const CXmlNode& address, const CXmlNode& status, const std::wstring& name,
                       const CFileHead* head) {
  using namespace pressel_id_status;
  if (!address && !status) return false;
  CMessage& hub = rCGetMsgInst();
  if (address) {
    const std::wstring& datePath = rsRel(kRelIssDate, head);
    // An address without a date element leaves an earlier muIssDate in place.
    if (!datePath.empty() && address.selectSingleNode(datePath)) {
      const std::wstring day = sText(address, rsRel(kRelDay, head));
      const std::wstring month = sText(address, rsRel(kRelMonth, head));
      const std::wstring year = sText(address, rsRel(kRelYear, head));
      const double date = dGetDateUTC(uLeadingNumber(year), uLeadingNumber(month), uLeadingNumber(day), 0, 0, 0);
      // An impossible date is reported with its parts as found and stored as guIssDateInvalid,
      // replacing an earlier date without the comparison made for a valid one.
      DWORD value = guIssDateInvalid;
      if (date < 0) {
        hub.Write(MSG_WARN, pressel_msg::kInvalidIssdate,
                  eGetPubDllLanguage() == eLangGerman ? day + L"." + month + L"." + year
                                                      : month + L"-" + day + L"-" + year);
      } else {
        value = static_cast<DWORD>(date);
        // Zero stands for no date read so far, so the first date is taken without a warning.
        if (muIssDate != 0 && muIssDate != value)
          hub.Write(MSG_WARN, pressel_msg::kReferenceReferenceDiffersFromFile, name, std::wstring(L"ISSDATE"), std::to_wstring(muIssDate),
                    std::to_wstring(value));
      }
      muIssDate = value;
    }
    // A missing attribute arrives here as empty text and clears the field, with a warning if the
    // field held something.
    AssignWarnIfDiffers(msLanguage, sToLower(sText(address, rsRel(kRelLang, head))), pressel_msg::kReferenceReferenceDiffersFromFile, name, L"LANGUAGE");
    AssignWarnIfDiffers(msCountry, sToUpper(sText(address, rsRel(kRelCountry, head))), pressel_msg::kReferenceReferenceDiffersFromFile, name, L"COUNTRY");
    // A stated language wins: detection from the text runs only if the field is still empty after
    // the attributes were read, and only for DM and DS heads.
    if (msLanguage.empty() && head != nullptr && (head->oIsTypeDM() || head->oIsTypeDS()))
      oDetectLanguage(address, head);
  }
  if (status) {
    msSecurity = sShrunk(status, rsRel(kRelSecurity, head));
    // The test keeps a missing classification empty instead of passing it to the fill.
    if (!msSecurity.empty()) msSecurity = sFillZero(msSecurity, 2);
    msRpc = sShrunk(status, rsRel(kRelRpc, head));
    msRpcName = sShrunk(status, rsRel(kRelRpcName, head));
    msOrig = sShrunk(status, rsRel(kRelOrig, head));
    msOrigName = sShrunk(status, rsRel(kRelOrigName, head));
    const std::wstring& qaPath = rsRel(kRelQA, head);
    // A missing QA element yields a null node and so 0, which also clears flags from an earlier
    // parse.
    muQA = uParseQAFlags(qaPath.empty() ? CXmlNode() : status.selectSingleNode(qaPath), head);
    auto node = [&](eRel id) {
      const std::wstring& path = rsRel(id, head);
      return path.empty() ? CXmlNode() : status.selectSingleNode(path);
    };
    // Both objects are created even when their node is missing, so after a status has been parsed
    // neither pointer is null.
    mpRfu = std::make_unique<CTagXMLText>(nullptr, head, node(kRelRfu));
    mpRemarks = std::make_unique<CTagXMLText>(nullptr, head, node(kRelRemarks));
    msFicSbc = sShrunk(status, rsRel(kRelFicSbc, head));
  }
  return true;
}

// Gathers text from title, name, paragraph and remark elements and lets the stop-word detector
// decide. False means that nothing could be searched or no language was recognised.
bool CIdStatus::oDetectLanguage(const CXmlNode& element, const CFileHead* head) {
  using namespace pressel_id_status;
  if (!element) return false;
  std::wstring names;
  for (const std::wstring* part : {&rsNm(kNmTitle, head), &rsNm(kNmName, head), &rsNm(kNmTechName, head),
                                   &rsNm(kNmInfoName, head), &rsNm(kNmPara0, head), &rsNm(kNmPara, head),
                                   &rsRel(kRelRfu, head), &rsRel(kRelRemarks, head)}) {
    if (part->empty()) continue;
    if (!names.empty()) names += L'|';
    names += *part;
  }
  // Without a name the expression would be a bare "//", which is not valid XPath.
  if (names.empty()) return false;
  std::wstring xpath = L"//";
  // Each bar gets its own "//", including bars inside a vocabulary entry: "a|b" and "c" become
  // "//a|//b|//c". A leading "//" starts at the document root in XPath, not at the element.
  for (wchar_t c : names) {
    if (c == L'|') {
      xpath += L"|//";
    } else {
      xpath += c;
    }
  }
  const std::wstring culture = sDetectCulture(element.selectNodes(xpath), true);
  if (culture.empty()) return false;
  // For a WRNGDATA head the fields stay untouched and no message is written, yet the result is
  // still true.
  if (head == nullptr || head->eGetModType() != WRNGDATA) {
    // "de-DE" has its dash at 2 and splits into "de" and "DE"; without a dash the whole text is
    // the language and the country is empty.
    const std::size_t dash = culture.find(L'-');
    msLanguage = culture.substr(0, dash);
    msCountry = dash == std::wstring::npos ? std::wstring() : culture.substr(dash + 1);
    if (head == nullptr || !head->oIsSystemFile()) rCGetMsgInst().Write(MSG_CORRECTION, pressel_msg::kLanguageDetectedAutomaticallyContent, msLanguage);
  }
  return true;
}

bool CDMStatus::oResolveBrexDmRef(const CXmlNode& address, const CXmlNode& status, const std::wstring& name,
                                  const CFileHead* head, const SBrexLookup* lookup) {
  using namespace pressel_id_status;
  if (!oParse(address, status, name, head)) return false;
  if (address) {
    msTechName = sShrunk(address, rsRel(kRelTechName, head));
    msInfoName = sShrunk(address, rsRel(kRelInfoName, head));
  }
  // Passing a null lookup parses the fields without touching the BREX pointer or its error flags.
  if (lookup != nullptr && status) ResolveBrexRef(status, head, *lookup);
  return true;
}

// Walks the direct children of the reference element. If several name a BREX module, the last one
// sets mpBrex; muBrexErr only gains bits here and is not reset.
void CDMStatus::ResolveBrexRef(const CXmlNode& status, const CFileHead* head, const SBrexLookup& lookup) {
  using namespace pressel_id_status;
  const std::wstring& refName = rsNm(kNmBrexRef, head);
  if (refName.empty()) return;
  const CXmlNode brexRef = status.selectSingleNode(refName);
  if (!brexRef) return;
  CMessage& hub = rCGetMsgInst();
  for (CXmlNode child = brexRef.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement || child.sBaseName() != rsNm(kNmDmRef, head)) continue;
    std::wstring dmc;
    GetDMCFromNode(child, dmc);
    const std::wstring key = sMakeDMKeyOfRef(dmc, child, head);
    // An empty code or a missing file list counts as not found and ends in the messages at the
    // foot of the loop.
    const CFileHead* found = dmc.empty() || lookup.pFiles == nullptr ? nullptr : lookup.pFiles->pCFindByDMC(key);
    if (found != nullptr) {
      if (found->eGetModType() == BREX) {
        mpBrex = lookup.pBrexes != nullptr ? lookup.pBrexes->pCFindBrexByDMCNotConst(key) : nullptr;
        continue;
      }
      // A module of another type is the one case that ends the walk, and it also drops a BREX
      // found by an earlier child.
      mpBrex = nullptr;
      hub.Write(MSG_ERROR, pressel_msg::kReferencedModuleNotTypeBREX, dmc, found->rsGetModType());
      muBrexErr |= guBrexUnresolved;
      return;
    }
    if (key.empty()) {
      hub.Write(MSG_WARN, pressel_msg::kGivenReferenceContainsNoGuilty, refName);
    } else {
      // A missing default BREX is just a warning; for others the caller chooses the severity
      // through eUnresolved.
      hub.Write(oIsSpecDefaultBrex(dmc) ? MSG_WARN : lookup.eUnresolved, pressel_msg::kReferencedModuleTypeBREXNot, key);
    }
    muBrexErr |= guBrexUnresolved;
  }
}

bool CPMStatus::ParseIssueInfo(const CXmlNode& address, const CXmlNode& status, const std::wstring& name,
                               const CFileHead* head) {
  using namespace pressel_id_status;
  if (!oParse(address, status, name, head)) return false;
  if (!address) return true;  // nothing of the issue to read
  const std::wstring& issuePath = rsRel(kRelIssue, head);
  const CXmlNode issue = issuePath.empty() ? CXmlNode() : address.selectSingleNode(issuePath);
  // Without an issue element this gives empty text, so the number and in-work fields are then
  // cleared.
  auto attribute = [&](eNm id) { return issue ? sXMLGetAttrib(issue, rsNm(id, head)) : std::wstring(); };
  AssignWarnIfDiffers(msIssNo, attribute(kNmIssNo), pressel_msg::kReferenceReferenceDiffersFromFile, name, L"ISSNO");
  AssignWarnIfDiffers(msInWork, attribute(kNmInWork), pressel_msg::kReferenceReferenceDiffersFromFile, name, L"INWORK");
  // Issue 4 states the issue type on the status, the older issues on the
  // issue element beside its number; a reference, which has no status, may
  // still carry one there.
  std::wstring type;
  // ReadTagAttrib leaves type alone when the attribute is absent, so the value read last wins and
  // the one from the issue element remains as fallback.
  ReadTagAttrib(issue, static_cast<CTag::eName>(kNmIssType), type, true, head);
  if (CTag::uGetSchemaMajor(head) >= 4) ReadTagAttrib(status, static_cast<CTag::eName>(kNmIssType), type, true, head);
  // Unlike the number, an absent type keeps the text from an earlier parse.
  if (!type.empty()) AssignWarnIfDiffers(msIssTypeText, type, pressel_msg::kReferenceReferenceDiffersFromFile, name, L"ISSTYPE");
  // Derived from the merged text, so it has to follow the assignment above.
  meIssType = CTag::eGetAttrIssNoType(msIssTypeText, head);
  return true;
}

// Fills language and country from a combined text, and only while both are empty, so values
// already set win.
bool CPMStatus::oParseLanguageText(const CXmlNode& address, const CFileHead* head) {
  using namespace pressel_id_status;
  if (!address || !msLanguage.empty() || !msCountry.empty()) return false;
  const std::wstring text = sText(address, rsRel(kRelLanguage, head));
  // "EN_us" becomes "en" and "US", and below "dede" becomes "de" and "DE". Other shapes, such as
  // "en-US", return false and change nothing.
  if (text.size() == 5 && text[2] == L'_') {
    msLanguage = sToLower(text.substr(0, 2));
    msCountry = sToUpper(text.substr(3, 2));
    return true;
  }
  if (text.size() == 4) {
    msLanguage = sToLower(text.substr(0, 2));
    msCountry = sToUpper(text.substr(2, 2));
    return true;
  }
  return false;
}

// The new value is stored in every case, even when empty. A difference in case alone gives no
// warning, but the new spelling is kept.
void AssignWarnIfDiffers(std::wstring& field, const std::wstring& value, DWORD id, const std::wstring& name,
                         const std::wstring& label) {
  if (!field.empty() && !oCompEqualNoCase(field, value)) rCGetMsgInst().Write(MSG_WARN, MsgId{id}, name, label, field, value);
  field = value;
}

// Leaves out unchanged unless the attribute exists, which lets callers chain reads with a
// fallback; an attribute that is present but empty does overwrite it.
void ReadTagAttrib(const CXmlNode& element, CTag::eName attribute, std::wstring& out, bool, const CFileHead* head) {
  if (!element) return;
  const std::wstring& name = CTag::rsGet(attribute, head);
  if (name.empty()) return;
  const CXmlNode attr = element.attributes().getNamedItem(name);
  if (!attr) return;
  out = attr.sNodeValue();
}

// Combines the flags of several verification children with OR. An unverified child adds nothing,
// so it gives the same 0 as a missing element, and so does an unknown type.
DWORD uParseQAFlags(const CXmlNode& qa, const CFileHead* head) {
  using namespace pressel_id_status;
  if (!qa) return 0;
  const std::wstring& unverified = rsNm(kNmUnverified, head);
  const std::wstring& first = rsNm(kNmFirstVer, head);
  const std::wstring& second = rsNm(kNmSecondVer, head);
  DWORD flags = 0;
  for (CXmlNode child = qa.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement) continue;
    const std::wstring name = child.sBaseName();
    if (name == unverified) continue;
    const std::string type = sXMLGetAttrib(child, sToString(rsNm(kNmType, head)));
    if (name == first) {
      if (type == "tabtop") flags |= QA_FIRST_TABTOP;
      else if (type == "onobject") flags |= QA_FIRST_ONOBJECT;
      else if (type == "ttandoo") flags |= QA_FIRST_TTANDOO;
    } else if (name == second) {
      if (oCompEqualNoCase(type, std::string("tabtop"))) flags |= QA_SECOND_TABTOP;
      else if (oCompEqualNoCase(type, std::string("onobject"))) flags |= QA_SECOND_ONOBJECT;
      else if (oCompEqualNoCase(type, std::string("ttandoo"))) flags |= QA_SECOND_TTANDOO;
    }
  }
  return flags;
}
