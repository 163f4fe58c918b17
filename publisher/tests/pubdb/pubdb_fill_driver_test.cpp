// The database fill of a run on a SQLite publication database, with
// recording connections of the other kinds: the roads of the driver, its
// failures, the state changes and the move of user data to new acts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_tables.h"
#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "odbc/error.h"
#include "pressel/engine.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_fill_fixture.h"
#include "pubdb/pubdb_schema.h"
#include "pubdb/pubdb_scripts.h"
#include "publication/publication_fixture.h"
#include "run/main_struct.h"
#include "run/named_steps.h"
#include "run/run_context.h"

namespace pubdb_fill_driver_tests {
using pubdb_fill_fixture::CPubDbFillRun;
using pubdb_fill_fixture::CRecordingCore;

struct SFillResult {
  bool oResult = false;
  DWORD uAbort = 0;
  bool oDraftHashes = false;  // the fill marked its hashes as a draft's
  std::vector<SMsgEvent> vEvents;
  bool oHasText(eMessageType type, const std::wstring& text) const {
    for (const SMsgEvent& e : vEvents)
      if (e.eType == type && e.sText == text) return true;
    return false;
  }
  bool oHas(eMessageType type, DWORD id) const {
    for (const SMsgEvent& e : vEvents)
      if (e.eType == type && e.uId == id) return true;
    return false;
  }
};

SFillResult Fill(CDBPublish& writer, DWORD lifeCycle) {
  CRecordingListener recorder;
  SFillResult result;
  std::map<std::wstring, CTocEntryTOC*> subTocs;
  TFileHashPair hashes;
  try {
    result.oResult = writer.oFillDB(subTocs, false, hashes, false, lifeCycle, false, {});
  } catch (const CVXAbort& e) {
    result.uAbort = e.uGetErrID();
  }
  result.oDraftHashes = hashes.oDraft;
  result.vEvents = recorder.mvEvents;
  return result;
}

TEST(PubDbFillDriver, RoadsOfTheFill) {
  // A new version without TOC content ends with Critical 36672 inside the
  // new-version fill (reported as "CDBPublish::oFillDB: error").
  const struct {
    const char* pcCase;
    eCreation eKind;
    std::wstring sVersions;  // empty: a new publication
    bool oResult, oRemovesOld, oBegins;
    DWORD uWarning, uSubstep, uSeeded, uInnerCritical;
  } cases[] = {
      {"suspend of parts, all suspended", CREA_SUSPEND_Part, L"(11, 1, 20, 1, 0, 3)", false, false, false, 36784, 0,
       1, 0},
      {"resume of parts, all active", CREA_RESUME_Part, L"(11, 1, 20, 1, 0, 3)", false, false, false, 36788, 0, 1,
       0},
      {"new publication", CREA_NEW, L"", false, false, true, 0, 36554, 0, 36672},
      {"re-release", CREA_NEW, L"(11, 1, 20, 1, 0, 3)", false, true, true, 0, 36554, 1, 36672},
      {"draft without draft version", CREA_DRAFT, L"(11, 1, 20, 1, 0, 3)", false, false, true, 0, 36554, 1, 36672},
      {"draft beside a draft", CREA_DRAFT, L"(11, 1, 20, 1, 11, 3), (12, 2, 10, 1, 12, 3)", false, true, true, 0,
       36554, 2, 36672},
      {"suspend", CREA_SUSPEND, L"(11, 1, 20, 1, 0, 3)", true, false, true, 0, 36556, 1, 0},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CPubDbFillRun run(c.eKind);
    if (!c.sVersions.empty()) run.Versions(c.sVersions);
    CDBPublish& writer = run.rWriter();
    auto* recording = new CRecordingCore(eDBTypeDB2);
    writer.AddCore(recording);
    const SFillResult r = Fill(writer, c.eKind == CREA_SUSPEND ? 30 : 20);
    EXPECT_EQ(r.oResult, c.oResult) << c.pcCase;
    EXPECT_EQ(r.uAbort, c.uInnerCritical ? DWORD{pressel_msg::kFunctionFailure} : 0u) << c.pcCase;
    EXPECT_EQ(r.oDraftHashes, c.eKind == CREA_DRAFT) << c.pcCase << ": a draft keeps no file hashes";
    if (c.uInnerCritical) {
      EXPECT_TRUE(r.oHas(MSG_CRITICAL, c.uInnerCritical)) << c.pcCase;
    }
    // 36553 is the removal of the old version.
    EXPECT_EQ(r.oHas(MSG_SUBSTEP, pressel_msg::kRemoveOldVersionPublication), c.oRemovesOld) << c.pcCase;
    EXPECT_EQ(recording->muBegins, c.oBegins ? 1u : 0u) << c.pcCase;
    if (c.uWarning) {
      EXPECT_TRUE(r.oHas(MSG_WARN, c.uWarning)) << c.pcCase;
    }
    if (c.uSubstep) {
      EXPECT_TRUE(r.oHas(MSG_SUBSTEP, c.uSubstep)) << c.pcCase;
    }
    if (c.oResult) {
      EXPECT_EQ(writer.pCGetTabs(), nullptr) << c.pcCase << ": the table set lives only for the fill";
      EXPECT_EQ(writer.pCGetCore()->uGetSingleRslt(L"SELECT count(*) FROM PubVersion"), c.uSeeded + 1) << c.pcCase;
    }
    // Nothing is committed: deleting the writer leaves no row of the fill.
    run.SetDBPublish(nullptr);
    EXPECT_EQ(run.mDb.uGetSingleRslt(L"SELECT count(*) FROM PubVersion"), c.uSeeded) << c.pcCase;
  }
}

TEST(PubDbFillDriver, FailuresEndTheRunWithCritical39035) {
  struct SCase {
    const char* pcCase;
    std::function<void(CPubDbFillRun&, CDBPublish&)> fPrepare;
    std::wstring sCritical;
  };
  const SCase cases[] = {
      {"stop between two steps", [](CPubDbFillRun&, CDBPublish&) { SetPubDllStop(); },
       L"CDBPublish::oFillDB: Termination by user"},
      {"COM error without description",
       [](CPubDbFillRun&, CDBPublish& w) {
         auto* core = new CRecordingCore(eDBTypeDB2);
         core->moFailBegin = true;
         w.AddCore(core);
       },
       L"CDBPublish::oFillDB: COM error: (unknown reason)"},
      {"state change without current version",
       [](CPubDbFillRun&, CDBPublish& w) { w.SetCurrentVersion(nullptr, nullptr); }, L"CDBPublish::oFillDB: error"},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    CPubDbFillRun run(CREA_SUSPEND);
    run.Versions(L"(11, 1, 20, 1, 0, 3)");
    CDBPublish& writer = run.rWriter();
    c.fPrepare(run, writer);
    const SFillResult r = Fill(writer, 20);
    ResetPubDllStop();
    EXPECT_EQ(r.uAbort, DWORD{pressel_msg::kFunctionFailure}) << c.pcCase;
    bool found = false;
    for (const SMsgEvent& e : r.vEvents)
      if (e.eType == MSG_CRITICAL && e.uId == pressel_msg::kFunctionFailure) found = e.sText.rfind(c.sCritical, 0) == 0;
    EXPECT_TRUE(found) << c.pcCase;
  }
}

TEST(PubDbFillDriver, FillsTheFileAtTheDatabasePathEvenWhenItWasReplacedAfterTheSetUp) {
  // The set-up keeps its connection to the SQLite file for the fill; a file
  // put in its place meanwhile (a compaction elsewhere renames its copy over
  // it) must get the fill, not the one the connection was opened on. The
  // file at the path carries a marker row.
  const struct {
    const char* pcCase;
    bool oReplace;   // a copy renamed over the file
    bool oRewrite;   // the file deleted and the copy written at its path
  } cases[] = {
      {"unchanged", false, false},
      {"a copy renamed over it", true, false},
      {"deleted and written again", false, true},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CPubDbFillRun run(CREA_SUSPEND);
    run.Versions(L"(11, 1, 20, 1, 0, 3)");
    CDBPublish& writer = run.rWriter();
    const std::string copy = run.msFile + ".copy";
    std::filesystem::copy_file(run.msFile, copy);
    {
      CDBCoreW other;
      other.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (c.oReplace || c.oRewrite ? copy : run.msFile) + ";").c_str(),
                    "", "");
      other.Execute(L"INSERT INTO AppInfo (Prop, Val) VALUES ('marker', 'at the path')");
      other.Disconnect();
    }
    if (c.oReplace) std::filesystem::rename(copy, run.msFile);
    if (c.oRewrite) {
      std::filesystem::remove(run.msFile);
      std::filesystem::copy_file(copy, run.msFile);
    }
    const SFillResult r = Fill(writer, 30);
    EXPECT_TRUE(r.oResult) << c.pcCase;
    EXPECT_EQ(writer.pCGetCore()->uGetSingleRslt(L"SELECT count(*) FROM AppInfo WHERE Prop = 'marker'"), 1u)
        << c.pcCase;
    EXPECT_EQ(writer.pCGetCore()->uGetSingleRslt(L"SELECT count(*) FROM PubVersion"), 2u) << c.pcCase;
  }
}

TEST(PubDbFillDriver, InstallationPathLongerThanItsColumnEndsBeforeConnecting) {
  CHubReset reset;
  CPubDbFillRun run(CREA_NEW);
  CDBPublish& writer = run.rWriter();
  auto* recording = new CRecordingCore(eDBTypeDB2);
  writer.AddCore(recording);
  run.SetProjName(std::wstring(44, L'\u00E4'));  // 88 bytes in UTF-8, 44 characters
  const SFillResult r = Fill(writer, 20);
  EXPECT_EQ(r.uAbort, DWORD{pressel_msg::kFunctionFailure});
  EXPECT_TRUE(r.oHasText(MSG_CRITICAL, L"CDBPublish::oFillDB: installation path longer than 50 bytes: " +
                                           run.sGetProjInstPath()));
  EXPECT_EQ(recording->muBegins, 0u);
}

TEST(PubDbFillDriver, DebugRunWritesTheFailingStatementAndTheDebugText) {
  CHubReset reset;
  CPubDbFillRun run(CREA_NEW);
  run.moDebugRun = true;
  CDBPublish& writer = run.rWriter();
  run.mDb.Execute(L"DROP TABLE TitleToc");
  const std::string debug("line 1\r\n\x00\xFF end", 15);
  writer.rsGetDebugText() = debug;
  const SFillResult r = Fill(writer, 20);
  EXPECT_EQ(r.uAbort, DWORD{pressel_msg::kFunctionFailure});
  DWORD majorAt = 0, criticalAt = 0;
  std::wstring statement;
  for (DWORD i = 0; i < r.vEvents.size(); ++i) {
    const SMsgEvent& e = r.vEvents[i];
    if (e.eType == MSG_MAJOR && e.uId == 36830) {
      majorAt = i + 1;
      statement = e.sText;
    }
    if (e.eType == MSG_CRITICAL && e.uId == pressel_msg::kFunctionFailure) criticalAt = i + 1;
  }
  ASSERT_NE(majorAt, 0u);
  EXPECT_LT(majorAt, criticalAt);
  const std::wstring& detail = CDBCoreBaseBase::rsGetDBCoreExecuteDetail();
  EXPECT_NE(detail.find(L"TitleToc"), std::wstring::npos);
  EXPECT_EQ(statement, L"[Bad SQL query] Length=" + sGetStrW(static_cast<DWORD>(detail.size())) + L", SQL='" +
                           detail + L"'");
  EXPECT_EQ(run.Read("job/LogErr-Debugging.txt"), debug);
  EXPECT_TRUE(writer.rsGetDebugText().empty());
}
TEST(PubDbFillDriver, KorlaRunReportsItsProgressOnThePublicationRow) {
  for (ePubEnviron environ : {PUBENV_KORLA, PUBENV_ZERAN}) {
    CHubReset reset;
    CPubDbFillRun run(CREA_NEW, 1, environ);
    run.Put("pub/P1_de/Release/XML/a.xml");
    run.Versions(L"(11, 1, 20, 1, 11, 0)");
    SMainStruct context;
    pressel::steps::DoInit(pressel::MakeRunContext(run), context);
    if (environ != PUBENV_KORLA) {
      EXPECT_EQ(context.pDBProgress, nullptr) << "only the KORLA edition reports on the row";
      continue;
    }
    ASSERT_NE(context.pDBProgress, nullptr);
    EXPECT_EQ(context.progressListener.pGetDB(), context.pDBProgress);
    context.pDBProgress->SetProgress(40, L"step");
    EXPECT_EQ(run.sCell(L"SELECT PubProgress FROM Pub WHERE ID_Pub = 5"), L"40");
    CPubMain::DbProgressFinish(&context);
    EXPECT_EQ(context.pDBProgress, nullptr);
    EXPECT_EQ(run.sCell(L"SELECT PubProgress FROM Pub WHERE ID_Pub = 5"), L"100");
  }
}
}  // namespace pubdb_fill_driver_tests
