// The status rows a partial suspension or resumption addresses in the
// latest version, judged row by row.
#include <set>

#include "fundel/numbers.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pubdb/db_publish.h"
#include "pubdb/part_assign.h"
#include "pubdb/pubdb_delete_steps.h"
#include "tabulo/rec_set.h"

namespace pressel_part_assign {
CRecSet Run(CDBCoreW& core, const SBoundQuery& query);
}  // namespace pressel_part_assign

namespace pressel_pubdb_part {
// The text before and after the first "-" ("de-DE", "002-00"); the second
// part is empty without one.
std::pair<std::wstring, std::wstring> SplitAtDash(const std::wstring& text) {
  const std::size_t at = text.find(L'-');
  if (at == std::wstring::npos) return {text, std::wstring()};
  return {text.substr(0, at), text.substr(at + 1)};
}

// Judges every row of the query; the number of rows.
DWORD uJudgeRows(CDBCoreW& db, const SBoundQuery& query, bool suspendRun, std::vector<DWORD>& statusIds,
                 std::vector<DWORD>& adminActs, std::vector<DWORD>* subTocs, std::vector<DWORD>* containers) {
  DWORD rows = 0;
  CRecSet rs = pressel_part_assign::Run(db, query);
  for (; !rs.oEOF(); rs.MoveNext(), ++rows) CDBPublish::EvalPartActRow(rs, suspendRun, statusIds, adminActs, subTocs, containers);
  rs.Close();
  return rows;
}
}  // namespace pressel_pubdb_part

void CDBPublish::EvalPartActRow(CRecSet& rs, bool suspendRun, std::vector<DWORD>& statusIds, std::vector<DWORD>& adminActs,
                                std::vector<DWORD>* subTocs, std::vector<DWORD>* containers) {
  CMessage& hub = rCGetMsgInst();
  const DWORD statusId = rs.uGetValue(0);
  if (statusId == 0) {
    hub.Write(MSG_ERROR, pressel_msg::kItNotPossibleSuspendData);
    return;
  }
  const bool suspended = rs.uGetValue(1) != 0;
  const DWORD adminAct = rs.uGetValue(2);
  if (adminAct != 0) {
    hub.Write(MSG_WARN, suspended ? pressel_msg::kDataModuleAlreadySuspendedAdministrator : pressel_msg::kDataModuleAlreadyResumedAdministrator);
    statusIds.push_back(statusId);
    adminActs.push_back(adminAct);
  } else if (suspended == suspendRun) {
    hub.Write(MSG_WARN, suspended ? pressel_msg::kDataModuleAlreadySuspended : pressel_msg::kDataModuleNotSuspended);
  } else {
    statusIds.push_back(statusId);
  }
  const DWORD act = rs.uGetValue(3), siType = rs.uGetValue(4), modType = rs.uGetValue(5);
  if (subTocs && (siType == 3 || siType == 6 || siType == 7)) subTocs->push_back(act);
  if (containers && modType == 9) containers->push_back(act);
}

void CDBPublish::CollectPartActs(DWORD versionId, std::vector<DWORD>& statusIds, std::vector<DWORD>& adminActs) {
  using namespace pressel_pubdb_part;
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  const bool suspendRun = run && run->oIsCreaSUSPEND_Part();
  const std::wstring version = sGetStrW(versionId);
  mpCCore->Connect();
  struct SCloseAtEnd {
    CDBCoreW* mpDB;
    ~SCloseAtEnd() { mpDB->CloseConnect(); }
  } close {mpCCore};
  std::vector<DWORD> containers;
  CFileList* files = run ? run->pCGetFileList() : nullptr;
  if (!files || files->rvGetFiles().empty()) {
    const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
    const CIniTOC* toc = settings ? &settings->rCGetIniTOC() : nullptr;
    const std::wstring code = toc ? toc->rsGetTocCode() : std::wstring();
    const std::wstring langText = toc ? toc->rsGetTocLang() : std::wstring();
    const auto [lang, country] = SplitAtDash(langText);
    const auto [issue, inWork] = SplitAtDash(toc ? toc->rsGetTocIssno() : std::wstring());
    CMessage::CBlock block(hub, suspendRun ? pressel_msg::kSuspendSubToc : pressel_msg::kResumeSubToc, code + L"_" + langText, nullptr);
    std::vector<DWORD> subTocs;
    const SBoundQuery where = BuildStatusWhere(code, L"", L"", issue, inWork, lang, country, version);
    if (uJudgeRows(*mpCCore, BuildStatusQuery(where, false, false), suspendRun, statusIds, adminActs, &subTocs, &containers) == 0)
      hub.Write(MSG_WARN, pressel_msg::kEntryNotFoundDatabase);
    // Level by level below the addressed sub-TOC; each act once, so a
    // structure that refers to itself ends.
    std::set<DWORD> seen(subTocs.begin(), subTocs.end());
    while (!subTocs.empty()) {
      std::vector<DWORD> next;
      const SBoundQuery level {L" WHERE TocActID IN (" + pressel_pubdb_delete::sJoinIds(subTocs) + L")", {}};
      uJudgeRows(*mpCCore, BuildStatusQuery(level, false, false), suspendRun, statusIds, adminActs, &next, &containers);
      subTocs.clear();
      for (DWORD act : next)
        if (seen.insert(act).second) subTocs.push_back(act);
    }
  } else {
    for (const CFileHead* head : files->rvGetFiles()) {
      const std::wstring code = head->oHasDMC() ? head->rsGetDMC() : head->rsGetCode();
      CMessage::CBlock block(hub, suspendRun ? pressel_msg::kSuspendFileDataModuleCode : pressel_msg::kResumeFileDataModuleCode, code, nullptr);
      if (uJudgeRows(*mpCCore, BuildStatusQueryOfHead(*head, version, false, false), suspendRun, statusIds, adminActs, nullptr,
                     &containers) == 0)
        hub.Write(MSG_WARN, pressel_msg::kEntryNotFoundDatabase);
    }
  }
  if (!containers.empty()) {
    hub.Write(MSG_INFO, suspendRun ? pressel_msg::kSuspendFileDataModuleCode : pressel_msg::kResumeFileDataModuleCode, L"CONTAINER (" + sGetStrW(static_cast<DWORD>(containers.size())) + L")");
    const SBoundQuery alternatives {
        L" WHERE StatusInfo.ParentActID IN (" + pressel_pubdb_delete::sJoinIds(containers) + L") AND StatusInfo.PubVersionID=" + version, {}};
    uJudgeRows(*mpCCore, BuildStatusQuery(alternatives, false, false), suspendRun, statusIds, adminActs, nullptr, nullptr);
  }
}
