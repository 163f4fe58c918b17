// Removing a replaced version of 20,000 acts (about a million rows) through
// the writer against the same statements run by sqlite3 in one transaction;
// 10,000 applicability models through the writer against a bare loop of the
// same rows through the same tables.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_schema.h"
#include "tabulo/db_core_aw.h"
#include "tags/tag_applic.h"
#include "xml/document.h"

namespace pubdb_keep_bench {
// The seeded row total follows from this count: ten tables get one row per act (200,000), and 20
// links, 10 list items and 10 module links per act add 400,000 + 200,000 + 200,000, which makes
// 1,000,000 besides the one Pub and one PubVersion row. Changing it scales the fill script with
// it, because the act ids there are computed modulo kActs.
constexpr int kActs = 20000;
constexpr int kModels = 10000;

// Drops the messages it receives, so the listener adds no output to the timings. It is registered
// by address, which is why each user removes it from the message hub before it goes out of scope.
class CKeepBenchQuiet : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// A release run of publication "P1_de" over the SQLite file.
class CKeepBenchRun : public CPubMain {
 public:
  // The SQLite file enters as the database template of the ini settings, so a caller chooses the
  // database of a run just by the path it passes here.
  CKeepBenchRun(SPublish& job, const std::string& file) : CPubMain(job, eLangEnglish, nullptr, nullptr) {
    msProjName = L"P1";
    msProjLang = L"de";
    msDLLVersion = L"1.0.7.1";
    SetUnitTestFlags(0xFFFFFFFFu);
    pCGetPubSetsNotConst()->rGetIniOutput().SetWebServer(L"SRV");
    pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(sToWString(file));
  }
  // False for the timed runs, where the writer works on the database itself. sKeepBenchScript
  // switches it on to get the statements as a script instead.
  bool oIsCreatePackages() const override { return moPackages; }
  // Falls back to the base class while msWork is empty. sKeepBenchScript sets it because it later
  // reads ISAM/StmtPre.sql below this folder.
  const std::wstring& rsGetPathWork() override { return msWork.empty() ? CPubMain::rsGetPathWork() : msWork; }
  bool moPackages = false;
  std::wstring msWork;
};

// The process id keeps parallel runs of the program apart, but within one process each call
// returns the same folder. The benchmarks remove it when they end, so two users of it must not
// overlap.
std::string sKeepBenchDir() {
  const auto dir = std::filesystem::temp_directory_path() / ("pubdb-keep-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The script goes to the standard input of sqlite3 through the shell. The result is true only for
// exit status 0.
bool oSqlite3(const std::string& db, const std::string& script) {
  return std::system(("sqlite3 " + db + " < " + script + " > /dev/null").c_str()) == 0;
}

// The schema and version 13 of publication 5: 20,000 acts with their title,
// status, content, file, frame, servlet and graphic rows, 20 links, 10 list
// items and 10 module links per act, and a note on each.
std::string sKeepBenchTemplate(const std::string& dir) {
  const std::string file = dir + "/template.db";
  {
    // The connection is closed again within this block, before the separate sqlite3 process opens
    // the same file to fill it.
    CDBCoreW db;
    db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + file + ";").c_str(), "", "");
    CreatePubDbSchema(db);
    db.Execute(L"INSERT INTO AppInfo (Prop, Val) VALUES ('AppServerName', 'srv')");
    db.Disconnect();
  }
  // An open-ended piece of SQL: a count and a closing bracket must follow it. With acts appended
  // it ends in "i < 20000) " and yields i = 1 to 20000 for the INSERT behind it.
  const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ";
  const std::string acts = std::to_string(kActs) + ") ";
  // Row i of the larger fills goes to act 101 + i % 20000, so the ids wrap within the acts 101 to
  // 20100: i = 19999 gives 20100 and i = 20000 gives 101. Over 400,000 rows each act is hit
  // exactly 20 times.
  const std::string many = std::to_string(kActs * 20) + ") ";
  const std::string some = std::to_string(kActs * 10) + ") ";
  // The stream is a temporary that is flushed and closed at the end of this statement, so the
  // script is complete on disk when sqlite3 reads it below.
  std::ofstream(dir + "/fill.sql")
      << "BEGIN;\n"
         "INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (5, 'P1_de');\n"
         "INSERT INTO PubVersion (ID_PubVersion, Version, LifeCycID, PVRelID, PubID, Latest) VALUES (13, 1, 20, 13, 5, 1);\n"
      << n << acts << "INSERT INTO TitleMod (ID_TitleMod, Txt) SELECT i + 100, 'T' FROM n;\n"
      << n << acts
      << "INSERT INTO Act (ID_Act, PubID, PubVersionID, TitleTocID, TitleChapID, TitleModID) SELECT i + 100, 5, 13, 1, "
         "1, i + 100 FROM n;\n"
      << n << acts
      << "INSERT INTO StatusInfo (ID_StatusInfo, PubID, PubVersionID, ActID, MCode) SELECT i + 100, 5, 13, i + 100, "
         "'DMC-' || i FROM n;\n"
      << n << acts << "INSERT INTO StatusInfoEx (StatusInfoID, ModTypeSub) SELECT i + 100, 0 FROM n;\n"
      << n << acts
      << "INSERT INTO Cont (ID_Cont, PubID, PubVersionID, ContGrpID, ActID) SELECT i + 100, 5, 13, 3, i + 100 FROM n;\n"
      << n << acts << "INSERT INTO PubFile (ID_PubFile, PubID, PubVersionID, PFTypeID) SELECT i + 100, 5, 13, 2 FROM n;\n"
      << n << acts << "INSERT INTO Act2File (ActID, FrameID, PubFileID) SELECT i + 100, 4, i + 100 FROM n;\n"
      << n << acts << "INSERT INTO Act2Servlet (ActID, GrpID) SELECT i + 100, 3 FROM n;\n"
      << n << acts
      << "INSERT INTO Graphic (ID_Graphic, PubID, PubVersionID, ActID, ICN) SELECT i + 100, 5, 13, i + 100, 'ICN-' || i "
         "FROM n;\n"
      << n << many << "INSERT INTO Link (ID_Link, ActID, SelGrpID) SELECT i, 101 + i % " << kActs << ", 0 FROM n;\n"
      << n << some
      << "INSERT INTO ListItem (ID_ListItem, PubID, PubVersionID, ActID) SELECT i, 5, 13, 101 + i % " << kActs
      << " FROM n;\n"
      << n << some << "INSERT INTO File2DMLink (PubFileID, ActID) SELECT 101 + i % " << kActs << ", 101 + i % "
      << kActs << " FROM n;\n"
      << n << acts << "INSERT INTO Notes (ActID, PubVersionID) SELECT i + 100, 13 FROM n;\n"
      << "COMMIT;\n";
  oSqlite3(file, dir + "/fill.sql");
  return file;
}

// The statements of the removal as the writer gives them to the script of a
// package (StmtPre.sql, UTF-16), in one transaction.
std::string sKeepBenchScript(const std::string& dir, const std::string& work) {
  {
    SPublish job;
    job.eType = CREA_NEW;
    CKeepBenchRun run(job, work);
    // Package mode and work folder are set before the writer is created and initialised, so both
    // already hold when Init and DeleteOldVersions run.
    run.moPackages = true;
    run.msWork = sToWString(dir + "/work");
    auto* writer = new CDBPublish(&run);
    run.SetDBPublish(writer);
    std::wstring modelic;
    writer->Init(false, false, false, modelic);
    writer->pCGetCore()->Connect();
    writer->DeleteOldVersions(false, false);
    // The script file is read back below, so the writer has to close its outputs first.
    writer->CloseAll();
    writer->DisconnectAll();
    run.SetDBPublish(nullptr);
  }
  std::ifstream in(std::filesystem::path(dir) / "work" / "ISAM" / "StmtPre.sql", std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::wstring text;
  // Starts at byte 2 to skip the byte order mark, then joins two bytes at a time, low byte first:
  // 0x49 0x00 becomes 0x49, the letter I. An odd last byte is ignored, and a file of two bytes or
  // fewer gives an empty text.
  for (std::size_t i = 2; i + 1 < raw.size(); i += 2)
    text += static_cast<wchar_t>(static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8));
  // The explicit BEGIN and COMMIT put the whole removal into one transaction, matching BeginTrans
  // and Commit in BM_DeleteOldVersions. Without them sqlite3 would commit after each statement.
  std::string script = "BEGIN;\n";
  std::wstring line;
  // One line of the file is taken as one statement, and the semicolon sqlite3 needs is added here.
  // Carriage returns are dropped and empty lines skipped, so a statement must not span lines.
  for (wchar_t c : text) {
    if (c == L'\n') {
      if (!line.empty()) script += sToString(line) + ";\n";
      line.clear();
    } else if (c != L'\r') {
      line += c;
    }
  }
  // Picks up a last statement that has no line break after it.
  if (!line.empty()) script += sToString(line) + ";\n";
  const std::string file = dir + "/remove.sql";
  std::ofstream(file) << script << "COMMIT;\n";
  return file;
}

// The removal empties the database, so each iteration starts from a fresh copy of the filled
// template. Copying the file, building the run and initialising the writer are kept out of the
// time; connecting, deleting, committing and disconnecting are in it.
void BM_DeleteOldVersions(benchmark::State& state) {
  CKeepBenchQuiet quiet;
  rCGetMsgInst().AddListener(&quiet);
  const std::string dir = sKeepBenchDir();
  const std::string model = sKeepBenchTemplate(dir);
  const std::string work = dir + "/pub.db";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(model, work, std::filesystem::copy_options::overwrite_existing);
    SPublish job;
    job.eType = CREA_NEW;
    CKeepBenchRun run(job, work);
    auto* writer = new CDBPublish(&run);
    run.SetDBPublish(writer);
    std::wstring modelic;
    writer->Init(false, false, false, modelic);
    // Connecting is timed on purpose of comparison: the sqlite3 process in the other benchmark
    // also opens the file within its measured time.
    state.ResumeTiming();
    writer->pCGetCore()->Connect();
    // The writer may hold several connections. Each gets its own transaction after Connect and
    // before the first delete, and each is committed and closed in the loop below.
    for (CDBCoreBaseBase* core : writer->rvGetCores()) core->BeginTrans();
    writer->DeleteOldVersions(false, false);
    for (CDBCoreBaseBase* core : writer->rvGetCores()) {
      core->Commit();
      core->Disconnect();
    }
    state.PauseTiming();
    run.SetDBPublish(nullptr);
    state.ResumeTiming();
  }
  rCGetMsgInst().RemoveListener(&quiet);
  std::filesystem::remove_all(dir);
}
// A fixed count, so the library does not choose the number of iterations, each of which copies the
// whole database file.
BENCHMARK(BM_DeleteOldVersions)->Unit(benchmark::kMillisecond)->Iterations(3);

// Runs the writer once in package mode to obtain the statements, then times sqlite3 executing that
// script. The time includes starting the shell and the sqlite3 process.
void BM_DeleteOldVersionsSqlite3(benchmark::State& state) {
  CKeepBenchQuiet quiet;
  rCGetMsgInst().AddListener(&quiet);
  const std::string dir = sKeepBenchDir();
  const std::string model = sKeepBenchTemplate(dir);
  const std::string work = dir + "/pub.db";
  std::filesystem::copy_file(model, work, std::filesystem::copy_options::overwrite_existing);
  const std::string script = sKeepBenchScript(dir, work);
  for (auto _ : state) {
    state.PauseTiming();
    // Also replaces the copy that the script run above had opened, so the first iteration starts
    // from the same data as the later ones.
    std::filesystem::copy_file(model, work, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    // A nonzero exit marks the benchmark as failed instead of letting a meaningless time stand.
    if (!oSqlite3(work, script)) state.SkipWithError("sqlite3 failed");
  }
  rCGetMsgInst().RemoveListener(&quiet);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DeleteOldVersionsSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);
// 10,000 models of the data set, each with a version and a module number.
struct SApplBench {
  // The initialisers depend on each other: the file needs the folder, the run needs the job and
  // the file, and the module needs the head and the run. The body then fills the data set and
  // connects one writer that serves all iterations.
  SApplBench()
      : msDir(sKeepBenchDir()), msFile(sKeepBenchTemplateEmpty(msDir)), mRun(mJob, msFile),
        mHead(CFileHead::create(DESCRIPT, 2.3)), mpModule(CMod::pCCreate(&mHead, nullptr, &mRun)) {
    rCGetMsgInst().AddListener(&mQuiet);
    mDoc = CXmlDocument::create();
    // Parsed once and shared by the 10,000 models. Each therefore has version V1 and module number
    // 7, and SetModel below gives it its own name, M0 to M9999.
    mDoc.loadXML(L"<model model='M'><version version='V1'/><moduleno>7</moduleno></model>");
    const std::wstring type = L"T";
    auto& models = mRun.pCGetDataSet()->rwGetApplModelsNotConst();
    for (int i = 0; i < kModels; ++i) {
      auto* model = new CTagModel(mpModule.get(), mDoc.documentElement(), &type, false);
      model->SetModel(L"M" + std::to_wstring(i));
      models[std::to_wstring(i)] = model;
    }
    mpWriter = new CDBPublish(&mRun);
    mRun.SetDBPublish(mpWriter);
    std::wstring modelic;
    mpWriter->Init(false, false, false, modelic);
    mpWriter->pCGetCore()->Connect();
    // The 40 is repeated as muPubVersionID in BM_ApplModelsBareLoop. Both must change together, or
    // the two benchmarks no longer write the same rows.
    mpWriter->SetRunIDs(0, 5, 40);
  }
  // The writer is detached before the folder with its database goes, and the listener leaves the
  // hub while mQuiet still exists, since members are destroyed after this body.
  ~SApplBench() {
    mRun.SetDBPublish(nullptr);
    rCGetMsgInst().RemoveListener(&mQuiet);
    std::filesystem::remove_all(msDir);
  }
  // Static because the constructor calls it in its initialiser list, before the object is
  // complete. Unlike sKeepBenchTemplate it adds no publication and no acts.
  static std::string sKeepBenchTemplateEmpty(const std::string& dir) {
    const std::string file = dir + "/appl.db";
    CDBCoreW db;
    db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + file + ";").c_str(), "", "");
    CreatePubDbSchema(db);
    db.Execute(L"INSERT INTO AppInfo (Prop, Val) VALUES ('AppServerName', 'srv')");
    db.Disconnect();
    return file;
  }
  // Empty tables and models without ids, outside the timing.
  CDBTabs& rRestart(benchmark::State& state) {
    state.PauseTiming();
    // The deletes run before BeginTrans, so they are not part of the transaction whose commit
    // Finish times.
    mpWriter->pCGetCore()->Execute(L"DELETE FROM ApplModel");
    mpWriter->pCGetCore()->Execute(L"DELETE FROM ApplInfo");
    for (auto& entry : mRun.pCGetDataSet()->rwGetApplModelsNotConst()) entry.second->SetDBModelID(0);
    // A new table set for each round. The returned reference belongs to this round and must go to
    // the Finish call of the same round.
    CDBTabs& tabs = mpWriter->rCreateTabs();
    mpWriter->pCGetCore()->BeginTrans();
    state.ResumeTiming();
    return tabs;
  }
  void Finish(CDBTabs& tabs) {
    // Must come before the commit, so that whatever the table set still writes at its end falls
    // into the same transaction.
    tabs.PersistFinish();
    mpWriter->pCGetCore()->Commit();
  }

  // Members are constructed in the order they are declared here, whatever the initialiser list
  // says. msDir must stay before msFile, mJob and msFile before mRun, and mHead and mRun before
  // mpModule.
  CKeepBenchQuiet mQuiet;
  std::string msDir, msFile;
  SPublish mJob;
  CKeepBenchRun mRun;
  CFileHead mHead;
  std::unique_ptr<CMod> mpModule;
  CXmlDocument mDoc;
  CDBPublish* mpWriter = nullptr;
};

// The fixture is built once outside the loop. The time covers storing the models, finishing the
// tables and the commit.
void BM_ApplModels(benchmark::State& state) {
  SApplBench bench;
  for (auto _ : state) {
    CDBTabs& tabs = bench.rRestart(state);
    bench.mpWriter->PersistApplModels(*bench.mRun.pCGetDataSet());
    bench.Finish(tabs);
  }
}
BENCHMARK(BM_ApplModels)->Unit(benchmark::kMillisecond);

// The same rows from the models' values, one after another, no sorting.
void BM_ApplModelsBareLoop(benchmark::State& state) {
  // Writes four rows per model, one ApplModel and three ApplInfo, so 40,000 rows per iteration.
  // The values come from the same models as in BM_ApplModels.
  SApplBench bench;
  for (auto _ : state) {
    CDBTabs& tabs = bench.rRestart(state);
    for (auto& entry : bench.mRun.pCGetDataSet()->rwGetApplModelsNotConst()) {
      const CTagModel& model = *entry.second;
      CDBApplModel row;
      row.msApplType = model.rsGetApplType();
      row.muModelInt = 0;
      row.muPubVersionID = 40;
      tabs.mCApplModel.Persist(row);
      CDBApplInfo text;
      // The model row is persisted first because the three text rows refer to its id.
      text.muApplModelID = row.uGetID();
      text.muInfoType = 22;
      text.msT01 = model.rsGetModel();
      tabs.mCApplInfo.Persist(text);
      CDBApplInfo version;
      version.muApplModelID = row.uGetID();
      version.muInfoType = 14;
      // front() needs a non-empty list here and for the module number below. The XML in SApplBench
      // guarantees one entry of each, so both elements have to stay in it.
      version.msT01 = model.rvGetVersions().front()->msVersion;
      tabs.mCApplInfo.Persist(version);
      CDBApplInfo number;
      number.muApplModelID = row.uGetID();
      number.muInfoType = 18;
      number.msT01 = model.rvsGetModuleNos().front();
      tabs.mCApplInfo.Persist(number);
    }
    bench.Finish(tabs);
  }
}
BENCHMARK(BM_ApplModelsBareLoop)->Unit(benchmark::kMillisecond);
}  // namespace pubdb_keep_bench
