// The state change of a version, the base version of the current one, and
// the move of user data from the old acts to the new ones.
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/dates.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_delete_steps.h"
#include "database/pubdb_rows.h"
#include "pubdb/pubdb_scripts.h"
#include "database/pubdb_tables.h"
#include "tabulo/rec_set.h"

namespace pressel_pubdb_versions {
std::wstring sJoinTexts(const std::vector<std::wstring>& ids) {
  std::wstring text;
  for (const std::wstring& id : ids) text += (text.empty() ? L"" : L", ") + id;
  return text;
}

// The file database runs the join updates as UPDATE ... FROM with the same
// assignments: "UPDATE (T INNER JOIN TmpTbl ON c) SET T.a = x, b = y" becomes
// "UPDATE T SET a = x, b = y FROM TmpTbl WHERE c". Other statements stay.
std::wstring sFileDatabaseForm(const std::wstring& sql) {
  const std::wstring head = L"UPDATE (", join = L" INNER JOIN TmpTbl ON ", set = L") SET ";
  if (sql.compare(0, head.size(), head) != 0) return sql;
  const std::size_t joinAt = sql.find(join), setAt = sql.find(set);
  if (joinAt == std::wstring::npos || setAt == std::wstring::npos || setAt < joinAt) return sql;
  const std::wstring table = sql.substr(head.size(), joinAt - head.size());
  const std::wstring condition = sql.substr(joinAt + join.size(), setAt - joinAt - join.size());
  std::wstring assignments = sql.substr(setAt + set.size());
  const std::wstring prefix = table + L".";
  for (std::size_t at = assignments.find(prefix); at != std::wstring::npos; at = assignments.find(prefix, at))
    assignments.erase(at, prefix.size());
  return L"UPDATE " + table + L" SET " + assignments + L" FROM TmpTbl WHERE " + condition;
}

}  // namespace pressel_pubdb_versions

DWORD SPubVersionRec::uGetBaseVersionID(CDBCoreW& db, DWORD pubId, bool draftRun) {
  if (draftRun) {
    if (mpCOther) {
      if (mpCOther->muPVRelID != 0) return mpCOther->muPVRelID;
      mpCOther->muBaseID = mpCOther->muPubVersionID;
      return mpCOther->muBaseID;
    }
    muBaseID = muPubVersionID;
    return muBaseID;
  }
  if (muPVRelID != 0) return muPVRelID;
  if (muBaseID != 0) return muBaseID;
  if ((muLifeCycID == 30 && !mo1000) || muLifeCycID == 40 || muLifeCycID == 22) {
    CRecSet rs(db, L"SELECT ID_PubVersion, LifeCycID, PVMainActID FROM PubVersion WHERE PubID = " + sGetStrW(pubId) +
                       L" AND (Latest IS NULL OR Latest = -1) AND LifeCycID <> 30 AND LifeCycID <> 40 AND LifeCycID "
                       L"<> 10 AND LifeCycID <> 22 AND LifeCycID <> 1010 ORDER BY ID_PubVersion DESC");
    if (!rs.oEOF()) muBaseID = rs.uGetValue(0);
  } else {
    muBaseID = muPubVersionID;
  }
  return muBaseID;
}

bool CDBPublish::oFillStateChange(std::map<std::wstring, CTocEntryTOC*>& subTocs, TFileHashPair& hashes,
                                  DWORD lifeCycle, const std::wstring& issNo, const std::vector<DWORD>& statusIds,
                                  const std::vector<DWORD>& actIds) {
  using namespace pressel_pubdb_versions;
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  const bool suspend = run && run->oIsCreaSUSPEND(), resume = run && run->oIsCreaRESUME();
  const bool supplement = run && run->oIsCreaSUPPL(), applic = run && run->oIsCreaAPPLIC();
  if (!mpCPrevVersion || mpCPrevVersion->muLifeCycID == 50) {
    const DWORD id = suspend ? 36423 : 36424;
    CPubMainBase::gmVXInternalLog.WritePubLine(sGetStrW(muPubID), sGetErrorTextW(eGetPubDllLanguage(), MsgId{id}));
    hub.Write(MSG_ERROR, MsgId{id});
    hub.Write(MSG_CRITICAL, pressel_msg::kDatabaseInconsistentContactAdministrator);
  }
  SPubVersionRec& current = *mpCPrevVersion;
  const DWORD base = current.uGetBaseVersionID(*mpCCore, muPubID, oIsDraftRun());

  CDBPubVersion version;
  version.muPVDate = static_cast<DWORD>(dGetNowUTC());
  version.muVersion = muMaxVersion + 1;
  const bool draft = run && run->oIsCreaDRAFT();
  version.muVersionPrev = draft || current.muLifeCycID == 10 ? 0 : muMaxRelVersion;
  version.msPVIssnoInwork = issNo;
  version.muLifeCycID = lifeCycle;
  version.muLatest = suspend || resume ? 1 : 2;
  version.muRelDate = suspend ? muSuspDate : muNewRelDate;
  version.msDBVersion = msDBVersion;
  version.muPVRelID = base;
  version.msMandator = current.msMandator;
  version.msPubTitle = current.msPubTitle;
  version.msPrintCode = current.msPrintCode;
  version.msTechRegCode = current.msTechRegCode;
  mpCTabs->mCPubVersion.Persist(version);
  muPubVersionID = version.uGetID();

  CPubDataSet* dataSet = pCRunDataSet();
  if (supplement) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesSupplements);
    if (dataSet) PersistSuppls(*dataSet, subTocs, hashes);
  } else if (applic) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesConfigurationFiles);
    if (dataSet) PersistConfigFiles(*dataSet, hashes);
  }
  hub.Write(MSG_SUBSTEP, pressel_msg::kFinaliseDatabaseEntries);
  mpCTabs->PersistFinish();
  ExecuteAll(StmtPost, L"UPDATE PubVersion SET PVMainActID = " + sGetStrW(current.muPVMainActID) +
                           L" WHERE ID_PubVersion = " + sGetStrW(muPubVersionID));
  const std::wstring baseText = sGetStrW(base);
  if (suspend || resume) {
    if (base == current.muPubVersionID)
      ExecuteAll(StmtPost, L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = " + baseText);
    ExecuteAll(StmtPost, L"UPDATE PubVersion SET Latest = " + std::wstring(suspend ? L"-1" : L"NULL") +
                             L" WHERE ID_PubVersion = " + baseText);
  } else if (run && (run->oIsCreaSUSPEND_Part() || run->oIsCreaRESUME_Part())) {
    ExecuteAll(StmtPost, L"DELETE FROM PubFile WHERE PFTypeID = 9 AND PubVersionID = " + baseText);
    if (!statusIds.empty())
      ExecuteAll(StmtPost, L"UPDATE StatusInfo SET Suspended = " +
                               std::wstring(run->oIsCreaSUSPEND_Part() ? L"1" : L"0") +
                               L" WHERE ID_StatusInfo IN (" + pressel_pubdb_delete::sJoinIds(statusIds) + L")");
    if (!actIds.empty())
      ExecuteAll(StmtDirect,
                 L"DELETE FROM UsrStatusInfo WHERE ActID IN (" + pressel_pubdb_delete::sJoinIds(actIds) + L")");
  }
  mpCTabs.reset();
  return true;
}

bool CDBPublish::oExecuteForDBKind(DWORD kind, DWORD msgId, const std::wstring& param, const std::wstring& sql) {
  if (mpCScript) {
    CScriptFileScope scope(mpCScript, static_cast<eScriptFile>(kind));
    mpCScript->Execute(sql);
  }
  bool failed = false;
  for (CDBCoreBaseBase* core : mvpCCores) {
    const eDBType type = core->eGetDBType();
    if (type == eDBTypeTextTables || core == mpCScript) continue;
    if ((kind == 4 && type != eDBTypeAccess) || (kind == 5 && type != eDBTypeDB2) ||
        (kind == 6 && type != eDBTypeSQLServer))
      continue;
    try {
      core->Execute(kind == 4 ? pressel_pubdb_versions::sFileDatabaseForm(sql) : sql);
    } catch (const CVXAbort&) {
      throw;
    } catch (const std::exception&) {
      CPubMainBase::gmVXInternalLog.WritePubLine(sGetStrW(muPubID),
                                                 sGetErrorTextW(eGetPubDllLanguage(), MsgId{msgId}, param.c_str()));
      rCGetMsgInst().Write(MSG_MAJOR, MsgId{msgId}, param);
      failed = true;
    }
  }
  return failed;
}

void CDBPublish::UpdateActIDs(bool rePub) {
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  auto remap = [&]() {
    hub.Write(MSG_SUBSTEP, pressel_msg::kUpdateIDsReuseExistingData);
    FillTmpActIDs();
    if (!mpCPrevVersion) return;
    DWORD old = 0;
    if (run && run->oIsCreaDRAFT()) {
      old = mpCPrevVersion->mpCOther ? mpCPrevVersion->mpCOther->muPubVersionID : mpCPrevVersion->muPubVersionID;
    } else if (mpCPrevVersion->muLifeCycID == 10) {
      return;
    } else {
      old = mpCPrevVersion->uGetBaseVersionID(*mpCCore, muPubID, oIsDraftRun());
    }
    if (!mvSuspendedActs.empty())
      ExecuteAll(StmtPost, L"UPDATE StatusInfo SET Suspended = 1 WHERE EXISTS (SELECT * FROM TmpTbl WHERE "
                           L"StatusInfo.ActID = TmpTbl.i2 AND TmpTbl.i1 IN (" +
                               pressel_pubdb_versions::sJoinTexts(mvSuspendedActs) + L"))");
    const std::wstring n = sGetStrW(muPubVersionID), o = sGetStrW(old);
    // The statements of one table: the Access form, then the DB2 form, run
    // again for SQL Server.
    struct STable {
      DWORD uMsg;
      std::vector<std::pair<const wchar_t*, std::wstring>> vAccess, vOthers;
    };
    std::vector<STable> tables;
    tables.push_back(
        {36807,
         {{L"ActIDs+PubVersID", L"UPDATE (Notes INNER JOIN TmpTbl ON Notes.ActIdTmp = TmpTbl.i1) SET Notes.ActID = "
                                L"TmpTbl.i2, Notes.PubVersionID = " + n + L", ActIdTmp = 0"},
          {L"Delete", L"DELETE FROM Notes WHERE ActID = 1"}},
         {{L"ActIDs", L"UPDATE Notes SET ActID = (SELECT i2 FROM TmpTbl WHERE ActIdTmp = i1) WHERE EXISTS (SELECT * "
                      L"FROM TmpTbl WHERE ActIdTmp = i1)"},
          {L"ActIDs0", L"UPDATE Notes SET ActIdTmp = 0 WHERE EXISTS (SELECT * FROM TmpTbl WHERE ActIdTmp = i1)"},
          {L"PubVersID", L"UPDATE Notes SET PubVersionID = " + n + L" WHERE PubVersionID = " + o},
          {L"Delete", L"DELETE FROM Notes WHERE ActID = 1"}}});
    if (rePub && run && run->oIsCreaNEW())
      tables.push_back(
          {36806,
           {{L"ActIDs", L"UPDATE (UsrStatusInfo INNER JOIN TmpTbl ON UsrStatusInfo.ActIdTmp = TmpTbl.i1) SET "
                        L"UsrStatusInfo.ActID = TmpTbl.i2, ActIdTmp = 0"},
            {L"Delete", L"DELETE FROM UsrStatusInfo WHERE ActID = 1"}},
           {{L"ActIDs", L"UPDATE UsrStatusInfo SET ActID = (SELECT i2 FROM TmpTbl WHERE ActIdTmp = i1) WHERE EXISTS "
                        L"(SELECT * FROM TmpTbl WHERE ActIdTmp = i1)"},
            {L"ActIDs0",
             L"UPDATE UsrStatusInfo SET ActIdTmp = 0 WHERE EXISTS (SELECT * FROM TmpTbl WHERE ActIdTmp = i1)"},
            {L"Delete", L"DELETE FROM UsrStatusInfo WHERE ActID = 1"}}});
    tables.push_back(
        {36809,
         {{L"ActIDs+PubVersID", L"UPDATE (DefcyRep INNER JOIN TmpTbl ON DefcyRep.ActIdTmp = TmpTbl.i1) SET "
                                L"DefcyRep.ActID = TmpTbl.i2, DefcyRep.PubVersID = " + n}},
         {{L"ActIDs", L"UPDATE DefcyRep SET ActID = (SELECT i2 FROM TmpTbl WHERE ActIdTmp = i1) WHERE EXISTS (SELECT "
                      L"* FROM TmpTbl WHERE ActIdTmp = i1)"},
          {L"PubVersID", L"UPDATE DefcyRep SET PubVersID = " + n + L" WHERE PubVersID = " + o}}});
    for (const STable& table : tables) {
      for (const auto& [param, sql] : table.vAccess) oExecuteForDBKind(4, table.uMsg, param, sql);
      for (DWORD kind : {5u, 6u})
        for (const auto& [param, sql] : table.vOthers) oExecuteForDBKind(kind, table.uMsg, param, sql);
    }
    const DWORD flags = run ? run->uGetUnitTestFlags() : CPubMainBase::kAllUnitTestFlags;
    if (!goRegDeveloper && flags == CPubMainBase::kAllUnitTestFlags)
      for (DWORD kind : {4u, 5u, 6u}) oExecuteForDBKind(kind, 36810, std::wstring(), L"DELETE FROM TmpTbl");
  };
  try {
    remap();
  } catch (const CVXAbort&) {
    throw;
  } catch (const CVXExceptionW& e) {
    hub.Write(MSG_ERROR, pressel_msg::kFunctionFailure, L"CDBPublish::UpdateActIDs", e.sGetMsg(eGetPubDllLanguage()));
  } catch (...) {
    hub.Write(MSG_ERROR, pressel_msg::kUpdateActIdsFailed);
  }
  CheckPubDllStop();
}
