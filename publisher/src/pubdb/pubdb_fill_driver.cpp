// The database fill of a run: connection, transactions, the table set, and
// either the new version or the state change of the current one. Every
// failure ends the run with Critical 39035; nothing is committed here.
#include <cerrno>
#include <string>
#include <vector>

#include "fundel/files.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pressel/toc_entry_toc.h"
#include "pubdb/db_publish.h"
#include "database/pubdb_tables.h"
#include "toc/toc_file.h"
#include "win/utf8.h"

namespace pressel_pubdb_fill_driver {
// The column PubInstPath holds this many bytes; a longer key would be cut
// and never found again.
constexpr std::size_t kInstPathBytes = 50;

void FillCritical(const std::wstring& text) { rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kFunctionFailure, L"CDBPublish::oFillDB", text); }
}  // namespace pressel_pubdb_fill_driver

bool CDBPublish::oFillDB(std::map<std::wstring, CTocEntryTOC*>& subTocs, const SFillEdition& edition,
                         TFileHashPair& hashes, bool rePub, DWORD lifeCycle, bool suspended,
                         const std::vector<std::wstring>& brexFiles) {
  using namespace pressel_pubdb_fill_driver;
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  hashes.oDraft = run != nullptr && run->oIsCreaDRAFT();
  const std::wstring instPath = run ? run->sGetProjInstPath() : std::wstring();
  if (sUtf16ToUtf8(instPath).size() > kInstPathBytes)
    FillCritical(L"installation path longer than 50 bytes: " + instPath);
  try {
    CloseStaleConnection();
    std::vector<DWORD> statusIds, actIds;
    if (run && (run->oIsCreaSUSPEND_Part() || run->oIsCreaRESUME_Part())) {
      CollectPartActs(mpCPrevVersion ? mpCPrevVersion->muPVRelID : 0, statusIds, actIds);
      if (statusIds.empty()) {
        hub.Write(MSG_WARN, run->oIsCreaSUSPEND_Part() ? pressel_msg::kAllDataModulesAlreadySuspended : pressel_msg::kAllDataModulesAlreadyActive);
        return false;
      }
    }
    CheckPubDllStop();
    if (run && run->oIsDebug()) CDBCoreBaseBase::SetDBCoreExecuteDetail();
    mpCCore->Connect();
    for (CDBCoreBaseBase* core : mvpCCores) core->BeginTrans();
    ReadPubFileHashes(hashes.first);
    CheckPubDllStop();
    const SPubVersionRec* related =
        mpCPrevVersion ? (mpCPrevVersion->mpCOther ? mpCPrevVersion->mpCOther : mpCPrevVersion.get()) : nullptr;
    const bool draftBased = related && related->muLifeCycID == 10;
    if (muMaxVersion != 0) {
      if (run && run->oIsCreaNEW())
        DeleteOldVersions(rePub, rePub);
      else if (run && run->oIsCreaDRAFT() && draftBased)
        DeleteOldVersions(rePub, true);
    }
    CheckPubDllStop();
    const bool stateChange = run && (run->oIsCreaSUSPEND() || run->oIsCreaRESUME() || run->oIsCrea_Part());
    hub.Write(MSG_SUBSTEP, stateChange ? pressel_msg::kChangeDatabaseTables : pressel_msg::kFillDatabaseTables);
    rCreateTabs();
    CheckPubDllStop();
    if (stateChange) {
      std::wstring issNo;
      const CPubSettings* settings = run->pCGetPubSets();
      if (settings && settings->rCGetIniTOC().oIsTocStructTOCCODE()) {
        if (mpCPrevVersion) issNo = mpCPrevVersion->msPVIssnoInwork;
      } else if (const CTOCFile* toc = run->pCGetToc(); toc && toc->pGetMainTocEntry()) {
        issNo = toc->pGetMainTocEntry()->sGetTxtIssNo();
      }
      return oFillStateChange(subTocs, hashes, lifeCycle, issNo, statusIds, actIds);
    }
    FillVersion(hashes, edition, rePub, lifeCycle, suspended, brexFiles, draftBased);
    return true;
  } catch (const _com_error& e) {
    if (!msDebugText.empty()) {
      const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
      const std::wstring folder = settings ? settings->rCGetIniPath().rsGetBaseIn() : std::wstring();
      WriteFile(msDebugText, folder + L"/LogErr-Debugging.txt", L"wb");
      msDebugText.clear();
    }
    const std::wstring& detail = CDBCoreBaseBase::rsGetDBCoreExecuteDetail();
    if (!detail.empty()) hub.Write(MSG_MAJOR, pressel_msg::kBadSQLQueryLengthSQL, sGetStrW(static_cast<DWORD>(detail.size())), detail);
    const std::wstring description = e.Description();
    FillCritical(L"COM error: " + (description.empty() ? std::wstring(L"(unknown reason)") : description) +
                 sGetDBErrorHint(description));
  } catch (const CVXExceptionW& e) {
    FillCritical(e.sGetMsg(eGetPubDllLanguage()));
  } catch (const CVXAbort&) {
    FillCritical(L"error");
  } catch (...) {
    FillCritical(L"general (error code=" + sGetStrW(static_cast<DWORD>(errno)) + L")");
  }
  return false;
}
