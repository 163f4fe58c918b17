#include "pubdb/part_assign.h"

#include "dataset/data_set.h"
#include "fundel/exception.h"
#include "fundel/numbers.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "odbc/command.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/rec_set.h"
#include "xml/document.h"
#include "xml/node.h"

namespace pressel_part_assign {
// One builder for both forms: values as markers with parameters, or as
// string literals.
class CWhereBuilder {
 public:
  explicit CWhereBuilder(bool bound) : moBound(bound) {}
  void Value(const std::wstring& value) {
    if (moBound) {
      mQuery.sSql += L'?';
      mQuery.vsParams.push_back(value);
    } else {
      mQuery.sSql += sQuotStrNoN(value);
    }
  }
  void Condition(const wchar_t* prefix, const wchar_t* column, const std::wstring& value) {
    if (value.empty()) return;
    mQuery.sSql += prefix;
    mQuery.sSql += column;
    mQuery.sSql += L" = ";
    Value(value);
  }
  SBoundQuery& rQuery() { return mQuery; }

 private:
  bool moBound;
  SBoundQuery mQuery;
};

SBoundQuery Where(bool bound, const std::wstring& code, const std::wstring& dmeProd, const std::wstring& dmeCode,
                  const std::wstring& issNo, const std::wstring& inWork, const std::wstring& lang,
                  const std::wstring& country, const std::wstring& pubVersId, const std::wstring& alt1,
                  const std::wstring& alt2, const std::wstring& alt3) {
  for (wchar_t c : pubVersId)
    if (c < L'0' || c > L'9') throw CVXExceptionW(pressel_msg::kInvalidPubVersionId, pubVersId);
  CWhereBuilder b(bound);
  b.rQuery().sSql = L" WHERE ";
  const bool alternatives = !alt1.empty() || !alt2.empty() || !alt3.empty();
  if (alternatives) b.rQuery().sSql += L'(';
  // The code condition stands also for an empty code, so that the text
  // stays a valid condition that selects no other module.
  b.rQuery().sSql += L"StatusInfo.MCode = ";
  b.Value(code);
  for (const std::wstring* alt : {&alt1, &alt2, &alt3}) b.Condition(L" OR ", L"StatusInfo.MCode", *alt);
  if (alternatives) b.rQuery().sSql += L')';
  b.Condition(L" AND ", L"StatusInfo.DMEProd", dmeProd);
  b.Condition(L" AND ", L"StatusInfo.DMECode", dmeCode);
  b.Condition(L" AND ", L"StatusInfo.IssNo", issNo);
  b.Condition(L" AND ", L"StatusInfo.IssInwork", inWork);
  b.Condition(L" AND ", L"StatusInfo.Lang", lang);
  b.Condition(L" AND ", L"StatusInfo.Country", country);
  if (!pubVersId.empty()) b.rQuery().sSql += L" AND StatusInfo.PubVersionID = " + pubVersId;
  return std::move(b.rQuery());
}

const std::wstring& rsCodeOf(const CFileHead& head) { return head.oHasDMC() ? head.rsGetDMC() : head.rsGetCode(); }

SBoundQuery WhereOfHead(bool bound, const CFileHead& head, const std::wstring& pubVersId) {
  return Where(bound, rsCodeOf(head), head.rsGetDmeProd(), head.rsGetDmeCode(), head.rsGetIssNo(),
               head.rsGetInWork(), head.rsGetLangLang(), head.rsGetLangCountry(), pubVersId, std::wstring(),
               std::wstring(), std::wstring());
}

// Runs the query with its parameters bound; the rows are read forward only.
CRecSet Run(CDBCoreW& core, const SBoundQuery& query) {
  std::shared_ptr<odbc::CCommand> command = odbc::CCommand::Create();
  command->SetActiveConnection(core.pCGetConnection());
  command->SetCommandText(query.sSql);
  for (const std::wstring& param : query.vsParams)
    command->Parameters().Append(command->CreateParameter(
        odbc::adVarWChar, odbc::adParamInput, static_cast<ULONG>(param.empty() ? 1 : param.size()),
        odbc::CVariant::FromString(param)));
  return CRecSet(command->Execute(nullptr, odbc::adCmdText));
}

eCreation ePartKind(eCreation kind) {
  switch (kind) {
    case CREA_NEW: return CREA_UPDATEPART;
    case CREA_SUSPEND: return CREA_SUSPEND_Part;
    case CREA_RESUME: return CREA_RESUME_Part;
    default: return kind;
  }
}

// A reference of a supplement, as the supplement reader gives it.
struct SRefCode {
  std::wstring sCode, sAlt1, sAlt2, sAlt3, sDmeProd, sDmeCode, sIssNo, sInWork, sLang, sCountry;
};
}  // namespace pressel_part_assign

SBoundQuery BuildStatusWhere(const std::wstring& code, const std::wstring& dmeProd, const std::wstring& dmeCode,
                             const std::wstring& issNo, const std::wstring& inWork, const std::wstring& lang,
                             const std::wstring& country, const std::wstring& pubVersId, const std::wstring& alt1,
                             const std::wstring& alt2, const std::wstring& alt3) {
  return pressel_part_assign::Where(true, code, dmeProd, dmeCode, issNo, inWork, lang, country, pubVersId, alt1, alt2,
                                    alt3);
}

std::wstring sBuildStatusWhere(const std::wstring& code, const std::wstring& dmeProd, const std::wstring& dmeCode,
                               const std::wstring& issNo, const std::wstring& inWork, const std::wstring& lang,
                               const std::wstring& country, const std::wstring& pubVersId, const std::wstring& alt1,
                               const std::wstring& alt2, const std::wstring& alt3) {
  return pressel_part_assign::Where(false, code, dmeProd, dmeCode, issNo, inWork, lang, country, pubVersId, alt1,
                                    alt2, alt3)
      .sSql;
}

std::wstring sBuildStatusQuery(const std::wstring& where, bool pubList, bool act) {
  static const wchar_t* const joins =
      L"(StatusInfo INNER JOIN PubVersion ON PubVersion.ID_PubVersion = StatusInfo.PubVersionID) "
      L"INNER JOIN Pub ON Pub.ID_Pub = PubVersion.PubID";
  static const wchar_t* const usrJoin = L" LEFT JOIN UsrStatusInfo ON UsrStatusInfo.ActID = StatusInfo.ActID";
  if (pubList)
    return std::wstring(L"SELECT Pub.ID_Pub, StatusInfo.PubVersionID, Pub.PubInstPath FROM ") + joins + where +
           L" AND PubVersion.LifeCycID <> 10 AND PubVersion.LifeCycID <> 1010 ORDER BY Pub.ID_Pub";
  if (act)
    return std::wstring(L"SELECT Pub.ID_Pub, StatusInfo.PubVersionID, Pub.PubInstPath, PubVersion.PVMainActID, "
                        L"StatusInfo.ActID FROM (") +
           joins + L")" + usrJoin + where;
  return std::wstring(L"SELECT ID_StatusInfo, StatusInfo.Suspended, UsrStatusInfo.ActID, StatusInfo.ActID, "
                      L"StatusInfo.SITypeID, StatusInfo.ModTypeID FROM (") +
         joins + L")" + usrJoin + where;
}

SBoundQuery BuildStatusQuery(const SBoundQuery& where, bool pubList, bool act) {
  return SBoundQuery {sBuildStatusQuery(where.sSql, pubList, act), where.vsParams};
}

std::wstring sBuildStatusQueryOfHead(const CFileHead& head, const std::wstring& pubVersId, bool pubList, bool act) {
  return sBuildStatusQuery(pressel_part_assign::WhereOfHead(false, head, pubVersId).sSql, pubList, act);
}

SBoundQuery BuildStatusQueryOfHead(const CFileHead& head, const std::wstring& pubVersId, bool pubList, bool act) {
  return BuildStatusQuery(pressel_part_assign::WhereOfHead(true, head, pubVersId), pubList, act);
}

void CPartAssignMap::AddPart(const std::wstring& path, const std::wstring& file, DWORD reasons, eCreation kind) {
  auto [it, inserted] = try_emplace(path);
  if (inserted) it->second.eCrea = kind;
  it->second.uReasons |= reasons;
  it->second.setFiles.insert(file);
}

void CPartAssignMap::AssignByModel(CDBCoreW& core, const CFileHead& head, eCreation kind) {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_FILE, pressel_msg::kAssignPart, head.rsGetFile());
  CRecSet rows = pressel_part_assign::Run(
      core, SBoundQuery {L"SELECT DISTINCT Pub.ID_Pub, Pub.PubInstPath FROM (Pub INNER JOIN PubVersion ON "
                         L"PubVersion.PubID = Pub.ID_Pub) INNER JOIN Model ON Model.ID_Model = PubVersion.ModelID "
                         L"WHERE PubVersion.Latest = 1 AND Model.Modelic = ?",
                         {head.rsGetCode()}});
  if (rows.oEOF()) {
    hub.Write(MSG_ERROR, pressel_msg::kPartCouldNotAssigned, head.rsGetFile());
    return;
  }
  for (; !rows.oEOF(); rows.MoveNext()) {
    const std::wstring path = rows.sGetValueW(1);
    hub.Write(MSG_INFO, pressel_msg::kPartReferenceAssigned, path);
    AddPart(path, head.rsGetFile(), PART_BY_MODEL, kind);
  }
  rows.Close();
}

void CPartAssignMap::AssignByDmc(CDBCoreW& core, const CFileHead& head, eCreation kind) {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_FILE, pressel_msg::kAssignPart, head.rsGetFile());
  CRecSet rows = pressel_part_assign::Run(core, BuildStatusQueryOfHead(head, std::wstring(), true, false));
  if (rows.oEOF()) {
    hub.Write(MSG_ERROR, pressel_msg::kPartCouldNotAssigned, head.oHasDMC() ? head.rsGetDMC() : std::wstring());
    return;
  }
  for (; !rows.oEOF(); rows.MoveNext()) {
    const std::wstring path = rows.sGetValueW(2);
    hub.Write(MSG_INFO, pressel_msg::kPartReferenceAssigned, path);
    AddPart(path, head.rsGetFile(), PART_BY_DMC, kind);
  }
  rows.Close();
}

void CPartAssignMap::AssignBySupplement(CDBCoreW& core, const CFileHead& head, eCreation kind) {
  using pressel_part_assign::SRefCode;
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_FILE, pressel_msg::kAssignPart, head.rsGetFile());
  CXmlDocument doc = CXmlDocument::create();
  doc.SetProhibitDTD(false);
  doc.SetValidateOnParse(false);
  if (!doc.load(head.rsGetFileComplete())) hub.XMLThrowParserErrorW(doc, head.rsGetFileComplete());
  const CXmlNode status = doc.documentElement().selectSingleNode(CTag::rsGet(static_cast<CTag::eSuppl>(4), &head));
  if (!status) throw CVXExceptionW(pressel_msg::kNoDsStatus, head.rsGetFile());
  const CXmlNode refs = status.selectSingleNode(CTag::rsGet(static_cast<CTag::eSuppl>(20), &head));
  if (!refs) return;
  // Module, publication and IO references, in this order.
  std::vector<::SRefCode> read;
  CSuppl::ParseRefCode(refs, &head, static_cast<CTag::eSuppl>(21), read, true);
  CSuppl::ParseRefCode(refs, &head, static_cast<CTag::eSuppl>(24), read, false);
  CSuppl::ParseRefCode(refs, &head, static_cast<CTag::eSuppl>(25), read, false);
  std::vector<SRefCode> references;
  references.reserve(read.size());
  for (const ::SRefCode& r : read)
    references.push_back(SRefCode{r.sRefCode, r.sVariant1, r.sVariant2, r.sVariant3, r.sDmeProd, r.sDmeCode, r.sIssNo,
                                  r.sInWork, r.sLang, r.sCountry});
  auto assign = [&](const SBoundQuery& where) {
    CRecSet rows = pressel_part_assign::Run(core, BuildStatusQuery(where, true, false));
    bool found = false;
    for (; !rows.oEOF(); rows.MoveNext()) {
      const std::wstring path = rows.sGetValueW(2);
      hub.Write(MSG_INFO, pressel_msg::kPartReferenceAssigned, path);
      AddPart(path, head.rsGetFile(), PART_BY_SUPPL, kind);
      found = true;
    }
    rows.Close();
    return found;
  };
  for (const SRefCode& r : references) {
    if (assign(BuildStatusWhere(r.sCode, r.sDmeProd, r.sDmeCode, r.sIssNo, r.sInWork, r.sLang, r.sCountry,
                                std::wstring(), r.sAlt1, r.sAlt2, r.sAlt3)))
      continue;
    hub.Write(MSG_WARN, pressel_msg::kPartCouldNotAssignedAssign, r.sCode);
    const std::wstring none;
    if (!assign(BuildStatusWhere(r.sCode, none, none, none, none, none, none, none)))
      hub.Write(MSG_ERROR, pressel_msg::kPartCouldNotAssigned, r.sCode);
  }
}

void CPartAssignMap::AssignByPmc(DWORD* reasons, CDBCoreW& core, const CFileHead& head, eCreation kind) {
  rCGetMsgInst().Write(MSG_FILE, pressel_msg::kAssignPart, head.rsGetFile());
  AssignByStatusQuery(reasons, core, BuildStatusQueryOfHead(head, std::wstring(), false, true), head.rsGetFile(),
                      kind);
}

void CPartAssignMap::AssignByStatusQuery(DWORD* reasons, CDBCoreW& core, const SBoundQuery& query,
                                         const std::wstring& file, eCreation kind) {
  clear();
  if (reasons != nullptr) *reasons = 0;
  CMessage& hub = rCGetMsgInst();
  CRecSet rows = pressel_part_assign::Run(core, query);
  if (rows.oEOF()) {
    hub.Write(MSG_ERROR, pressel_msg::kPartCouldNotAssigned, file);
    return;
  }
  for (; !rows.oEOF(); rows.MoveNext()) {
    const std::wstring path = rows.sGetValueW(2);
    hub.Write(MSG_INFO, pressel_msg::kPartReferenceAssigned, path);
    const bool main = rows.uGetValue(3) == rows.uGetValue(4);
    const DWORD bit = main ? PART_MAIN_TOC : PART_PART_TOC;
    AddPart(path, file, bit, main ? kind : pressel_part_assign::ePartKind(kind));
    if (reasons != nullptr) *reasons |= bit;
  }
  rows.Close();
}

bool CPartAssignMap::AssignPartsOfFiles(CDBCoreW& core, eCreation kind, const CFileList& list, DWORD* reasons) {
  const std::vector<const CFileHead*> heads(list.rvGetFiles().begin(), list.rvGetFiles().end());
  return AssignPartsOfHeads(core, kind, heads, reasons);
}

bool CPartAssignMap::AssignPartsOfHeads(CDBCoreW& core, eCreation kind, const std::vector<const CFileHead*>& heads,
                                        DWORD* reasons) {
  try {
    for (const CFileHead* head : heads) {
      const CFileHead::eFileType type = head->eGetType();
      const bool applic = type == CFileHead::FT_APPLIC_ACC || type == CFileHead::FT_APPLIC_KAC;
      switch (kind) {
        case CREA_NEW:
        case CREA_SUSPEND:
        case CREA_RESUME:
          if (type == CFileHead::FT_PM || type == CFileHead::FT_IO) {
            AssignByPmc(reasons, core, *head, kind);
            continue;
          }
          break;
        case CREA_SUPPL:
          if (type == CFileHead::FT_DS) {
            AssignBySupplement(core, *head, kind);
            continue;
          }
          break;
        case CREA_SUSPEND_Part:
        case CREA_RESUME_Part:
          if (type == CFileHead::FT_DM) {
            AssignByDmc(core, *head, kind);
            continue;
          }
          break;
        case CREA_APPLIC:
          if (applic) {
            AssignByModel(core, *head, kind);
            continue;
          }
          break;
        case CREA_UPDATEPART:
          if (type == CFileHead::FT_DS) {
            AssignBySupplement(core, *head, kind);
            continue;
          }
          if (applic) {
            AssignByModel(core, *head, kind);
            continue;
          }
          break;
        default:
          break;
      }
      rCGetMsgInst().Write(MSG_FILE, pressel_msg::kSkipPart, head->rsGetFile());
    }
  } catch (...) {
    return false;
  }
  return true;
}

bool CPartAssignMap::AssignPartByDMC(CDBCoreW& core, const std::wstring& dmc, const std::wstring& lang,
                                     const std::wstring& issue, eCreation kind, DWORD* reasons) {
  try {
    const std::wstring key = dmc + L"_" + lang;
    rCGetMsgInst().Write(MSG_FILE, pressel_msg::kAssignPart, key);
    const std::size_t langDash = lang.find(L'-');
    const std::size_t issueDash = issue.find(L'-');
    const std::wstring none;
    const SBoundQuery where = BuildStatusWhere(
        dmc, none, none, issue.substr(0, issueDash), issueDash == std::wstring::npos ? none : issue.substr(issueDash + 1),
        lang.substr(0, langDash), langDash == std::wstring::npos ? none : lang.substr(langDash + 1), none);
    AssignByStatusQuery(reasons, core, BuildStatusQuery(where, false, true), key, kind);
  } catch (...) {
    return false;
  }
  return true;
}
