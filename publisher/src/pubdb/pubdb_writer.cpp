// The publication writer: set-up, statements on every connection, the end
// of a fill and the small readers around it.
#include <sys/stat.h>

#include <ctime>

#include "database/database.h"
#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "odbc/connection.h"
#include "pressel/messages.h"
#include "pressel/listeners.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_scripts.h"
#include "database/pubdb_tables.h"
#include "pubdb/pubdb_viewer.h"
#include "tabulo/compaction.h"
#include "tabulo/compaction_need.h"
#include "tabulo/rec_set.h"
#include "win/utf8.h"

namespace pressel_pubdb_writer {
// The whole OLE day number of the current UTC time.
DWORD uTodayUTC() {
  const std::time_t now = std::time(nullptr);
  return static_cast<DWORD>(now / 86400 + 25569);
}

bool oIsFileConnection(const CDBCoreW& db) {
  const ConnectionPtr connection = db.pCGetConnection();
  return connection && db.oIsConnOpen() && connection->eGetEngine() == odbc::eEngine::SQLite;
}

// The device and inode of the file at the path; false when there is none.
bool oFileIdentity(const std::string& path, unsigned long long& device, unsigned long long& inode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  device = static_cast<unsigned long long>(st.st_dev);
  inode = static_cast<unsigned long long>(st.st_ino);
  return true;
}

// The run's progress record connected (on) or disconnected; nothing without one.
void SwitchProgress(CDBProgress* progress, bool on) {
  if (progress == nullptr) return;
  if (on)
    progress->Init();
  else
    progress->Disconnect();
}
}  // namespace pressel_pubdb_writer

void ReadPubVersionRec(SPubVersionRec& r, CRecSet& rs) {
  r.muPubVersionID = rs.uGetValue(0);
  r.muVersion = rs.uGetValue(1);
  r.muLifeCycID = rs.uGetValue(2);
  r.moHasPackets = rs.uGetValue(3) != 0 || rs.uGetValue(4) != 0;
  r.muPVDate = rs.uGetValue(5);
  r.muPVMainActID = rs.uGetValue(6);
  r.msPVIssnoInwork = rs.sGetValueW(7);
  r.muRelDate = rs.uGetValue(8);
  r.msMandator = rs.sGetValueW(9);
  r.msPubTitle = rs.sGetValueW(10);
  r.msPrintCode = rs.sGetValueW(11);
  r.msTechRegCode = rs.sGetValueW(12);
  r.muPVRelID = rs.uGetValue(13);
  r.muModelID = rs.uGetValue(14);
  r.mo1000 = false;
  if (r.muLifeCycID > 1000) {
    r.mo1000 = true;
    r.muLifeCycID -= 1000;
  }
}

CDBPublish::CDBPublish(CPubMainBase* run) : mpRun(run) {}

CPubDataSet* CDBPublish::pCRunDataSet() const { return mpRun != nullptr ? mpRun->pCGetDataSet() : nullptr; }

bool CDBPublish::oIsDraftRun() const { return mpRun != nullptr && mpRun->oIsCreaDRAFT(); }

CDBPublish::~CDBPublish() {
  mpCTabs.reset();
  ReleaseFillState();
  for (CDBCoreBaseBase* core : mvpCCores) delete core;
}

void CDBPublish::Init(bool rePub, bool suspendAll, bool companion, std::wstring& modelic) {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kInitialiseDatabase);
  CPubMainBase* run = mpRun;
  const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
  std::wstring access, db2, sql;
  DWORD multi = 0;
  if (settings) {
    const CIniDatabase& db = settings->rCGetIniDatabase();
    if (!db.rsGetMDBTmpl().empty()) access = run->rsAddBasePath(db.rsGetMDBTmpl(), ePubPathIni);
    db2 = db.rsGetDB2Conn();
    sql = db.rsGetSQLConn();
    multi = db.uGetMultiLIns() >= 2 ? db.uGetMultiLIns() - 2 : db.uGetMultiLIns();
  }
  std::vector<CDBCoreW*> cores;
  std::vector<CDBOrmListenerDBW*> listeners;
  mpCCore = access.empty() && db2.empty() && sql.empty()
                ? nullptr
                : pCCreateDBCore(access, db2, sql, multi, &cores, &listeners);
  // Every core the factory made is the writer's, each with its listener.
  mvpCCores.assign(cores.begin(), cores.end());
  mvpCListeners.assign(listeners.begin(), listeners.end());
  if (!mpCCore) hub.Write(MSG_CRITICAL, access.empty() && db2.empty() && sql.empty() ? pressel_msg::kConfigurationErrorCouldNotDetermine : pressel_msg::kDatabaseConnectionCouldNotInitialised);
  mpDBMain = mpCCore;
  if (run && run->oIsCreatePackages()) {
    mpCScript = new CDbPubISAM(run->rsGetPathWork() + L"/ISAM",
                               (run->uGetUnitTestFlags() & CPubMainBase::kUtNoDirectScript) == 0);
    mvpCCores.push_back(mpCScript);
    auto* isam = new CDBOrmListenerISAMW;
    isam->SetDB(mpCScript);
    mvpCListeners.push_back(isam);
  }
  ReadPubState(companion);
  modelic = msModelic;
  const bool resume = run && run->oIsCreaRESUME();
  if (muPubID == 0 || !mpCPrevVersion || mpCPrevVersion->muLifeCycID == 50) {
    const DWORD id = rePub ? 36224 : suspendAll ? 36423 : resume ? 36424 : 0;
    if (id != 0) {
      mpCCore->Disconnect();
      hub.Write(MSG_CRITICAL, MsgId{id});
    }
  }
  if (mpCPrevVersion && (rePub || suspendAll)) {
    const SPubVersionRec* from =
        run && run->oIsCreaDRAFT() && mpCPrevVersion->mpCOther ? mpCPrevVersion->mpCOther : mpCPrevVersion.get();
    muNewRelDate = from->muRelDate;
  } else {
    muNewRelDate = pressel_pubdb_writer::uTodayUTC();
  }
  muSuspDate = suspendAll ? pressel_pubdb_writer::uTodayUTC() : 0;
  KeepFileConnection(access);
}

// A file database keeps its connection, idle and outside a transaction, for
// the fill: no second driver load and schema read. A server's connection
// would idle for the whole analysis: the fill opens it again.
void CDBPublish::KeepFileConnection(const std::wstring& accessPath) {
  using namespace pressel_pubdb_writer;
  msKeptFile.clear();
  if (!accessPath.empty() && oIsFileConnection(*mpCCore) &&
      oFileIdentity(sUtf16ToUtf8(accessPath), muKeptDevice, muKeptInode)) {
    msKeptFile = sUtf16ToUtf8(accessPath);
    return;
  }
  mpCCore->Disconnect();
}

void CDBPublish::CloseStaleConnection() {
  if (msKeptFile.empty()) return;
  unsigned long long device = 0, inode = 0;
  const bool same = pressel_pubdb_writer::oFileIdentity(msKeptFile, device, inode) && device == muKeptDevice &&
                    inode == muKeptInode;
  msKeptFile.clear();
  if (!same && mpCCore != nullptr) mpCCore->Disconnect();
}

void CDBPublish::ExecuteAll(eScriptFile file, const std::wstring& statement) {
  CScriptFileScope scope(mpCScript, file);
  for (CDBCoreBaseBase* core : mvpCCores) core->Execute(statement);
}

void CDBPublish::CloseAll() {
  for (CDBCoreBaseBase* core : mvpCCores) core->Close();
}

void CDBPublish::DisconnectAll() {
  mpCompactionAhead.reset();
  for (CDBCoreBaseBase* core : mvpCCores) core->Disconnect();
}

std::string CDBPublish::sCompactedFile() const {
  const CPubSettings* settings = mpRun ? mpRun->pCGetPubSets() : nullptr;
  if (!settings || settings->rCGetIniDatabase().rsGetMDBTmpl().empty() ||
      (mpRun->uGetUnitTestFlags() & CPubMainBase::kUtCompactAccess) == 0)
    return std::string();
  // Narrow as the compaction takes paths: Latin-1.
  return sToString(mpRun->rsAddBasePath(settings->rCGetIniDatabase().rsGetMDBTmpl(), ePubPathIni));
}

void CDBPublish::StartCompactionAhead() {
  mpCompactionAhead.reset();
  if (mpRun == nullptr || mpRun->uGetUsedCores() < 2 || mpCCore == nullptr ||
      !pressel_pubdb_writer::oIsFileConnection(*mpCCore))
    return;
  const std::string file = sCompactedFile();
  if (!file.empty()) mpCompactionAhead = std::make_unique<CCompactionAhead>(file);
}

bool CDBPublish::oCompactionPays(const std::string& path) {
  const CPubSettings* settings = mpRun ? mpRun->pCGetPubSets() : nullptr;
  const DWORD percent = settings != nullptr ? settings->rCGetIniDatabase().uGetCompactFreePercent()
                                            : CIniDatabase::kDefaultCompactFreePercent;
  if (percent == 0) return true;
  // A file whose pages cannot be read is compacted as ever: that tells what is wrong with it.
  SDatabasePages pages;
  const bool read = mpCCore != nullptr ? oReadDatabasePages(*mpCCore, path, pages) : oReadDatabasePages(path, pages);
  return !read || oWorthCompacting(pages, percent);
}

void CDBPublish::CommitAll(CDBProgress* progress) {
  using pressel_pubdb_writer::SwitchProgress;
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_STEP, pressel_msg::kActivatePublicationDatabase);
  hub.Write(MSG_SUBSTEP, pressel_msg::kCommitDatabase);
  const std::string path = sCompactedFile();
  bool access = !path.empty();
  if (access) SwitchProgress(progress, false);
  // The main connection stays open for the compaction: it has read the
  // file's schema already.
  for (CDBCoreBaseBase* core : mvpCCores) {
    core->Commit();
    if (!access || core != mpCCore) core->Disconnect();
  }
  if (access && !oCompactionPays(path)) {
    if (mpCCore != nullptr) mpCCore->Disconnect();
    SwitchProgress(progress, true);
    access = false;
  }
  if (access) {
    if (mpCCore != nullptr && mpCompactionAhead && mpCompactionAhead->rsGetPath() == path)
      CompactAccessDatabase(mpRun, path, *mpCCore, *mpCompactionAhead);
    else if (mpCCore != nullptr)
      CompactAccessDatabase(mpRun, path, *mpCCore);
    else
      CompactAccessDatabase(mpRun, path);
    SwitchProgress(progress, true);
  }
  mpCompactionAhead.reset();
}

void CDBPublish::ReleaseFillState() {
  for (CDBOrmListenerW* listener : mvpCListeners) delete listener;
  mvpCListeners.clear();
  mmActIDs.clear();
}

void CDBPublish::ReadPubFileHashes(TFileHashMap& hashes) {
  if (muPubID <= 1 || !mpCCore || (mpCPrevVersion && mpCPrevVersion->muLifeCycID == 10)) return;
  std::wstring sql = L"SELECT PFPath, PFName, PFExt, HashMD5 FROM PubFile WHERE PubID = " + sGetStrW(muPubID);
  if (mpCPrevVersion && mpCPrevVersion->mpCOther)
    sql += L" AND PubVersionID <> " + sGetStrW(mpCPrevVersion->mpCOther->muPubVersionID);
  for (CRecSet rs(*mpCCore, sql); !rs.oEOF(); rs.MoveNext())
    hashes.emplace(sMakeFileHashPath(rs.sGetValueW(0), rs.sGetValueW(1), rs.sGetValueW(2)), rs.sGetValueW(3));
}

void ReadSinglePubInfo(const CDBPublish& writer, SSinglePubInfo& info) {
  info = SSinglePubInfo();
  CDBCoreW* db = writer.pCGetCore();
  if (!db) return;
  info.uCount = db->uGetSingleRslt(L"SELECT Count(*) FROM Pub WHERE ID_Pub > 1");
  if (info.uCount != 1) return;
  std::vector<std::wstring> rows;
  db->FillStringVector(
      L"SELECT PubInstPath, PubTitle FROM Pub INNER JOIN PubVersion ON Pub.ID_Pub = PubVersion.PubID WHERE ID_Pub > 1 "
      L"ORDER BY ID_PubVersion DESC",
      rows, 2);
  // Without a version row path and title stay empty.
  if (rows.size() >= 2) {
    info.sInstPath = rows[0];
    info.sTitle = rows[1];
  }
}
