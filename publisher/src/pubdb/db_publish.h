// The publication database writer of a run, and the services of the fill
// around it: configuration properties, the server environment's name, the
// diagnostics added to a database error, and the queries of the deletion of
// publications. The writer's set-up and fill come with the database writer.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/pub_writer_state.h"
#include "database/pubdb_rows.h"
#include "pubdb/pubdb_files.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/orm_listeners.h"

// The print edition as the fill of a new version takes it: whether it was
// made (its file's rows are written then), known at the fill's start; or,
// with wait set, made beside the fill's first steps: wait blocks until the
// edition is done, adds the hashes its step computed to the pair (where a
// name has both, the edition's) and tells whether it was made. The rows
// before the edition's own do not depend on it.
struct SFillEdition {
  bool oCreated = false;
  std::function<bool(TFileHashPair&)> wait;
};

class CCompactionAhead;
class CDBProgress;
class CDBTabs;
class CDbPubISAM;
class CTocEntryTOC;
class CTocDBProps;
class CMod;
class CPubDataSet;
class CPubMainBase;
class CRecSet;
class CMod;
class CTagModel;
class CTocDBProps;
class CTocEntryFile;
enum eScriptFile : DWORD;

// Server environment of an installation: none, "prod", "stage", "test", "dev".
enum eServerEnv : DWORD { SERVERENV_NONE = 0, SERVERENV_PROD = 1, SERVERENV_STAGE = 2, SERVERENV_TEST = 3,
                          SERVERENV_DEV = 4 };

// One PubVersion row read back. A life cycle above 1000 is kept reduced by
// 1000 with mo1000 set. mpCOther: a second latest version (a draft beside
// the released one), owned by the writer.
struct SPubVersionRec {
  DWORD muPubVersionID = 0, muVersion = 0, muLifeCycID = 0;
  bool moHasPackets = false;
  DWORD muPVDate = 0, muPVMainActID = 0;
  std::wstring msPVIssnoInwork;
  DWORD muRelDate = 0;
  std::wstring msMandator, msPubTitle, msPrintCode, msTechRegCode;
  DWORD muPVRelID = 0, muModelID = 0;
  bool mo1000 = false;
  SPubVersionRec* mpCOther = nullptr;
  DWORD muBaseID = 0;  // cache of uGetBaseVersionID; 0: not yet known

  // The version a state change or a new release refers to: the related
  // version, the newest earlier release for a suspend, resume or supplement
  // version (read from the database), else the record's own id; 0 when
  // none is found. In a draft run: the linked version's release (its own id
  // without one), else the record's own id.
  DWORD uGetBaseVersionID(CDBCoreW& db, DWORD pubId, bool draftRun);
};

// Reads the current row of a result set of the 15 version columns (ID_PubVersion,
// Version, LifeCycID, PacketSizeFull, PacketSizeDelta, PVDate, PVMainActID,
// PVIssnoInwork, RelDate, Mandator, PubTitle, PrintCode, TechRegCode, PVRelID,
// ModelID).
void ReadPubVersionRec(SPubVersionRec& record, CRecSet& rs);

// The acts of a module code (kind 1) or an ICN (kind 0): those of the
// previous version in ascending order, and those the new version writes.
struct SActIDs {
  DWORD muKind = 1;
  std::vector<DWORD> mvuOld;
  std::vector<DWORD> mvuNew;
};

// One publication of the database: its id (decimal text) and its
// installation path.
struct SPubDeleteEntry {
  std::wstring sPubID;
  std::wstring sInstPath;
};

class CDBPublish final : public CRunWriterIds, public IPubWriterState {
 public:
  // The writer of the run whose queries it is given (null: a writer without
  // a run).
  explicit CDBPublish(CPubMainBase* run);
  CDBPublish(const CDBPublish&) = delete;
  CDBPublish& operator=(const CDBPublish&) = delete;
  // Frees the tables, the version records, the listeners and every connection.
  ~CDBPublish();

  // The set-up: connections from the Database settings (Critical 36176 or
  // 36816 without one), the script writer of a package run, the state of
  // the publication, the checks of runs that need an earlier version
  // (Critical 36224, 36423, 36424), the release and suspension dates; the
  // connection is disconnected at the end. modelic receives msModelic.
  void Init(bool rePub, bool suspendAll, bool companion, std::wstring& modelic);
  // What the database holds for the publication (versions, server, model).
  void ReadPubState(bool companion);
  // Runs the statement on every connection, the script file selected.
  void ExecuteAll(eScriptFile file, const std::wstring& sql);
  void CloseAll();
  // Disconnects every connection; a compacted copy written ahead is dropped.
  void DisconnectAll();
  // Commits and disconnects every connection; a SQLite file is compacted
  // when its free pages reach the Database setting CompactFreePercent, the
  // run's progress record (may be null) disconnected meanwhile.
  void CommitAll(CDBProgress* progress);
  // Deletes the listeners and empties the act map.
  void ReleaseFillState();
  // With two cores or more, the compacted copy of the SQLite file the
  // commit compacts gets its schema on a thread of its own from now on.
  void StartCompactionAhead();
  // The earlier versions' file hashes by relative name; the first row of a
  // name wins.
  void ReadPubFileHashes(TFileHashMap& hashes);

  // The table set of a fill over the writer's listeners: columns and
  // counters from the connection, started, dependencies declared.
  CDBTabs& rCreateTabs();
  CDBTabs* pCGetTabs() const { return mpCTabs.get(); }
  // The fill of a new version; the steps of later fills are named steps.
  void FillVersion(TFileHashPair& hashes, const SFillEdition& edition, bool rePub, DWORD lifeCycle, bool suspended,
                   const std::vector<std::wstring>& brexFiles, bool draftAmongLatest);
  void FillVersion(TFileHashPair& hashes, bool pdfEntries, bool rePub, DWORD lifeCycle, bool suspended,
                   const std::vector<std::wstring>& brexFiles, bool draftAmongLatest) {
    FillVersion(hashes, SFillEdition{pdfEntries, {}}, rePub, lifeCycle, suspended, brexFiles, draftAmongLatest);
  }
  // The publication (new ones only; an existing one's INSERT goes to the
  // PubID script of a package run), the version, the root content, TOC
  // title and act rows with their links, and the main TOC's status row.
  void PersistPubAndVersion(DWORD relDate, DWORD lifeCycle);
  // The status row of a TOC-level entry.
  void PersistTocStatus(CDBOrmTableBaseW& table, DWORD pubFileId, DWORD actId, const std::wstring& mCode,
                        const CTocEntryTOC* toc);
  // Steps 13 to 17 of the fill: finishing the tables and the version's
  // final statements.
  void FinishVersion(bool rePub, bool suspended, bool draftAmongLatest);
  // Fill driver, state changes and act remapping.
  // Writes the run into the database: a new version, or the state change of
  // the current one. False only when a suspend or resume of parts changes no
  // module; every failure ends the run with Critical 39035. Commits nothing.
  // The hashes are marked as the run's (a draft keeps none).
  bool oFillDB(std::map<std::wstring, CTocEntryTOC*>& subTocs, const SFillEdition& edition, TFileHashPair& hashes,
               bool rePub, DWORD lifeCycle, bool suspended, const std::vector<std::wstring>& brexFiles);
  bool oFillDB(std::map<std::wstring, CTocEntryTOC*>& subTocs, bool pdfEntries, TFileHashPair& hashes, bool rePub,
               DWORD lifeCycle, bool suspended, const std::vector<std::wstring>& brexFiles) {
    return oFillDB(subTocs, SFillEdition{pdfEntries, {}}, hashes, rePub, lifeCycle, suspended, brexFiles);
  }
  // The version row of a suspend, resume, supplement or applicability run
  // and the marks on the earlier rows; the table set is deleted. True.
  bool oFillStateChange(std::map<std::wstring, CTocEntryTOC*>& subTocs, TFileHashPair& hashes, DWORD lifeCycle,
                        const std::wstring& issNo, const std::vector<DWORD>& statusIds,
                        const std::vector<DWORD>& actIds);
  // Moves notes, user suspensions and deficiency reports of the old acts to
  // the new ones; failures are reported, not passed on.
  void UpdateActIDs(bool rePub);
  // Runs the statement on the connections of the kind (4 file database,
  // 5 DB2, 6 SQL Server, others every one) and hands it to the script
  // writer with the kind. True when it failed on at least one connection
  // (Major msgId with param).
  bool oExecuteForDBKind(DWORD kind, DWORD msgId, const std::wstring& param, const std::wstring& sql);
  // Adds a connection (owned) to the list, for a writer without set-up.
  void AddCore(CDBCoreBaseBase* core) { mvpCCores.push_back(core); }
  // Debug text of the module persistence, written out on a database error.
  std::string& rsGetDebugText() { return msDebugText; }

  // Table-of-contents content.
  // The content rows of the TOC (the main TOC or a sub-TOC) entry by entry;
  // contexts of followed sub-TOCs are pushed onto the stack (innermost
  // last). The number of data-module entries written.
  DWORD uFillTocContent(CTocEntryTOC& toc, TFileHashPair& hashes, std::vector<std::unique_ptr<CTocDBProps>>& stack,
                        DWORD baseLevel, const std::wstring& prefix);
  // The appendix chapter with the modules no TOC entry placed; their number.
  DWORD uFillAppendix(const std::vector<CMod*>& modules, TFileHashPair& hashes);
  // Persists one module; the last of its act ids (0 without any).
  DWORD uPersistModule(CMod& module, CTocDBProps& context, TFileHashPair& hashes, DWORD tocActId, DWORD first,
                       DWORD second);
  DWORD uGetSeq() const { return muSeq; }
  void SetRootIDs(DWORD mainActId, DWORD contGrpId, DWORD titleTocId, DWORD seq) {
    muMainActID = mainActId;
    muContGrpID = contGrpId;
    muTitleTocID = titleTocId;
    muSeq = seq;
  }

  DWORD uGetMainActID() const { return muMainActID; }
  DWORD uGetContGrpID() const { return muContGrpID; }
  DWORD uGetTitleTocID() const { return muTitleTocID; }

  // The main connection (not owned), the server environment code and the
  // run's ids, for a writer without set-up.
  void SetDBMain(CDBCoreW* db) { mpDBMain = db; }
  void SetServerEnv(DWORD code) { muServerEnv = code; }
  void SetRunIDs(DWORD modelId, DWORD pubId, DWORD pubVersionId) {
    muModelID = modelId;
    muPubID = pubId;
    muPubVersionID = pubVersionId;
  }
  // The ids the rows write into ModelID, PubID and PubVersionID.
  DWORD uGetModelID() const override { return muModelID; }
  DWORD uGetPubID() const override { return muPubID; }
  DWORD uGetPubVersionID() const override { return muPubVersionID; }
  DWORD uGetMaxVersion() const override { return muMaxVersion; }
  // The SQLite file the run compacts after its commit, narrow (Latin-1) as
  // the compaction takes paths; empty when it compacts none.
  std::string sCompactedFile() const;
  DWORD uGetMaxRelVersion() const { return muMaxRelVersion; }
  DWORD uGetNewRelDate() const override { return muNewRelDate; }
  DWORD uGetSuspDate() const { return muSuspDate; }
  eServerEnv eGetServerEnv() const { return static_cast<eServerEnv>(muServerEnv); }
  const std::wstring& rsGetModelic() const override { return msModelic; }
  const std::wstring& rsGetDBVersion() const override { return msDBVersion; }
  const std::wstring& rsGetMIDesc() const { return msMIDesc; }
  DWORD uGetMaxIDPub() const { return muMaxIDPub; }
  DWORD uGetMaxIDPubVersion() const { return muMaxIDPubVersion; }
  const SPubVersionRec* pCGetPrevVersion() const { return mpCPrevVersion.get(); }
  CDBCoreW* pCGetCore() const { return mpCCore; }
  // The run the writer writes for; null without one.
  CPubMainBase* pCGetRun() const override { return mpRun; }
  CDbPubISAM* pCGetScript() const { return mpCScript; }
  const std::vector<CDBCoreBaseBase*>& rvGetCores() const { return mvpCCores; }
  std::vector<CDBOrmListenerW*>& rvGetListeners() { return mvpCListeners; }

  // Version tests: the state of the current version (the latest non-draft
  // one when a draft stands beside it) and of its linked version.
  // Released: 20 or 40; suspended: 30; draft: the linked version, else the
  // current one, is 10. All false without a current version.
  bool oIsVersReleased() const;
  bool oIsVersSuspended() const;
  bool oIsVersDraft() const;
  // No linked version; only asked with a current version.
  bool oHasNoPrevVers() const;
  // The version a new version refers to: 0 in a draft run, without a
  // current version or for a current draft; else the highest released one.
  DWORD uGetPrevVersionID() const;
  // The current version and the one linked to it, for a writer without
  // set-up (either may be null; linked only with a current one).
  void SetCurrentVersion(std::unique_ptr<SPubVersionRec> current, std::unique_ptr<SPubVersionRec> linked);
  void SetMaxRelVersion(DWORD version) { muMaxRelVersion = version; }
  // Keeping user data and removing replaced versions.
  // Removes the content rows of the replaced versions (every version of the
  // publication, or with byRelease the release chain of the previous one) on
  // every connection, after collecting the acts to reuse and parking the
  // users' data on act 1.
  void DeleteOldVersions(bool rePub, bool byRelease);
  // The previous version's acts per module code and ICN (and, in a
  // republication creating a release, its suspended acts).
  void CollectReuseIDs(bool rePub);
  // Parks notes, user states (with userStates in a new release) and defect
  // reports of the acts the condition selects on act 1, their old act in
  // ActIdTmp; the replaced version's notes and defect reports are deleted
  // (not in a statement script).
  void KeepUserData(CDBCoreBaseBase& db, bool userStates, const std::wstring& condition,
                    const std::wstring& replacedVersion);
  // Pairs the old acts with the new version's acts of the same key in TmpTbl.
  void FillTmpActIDs();
  std::map<std::wstring, SActIDs>& rmGetActIDs() { return mmActIDs; }
  const std::vector<std::wstring>& rvGetSuspendedActs() const { return mvSuspendedActs; }
  // Called after each deletion step with its label and after each step of
  // FillVersion with its name (tests only).
  static void SetStepHook(void (*hook)(const std::string& label)) { gpStepHook = hook; }
  static inline void (*gpStepHook)(const std::string&) = nullptr;
  static void CallStepHook(const std::string& label) {
    if (gpStepHook) gpStepHook(label);
  }

  // Content groups, applicability models and the files of a version.
  // A chapter per group of the modules (by their codes) with a content row
  // per module, below the parent row; a group without common title is split
  // once more when grouped sorted. count grows by one per module.
  void PersistModGroups(const std::vector<CMod*>& mods, TFileHashPair& hashes, CTocDBProps& props,
                        DWORD parentContId, const std::wstring& numPrefix, bool groupSorted, DWORD level,
                        DWORD& count);
  // The content rows of the container's alternatives below its row; an
  // alternative not in the publication gets an ExternalRef row, a wiring
  // module in a wiring run none. Each alternative's act gets the TOC act
  // and the container's act as its parent.
  void PersistContainerRefs(const CMod& container, CTocDBProps& props, TFileHashPair& hashes, DWORD tocActId,
                            DWORD parentActId, DWORD level, DWORD parentContId);
  // A chapter per group of the sub-TOCs, then each sub-TOC's title, act,
  // content, servlet, frame and status rows, a new content group pushed onto
  // the stack (the main group first) and the sub-TOC's own content.
  void PersistTocGroups(const std::vector<CTocEntryTOC*>& tocs, TFileHashPair& hashes,
                        std::vector<std::unique_ptr<CTocDBProps>>& groups, const std::wstring& numPrefix,
                        bool groupSorted, DWORD level, DWORD& count);
  // A TOC file entry's content row; for an existing PDF also its title,
  // act, file, status, frame and servlet rows.
  void PersistTocFileEntry(CTocEntryFile& entry, CTocDBProps& props, TFileHashPair& hashes);
  // Every model of both maps of the data set, each list sorted by model
  // text, applicability type and number of children.
  void PersistApplModels(CPubDataSet& dataSet);
  // Each model that is not skipped.
  void PersistApplModelList(const std::vector<CTagModel*>& models, bool isInline);
  // One ApplModel row with its ApplInfo rows (and its and-model when that
  // has no row yet); nothing for a model with a row or of a defective
  // applicability.
  void PersistApplModel(CTagModel& model, bool isInline);
  // One ApplInfo row of the type per non-empty text.
  void PersistApplInfoTexts(DWORD applModelId, const std::vector<std::wstring>& texts, DWORD infoType);
  // The PubFile, TitleMod, Act, Act2File and status rows of each BREX file
  // (full paths); a file the data set does not hold is logged and skipped.
  // ahead: the hashes being computed beside (a file it does not list, or
  // every file without it, is hashed here).
  void PersistBrexFiles(const std::vector<std::wstring>& files, TFileHashPair& hashes,
                        CFileHashAhead* ahead = nullptr);
  // A PubFile row per used applicability configuration file.
  void PersistConfigFiles(const CPubDataSet& dataSet, TFileHashPair& hashes);
  // The PubFile row of the PDF edition.
  void PersistPdfFile(const std::wstring& path, const std::wstring& folder, const std::wstring& name,
                      const std::wstring& ext, TFileHashPair& hashes);
  // The rows of every supplement; in a supplement run the references are
  // resolved against the previous version's release chain.
  void PersistSuppls(const CPubDataSet& dataSet, std::map<std::wstring, CTocEntryTOC*>& tocs, TFileHashPair& hashes);

  // Partial suspension and resumption.
  // The version's status rows a SUSPEND_Part or RESUME_Part run addresses
  // whose state is to change, with the act of their user status row.
  void CollectPartActs(DWORD versionId, std::vector<DWORD>& statusIds, std::vector<DWORD>& adminActs);
  // Judges the result set's row (ID_StatusInfo, Suspended, UsrStatusInfo's
  // ActID, ActID, SITypeID, ModTypeID); sub-TOC and container acts go to the
  // lists given.
  // suspendRun: the run suspends parts (else it resumes them).
  static void EvalPartActRow(CRecSet& rs, bool suspendRun, std::vector<DWORD>& statusIds, std::vector<DWORD>& adminActs,
                             std::vector<DWORD>* subTocs = nullptr, std::vector<DWORD>* containers = nullptr);

  // The value of the property in table AppConf or AppInfo of the main
  // connection; empty without a row. Database failures pass on.
  std::wstring sGetAppConf(const std::wstring& prop);
  std::wstring sGetAppInfo(const std::wstring& prop);
  // "Production", "Staging", "Test", "Development" for codes 1 to 4, else "???".
  std::wstring sGetServerEnvName() const;
  // A hint for the description of a database error: the registry value of
  // the Access lock limit, or (after dumping the tables a DB2 foreign-key
  // violation names) a pointer to the dump files; empty otherwise. Never
  // throws for a failed dump.
  std::wstring sGetDBErrorHint(const std::wstring& description);
  // Dumps the rows of the table that belong to the run's version into the
  // base input folder's "Log.Dump.<table>.txt". Only the publication
  // database's own tables are dumped; false for any other name or a failure.
  bool oDumpTable(const std::wstring& table);

  // Appends every publication but the reserved one, by installation path,
  // to the list, on a connection of its own. False (Error 39035) on failure.
  static bool oPreDeleteAll(std::vector<SPubDeleteEntry>& list, const std::wstring& accessPath,
                            const std::wstring& db2Conn, const std::wstring& sqlConn);
  // The number of file rows of the publication (id text, or else found by
  // its installation path), on a connection of its own; 0xFFFFFFFF when the
  // publication is not in the database, 1000 when the count fails.
  static DWORD uGetNFiles(const std::wstring& pubId, const std::wstring& instPath, const std::wstring& accessPath,
                          const std::wstring& db2Conn, const std::wstring& sqlConn);
  // After all publications were deleted: empties the shared tables, each
  // statement on its own; the first failure is Error 39035 and ends them.
  static void PostDeleteAll(const std::wstring& accessPath, const std::wstring& db2Conn,
                            const std::wstring& sqlConn);
  // Deletes one publication (installation path; id text, or else found by
  // the path): its rows go in one transaction on a connection of its own,
  // then the viewer is asked to delete it; the transaction is committed
  // only when the viewer took the request, so a viewer that does not
  // answer or refuses leaves the database as it was (its Critical message
  // ends the run). A publication the database does not hold is Warn 36765;
  // a failed statement rolls back and is Error 39035. The run (may be null)
  // gives the viewer's settings and whether the steps show progress.
  static void DeletePublication(CPubMainBase* run, const std::wstring& instPath, const std::wstring& pubId,
                                const std::wstring& accessPath, const std::wstring& db2Conn,
                                const std::wstring& sqlConn);

 private:
  void ReadLatestVersions();
  void ChooseModel(bool companion, const std::wstring& codeModel, const std::wstring& storedModel);
  // The end of Init: a SQLite file's connection stays open for the fill,
  // with the identity of the file it is open on; any other is closed.
  void KeepFileConnection(const std::wstring& accessPath);
  // The start of the fill: the kept connection is closed when the file at
  // its path is no longer the one it is open on (replaced meanwhile).
  void CloseStaleConnection();
  // Whether the file at the path has free pages enough for its compaction
  // (the setting; read through the main connection when it is open on the
  // file; a file whose pages cannot be read: yes).
  bool oCompactionPays(const std::string& path);

  // The run's data set; null without a run.
  CPubDataSet* pCRunDataSet() const;
  // Whether the run is a draft run; false without a run.
  bool oIsDraftRun() const;

  CPubMainBase* mpRun = nullptr;
  std::unique_ptr<CDBTabs> mpCTabs;
  CDBCoreW* mpCCore = nullptr;
  std::vector<CDBCoreBaseBase*> mvpCCores;
  CDbPubISAM* mpCScript = nullptr;
  std::vector<CDBOrmListenerW*> mvpCListeners;
  std::unique_ptr<SPubVersionRec> mpCPrevVersion;
  std::unique_ptr<SPubVersionRec> mpCOtherVersion;  // owns mpCPrevVersion->mpCOther
  CDBCoreW* mpDBMain = nullptr;  // the properties' connection: mpCCore when set
  DWORD muServerEnv = 0;
  std::wstring msModelic, msMIDesc, msPMIssuer, msPMNumber, msPMVolume;
  DWORD muModelID = 0;
  DWORD muPubID = 0;
  DWORD muMaxIDPub = 2, muMaxIDPubVersion = 0;
  std::wstring msPubTitle, msPrintCode, msTechRegCode;
  DWORD muPubVersionID = 0;
  DWORD muMaxVersion = 0, muMaxRelVersion = 0;
  DWORD muNewRelDate = 0, muSuspDate = 0;
  std::wstring msDBVersion;
  DWORD muMainActID = 0, muContGrpID = 0, muTitleTocID = 1;
  std::map<std::wstring, SActIDs> mmActIDs;
  std::vector<std::wstring> mvSuspendedActs;
  std::string msDebugText;
  DWORD muSeq = 1;  // the last Seq of the root content group
  // The file the connection kept from Init is open on: path, device, inode.
  std::string msKeptFile;
  unsigned long long muKeptDevice = 0, muKeptInode = 0;
  std::unique_ptr<CCompactionAhead> mpCompactionAhead;
};

// Of the only publication of the database: count 1, its installation path
// and the title of its newest version row. Count 0xFFFFFFFF without a
// connection; otherwise the number of publications, path and title empty
// unless it is 1.
struct SSinglePubInfo {
  DWORD uCount = 0xFFFFFFFFu;
  std::wstring sInstPath, sTitle;
};
void ReadSinglePubInfo(const CDBPublish& writer, SSinglePubInfo& info);

// The viewer's requests of the run given (its settings name the viewer, the
// database and the key; null: a run of no settings).
// Compacts the Access file (a narrow path: Latin-1) with the viewer blocked;
// the viewer compacts it when that fails (Warn 36140 when it cannot either).
void CompactAccessDatabase(CPubMainBase* run, const std::string& path);
// Asks the viewer to delete the publication (installation path, id text;
// "_xx" counts as no path) with the request proof, and follows its progress.
// Warn 36765 for a publication the database does not hold; Critical 36380
// without key file, Critical 39035 without a 15-character marker.
void RequestViewerDelete(CPubMainBase* run, const std::wstring& instPath, const std::wstring& pubId);
// The first steps of a delete request: the substep naming the publication
// and the number of its file rows, 0xFFFFFFFF (with Warn 36765) when the
// database does not hold it.
DWORD uAnnounceViewerDelete(CPubMainBase* run, const std::wstring& instPath, const std::wstring& pubId);
// The rest: the request with its proof for the publication of that many
// files, and the following of its progress (Critical 36380, 39035 as above;
// a viewer that does not answer or fails ends the run with the servlet
// client's Critical message).
void SendViewerDelete(CPubMainBase* run, const std::wstring& instPath, const std::wstring& pubId, DWORD files);
// The delete request's address (values percent-encoded).
std::wstring sMakeViewerDeleteUrl(const std::wstring& base, const std::string& proof, const std::wstring& instPath,
                                  const std::wstring& pubId, bool keepLifeCycle);

// The value column expression of a property query: the column for Access,
// a 2000-character cast for DB2 and SQL Server, empty for other kinds.
std::wstring sCastValColumn(eDBType type, const std::wstring& column);
// The property's value from the table (AppConf or AppInfo); the name is
// quoted as a literal of the connection.
std::wstring sGetPropValue(CDBCoreW& db, const std::wstring& prop, const std::wstring& table);
// True for a table of the publication database (the 58, MaxIDs and the
// viewer's tables it reads), ignoring case; the canonical name is set.
bool oIsPubDbTable(const std::wstring& name, std::wstring& canonical);
