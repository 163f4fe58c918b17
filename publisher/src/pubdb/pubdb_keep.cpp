// Removing replaced versions: the acts kept for reuse, the users' data
// parked on act 1 across the version change, the deletion steps on every
// connection, and the pairing of old and new acts after the fill.
#include <algorithm>

#include "library/message_ids.h"
#include "fundel/numbers.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_delete_steps.h"
#include "database/pubdb_rows.h"
#include "pubdb/pubdb_scripts.h"
#include "tabulo/orm.h"

namespace pressel_pubdb_keep {
// The run's unit-test flags; every feature bit counts as set without a run.
DWORD uKeepFlags(const CPubMainBase* run) { return run ? run->uGetUnitTestFlags() : CPubMainBase::kAllUnitTestFlags; }
}  // namespace pressel_pubdb_keep

namespace pressel_pubdb_delete {
std::wstring sJoinIds(const std::vector<DWORD>& ids) {
  std::wstring out;
  for (DWORD id : ids) {
    if (!out.empty()) out += L", ";
    out += sGetStrW(id);
  }
  return out;
}
}  // namespace pressel_pubdb_delete

void CDBPublish::DeleteOldVersions(bool rePub, bool byRelease) {
  using namespace pressel_pubdb_keep;
  if (muPubID <= 1) return;
  CPubMainBase* run = mpRun;
  const bool draft = run && run->oIsCreaDRAFT();
  const SPubVersionRec* previous = mpCPrevVersion.get();
  std::wstring condition, replaced;
  if (byRelease) {
    if (!previous) return;
    DWORD release = 0;
    if (draft) {
      release = previous->mpCOther ? previous->mpCOther->muPubVersionID : previous->muPubVersionID;
    } else {
      if (previous->muLifeCycID == 10) return;
      release = mpCPrevVersion->uGetBaseVersionID(*mpCCore, muPubID, oIsDraftRun());
    }
    std::vector<DWORD> versions;
    mpCCore->FillDWordVector(L"SELECT ID_PubVersion FROM PubVersion WHERE PVRelID = " + sGetStrW(release), versions);
    if (versions.empty()) {
      // Inconsistent data: no version in the chain, so nothing to remove.
      CPubMainBase::gmVXInternalLog.WritePubLine(sGetStrW(muPubID),
                                                 L"DeleteOldVersions: no version of release " + sGetStrW(release));
      return;
    }
    condition = L"PubVersionID IN (" + pressel_pubdb_delete::sJoinIds(versions) + L")";
  } else {
    condition = L"PubID = " + sGetStrW(muPubID);
    if (previous && previous->muLifeCycID == 10)
      replaced = sGetStrW(previous->muPubVersionID);
    else if (previous && previous->mpCOther)
      replaced = sGetStrW(previous->mpCOther->muPubVersionID);
  }

  CScriptFileScope scope(mpCScript, StmtPre);
  const DWORD flags = uKeepFlags(run);
  if ((flags & CPubMainBase::kUtKeepUserData) != 0) CollectReuseIDs(rePub);
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kRemoveOldVersionPublication);
  const auto statements = pressel_pubdb_delete::vDeleteStatements(condition, rePub);
  const bool progress = !(run && run->oIsEnvironKORLA());
  for (CDBCoreBaseBase* db : mvpCCores) {
    if ((flags & CPubMainBase::kUtKeepUserData) != 0) KeepUserData(*db, rePub, condition, replaced);
    db->Execute(std::wstring(L"DELETE FROM TmpTbl"));
    const std::wstring kind = pressel_pubdb_delete::sConnectionKindText(db->eGetDBType());
    for (const auto& [label, statement] : statements) {
      pressel_pubdb_delete::DeleteCascade(label, progress, kind, *db, statement);
      CallStepHook(label);
    }
  }
}

void CDBPublish::CollectReuseIDs(bool rePub) {
  CPubMainBase* run = mpRun;
  const bool draft = run && run->oIsCreaDRAFT();
  const SPubVersionRec* previous = mpCPrevVersion.get();
  if (!previous || previous->muLifeCycID == 50 || (previous->muLifeCycID == 10 && !draft)) return;
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kCollectIDsReuseExistingData);
  DWORD version = 0;
  if (draft)
    version = previous->mpCOther ? previous->mpCOther->muPubVersionID : previous->muPubVersionID;
  else
    version = mpCPrevVersion->uGetBaseVersionID(*mpCCore, muPubID, oIsDraftRun());
  const std::wstring id = sGetStrW(version);
  if (rePub && run && run->oIsCreaNEW()) pressel_pubdb_delete::CollectSuspendedActs(*mpCCore, id, mvSuspendedActs);
  if ((pressel_pubdb_keep::uKeepFlags(run) & CPubMainBase::kUtKeepUserData) != 0)
    pressel_pubdb_delete::CollectActIDs(*mpCCore, id, mmActIDs);
  CheckPubDllStop();
}

void CDBPublish::KeepUserData(CDBCoreBaseBase& db, bool userStates, const std::wstring& condition,
                              const std::wstring& replacedVersion) {
  CPubMainBase* run = mpRun;
  const bool dropReplaced = !replacedVersion.empty() && db.eGetDBType() != eDBTypeTextTables;
  const std::wstring onActs = L" WHERE EXISTS (SELECT ID_Act FROM Act WHERE ActID = ID_Act AND " + condition + L")";
  if (dropReplaced) db.Execute(L"DELETE FROM Notes WHERE PubVersionID = " + replacedVersion);
  // Notes carry no PubID: they are found through their acts like the others.
  db.Execute(L"UPDATE Notes SET ActIdTmp = ActID, ActID = 1" + onActs);
  if (userStates && run && run->oIsCreaNEW()) db.Execute(L"UPDATE UsrStatusInfo SET ActIdTmp = ActID, ActID = 1" + onActs);
  if (dropReplaced) db.Execute(L"DELETE FROM DefcyRep WHERE PubVersID = " + replacedVersion);
  db.Execute(L"UPDATE DefcyRep SET ActIdTmp = ActID, ActID = 1" + onActs);
  db.Execute(L"UPDATE ExternalRef SET RefState = 0 WHERE " + condition);
  CheckPubDllStop();
}

void CDBPublish::FillTmpActIDs() {
  std::map<std::wstring, SActIDs> current;
  pressel_pubdb_delete::CollectActIDs(*mpCCore, sGetStrW(muPubVersionID), current);
  for (auto& [key, acts] : mmActIDs) {
    const auto found = current.find(key);
    if (found != current.end()) acts.mvuNew = found->second.mvuOld;
  }
  CDBOrmTableBaseW table(mvpCListeners, L"TmpTbl");
  table.DefineCol(L"i1", CDBOrmTableBaseW::eColInt, CDBOrmTableBaseW::eColFlagNone, 0, false);
  table.DefineCol(L"i2", CDBOrmTableBaseW::eColInt, CDBOrmTableBaseW::eColFlagNone, 0, false);
  table.PersistStart();
  for (const auto& [key, acts] : mmActIDs) {
    const std::size_t oldCount = acts.mvuOld.size(), newCount = acts.mvuNew.size();
    if (oldCount != newCount)
      CPubMainBase::gmVXInternalLog.WritePubLine(sGetStrW(muPubID), L"TmpActID Old<>New: " + sGetStrW(oldCount) +
                                                                        L"<>" + sGetStrW(newCount) + L" (" + key + L")");
    if (newCount == 0) continue;
    for (std::size_t i = 0; i < oldCount; ++i) {
      // Surplus old acts go to the key's last new act, so the data of a
      // module shown once less stays with it.
      const DWORD next = acts.mvuNew[std::min(i, newCount - 1)];
      if (next == acts.mvuOld[i]) continue;
      CDBTmpTbl pair;
      pair.mui1 = acts.mvuOld[i];
      pair.mui2 = next;
      table.Persist(pair);
    }
  }
  table.PersistFinish();
}
