// What the publishing tests share: the TOC sample server with temporary
// publication, working and cache folders, the server's database for
// settings and checks, instructions stored through the client's call, a
// frame that records the worker's reports and a start that answers for the
// user and runs the worker on the test's thread.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "toc_test_support.h"
#include "quillon/cache/local_cache.h"
#include "quillon/server/toc_calls.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/worker_reports.h"
#include "quillon/toc/publish_worker.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace publish_test {

using namespace quillon;
namespace fs = std::filesystem;

// Records every report; answers cancel queries, questions and the program choice.
class CRecordingFrame : public IWorkerReportHandler {
 public:
  // Registers its own address as the handler for worker reports, which is why the class cannot be
  // copied. The destructor sets the handler to null and does not bring back an earlier one, so
  // there should be one frame at a time.
  CRecordingFrame() { SetWorkerReportHandler(this); }
  ~CRecordingFrame() override { SetWorkerReportHandler(nullptr); }
  CRecordingFrame(const CRecordingFrame&) = delete;
  CRecordingFrame& operator=(const CRecordingFrame&) = delete;
  // The report code decides the type behind the payload pointer, so each cast must stand under its
  // own code. Answers are written into the payload, where the sender reads them.
  void OnWorkerReport(SWorkerReport& report) override {
    mvCodes.push_back(report.muCode);
    // The count goes up before the comparison, so queries are numbered from 1. With miCancelAt at
    // 1 the first query is answered yes and later ones no; 0 never matches.
    if (report.muCode == kReportCancelQuery) *static_cast<bool*>(report.mpPayload) = ++miQueries == miCancelAt;
    if (report.muCode == kReportQuestion) {
      auto* question = static_cast<SWorkerQuestion*>(report.mpPayload);
      mvQuestions.push_back(question->miValue);
      mvQuestionTexts.push_back(question->msText);
      // Every question of a run gets this same answer, so a test picks one that suits them all.
      question->miAnswer = miAnswer;
    }
    if (report.muCode == kReportOpenWithChoice) {
      auto* choice = static_cast<SResultProgram*>(report.mpPayload);
      mvChoices.emplace_back(choice->miKind, choice->miFormat);
      choice->msProgram = msProgram;
    }
  }
  bool oHas(DWORD code) const { return std::find(mvCodes.begin(), mvCodes.end(), code) != mvCodes.end(); }
  bool oAsked(std::int32_t id) const { return std::find(mvQuestions.begin(), mvQuestions.end(), id) != mvQuestions.end(); }

  std::vector<DWORD> mvCodes;
  std::vector<std::int32_t> mvQuestions;
  std::vector<std::wstring> mvQuestionTexts;
  std::vector<std::pair<std::int32_t, std::int32_t>> mvChoices;
  int miCancelAt = 0;  // the cancel query that answers yes (0: none)
  int miQueries = 0;
  int miAnswer = IDOK;
  std::wstring msProgram;
};

// The user's answers of the start; the worker runs inline.
class CScriptedStart : public IPublishStart {
 public:
  // The folder and options are filled in even when mbChoose is false; the caller has to go by the
  // return value.
  bool oChooseViewerFolder(const std::wstring& defaultFolder, std::uint32_t& pubFlags, std::wstring& folder,
                           SPubInfoOptions& options) override {
    mvDefaults.push_back(defaultFolder);
    folder = msFolder;
    options = PubInfoFixedOptions(true);
    pubFlags |= kPubFlagSubTocs;
    return mbChoose;
  }
  bool oChooseFolder(CThreadPublishTOC& worker, const std::wstring& defaultFolder, std::wstring& folder) override {
    mvDefaults.push_back(defaultFolder);
    folder = msFolder;
    // Adds to the worker's options instead of replacing them, so what the start has already set
    // survives.
    worker.muFolderOptions |= muOptions;
    return mbChoose;
  }
  bool oChooseExportFolder(const std::wstring& defaultFolder, std::wstring& folder) override {
    mvDefaults.push_back(defaultFolder);
    folder = msFolder;
    return mbChoose;
  }
  // Both folder questions share miAnswer but have their own counters, which shows a test which of
  // the two was asked.
  int iAskFolderNotEmpty() override {
    ++miNotEmptyAsks;
    return miAnswer;
  }
  int iAskClearFolder(const std::wstring&) override {
    ++miClearAsks;
    return miAnswer;
  }
  void Launch(CThreadPublishTOC* worker, const std::wstring& caption) override {
    msCaption = caption;
    // Target and flags are noted before the run, so they show what the start decided and not what
    // the run made of it.
    mvTargets.push_back(worker->msTargetFolder);
    mvRunFlags.push_back(worker->muRunFlags);
    // Runs on the calling thread, so the files and reports are complete when the start returns and
    // tests need not wait.
    worker->Run();
  }

  std::wstring msFolder;
  bool mbChoose = true;
  std::uint32_t muOptions = 0;
  int miAnswer = IDOK;
  int miNotEmptyAsks = 0, miClearAsks = 0;
  std::vector<std::wstring> mvDefaults, mvTargets;
  std::vector<std::uint32_t> mvRunFlags;
  std::wstring msCaption;
};

class CPublishServerTest : public toc_test::CTocServerTest {
 protected:
  // The members are already built when this body runs, so Root() can be used for the folders that
  // replace the global ones.
  CPublishServerTest() {
    msSavedPublish = gsPublishFolder;
    msSavedMain = gsCacheRoot;
    gsPublishFolder = (Root() / "pub").wstring();
    gsCacheRoot = (Root() / "main").wstring();
    gProject.miFlags = 0x10004;
    gLocalCache.SetRootPath((Root() / "cache").wstring());
    gLocalCache.SetProjectName(L"Publications");
    // The shift is done in 64 bits and gives a limit of 1 GiB.
    gLocalCache.SetSizeLimit(std::uint64_t{1} << 30);
  }
  // Puts the folders back before the members go, so the globals no longer point into the temporary
  // folder when it is removed. Project and rights are reset to empty values, not to earlier ones.
  ~CPublishServerTest() override {
    gsPublishFolder = msSavedPublish;
    gsCacheRoot = msSavedMain;
    gProject = SOpenProject{};
    gUserRights = SUserRights{};
  }
  fs::path Root() const { return fs::path(mTemp.sPath("publish")); }
  fs::path DataPath() const { return mServer.rDataPath(); }

  void Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((DataPath() / "server.db").c_str(), &db), SQLITE_OK);
    // The running server uses the same database file, so a lock is waited for up to five seconds
    // before the statement fails.
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  // Returns the rows as one string: commas between columns, a semicolon after each row and NULL
  // for a null value, such as "1,NULL;2,x;". If the database cannot be opened the result is empty.
  std::string sQuery(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open((DataPath() / "server.db").c_str(), &db) != SQLITE_OK) return out;
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, sql.c_str(), [](void* text, int count, char** values, char**) {
      auto& result = *static_cast<std::string*>(text);
      for (int i = 0; i < count; ++i) result += std::string(values[i] ? values[i] : "NULL") + (i + 1 < count ? "," : ";");
      return 0;
    }, &out, nullptr);
    sqlite3_close(db);
    return out;
  }
  // Inserts the setting or replaces its value, so a test can set the same name again for each
  // case.
  void Setting(const std::string& name, const std::string& value) const {
    Sql("INSERT INTO settings (name, value) VALUES ('" + name + "', '" + value +
        "') ON CONFLICT(name) DO UPDATE SET value = excluded.value");
  }
  // Stores a new instruction of the kind and format; its id.
  std::int32_t iCreate(const std::wstring& name, std::int32_t kind, std::int32_t format, std::uint32_t flags = 7) {
    SPubInstruction record{};
    record.miNumber2 = kind;
    record.miNumber3 = format;
    record.mpwText1 = const_cast<wchar_t*>(name.c_str());
    record.miNumber5 = static_cast<std::int32_t>(flags);
    SPublicationList* list = nullptr;
    EXPECT_TRUE(oRpcPublicationList(gSession, &record, list));
    std::int32_t id = 0;
    // The reply is the whole list and does not say which entry is new, so the id is found by name.
    // Names must therefore differ; with duplicates the last match wins, and 0 means not found.
    for (std::int32_t i = 0; list != nullptr && i < list->miCount; ++i)
      if (rpcmain::sTextOf(list->pItems()[i].mpwText1) == name) id = list->pItems()[i].miNumber1;
    FreeRpcPublicationList(list);
    return id;
  }

  CTempDir mTemp;
  CRecordingFrame mFrame;
  CScriptedStart mStart;

 private:
  std::wstring msSavedPublish, msSavedMain;
};

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// content check.
inline std::string sReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace publish_test
