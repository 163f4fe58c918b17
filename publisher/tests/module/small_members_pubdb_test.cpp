// The version tests of the publication database writer, the refusals of the
// run's set-up built on them, and the date of a stored PDF file.
#include <gtest/gtest.h>

#include <memory>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_files.h"
#include "pubdb/pubdb_schema.h"
#include "publication/publication_fixture.h"
#include "run/main_struct.h"
#include "run/named_steps.h"
#include "run/run_context.h"

namespace small_members_pubdb_test {

// State 0 stands for "no version" and gives a null pointer, so a table row can leave out the
// current or the linked version. Otherwise only the life cycle state is filled in.
std::unique_ptr<SPubVersionRec> pVersion(DWORD state) {
  if (state == 0) return nullptr;
  auto record = std::make_unique<SPubVersionRec>();
  record->muLifeCycID = state;
  return record;
}

// In these rows state 10 counts as a draft, 20 and 40 as released, 30 as suspended, and 50 as none
// of them. With 20 linked to 10 the version is released and a draft at once, while 10 linked to 20
// is neither.
TEST(SmallMembersPubDb, VersionTests) {
  const struct {
    const char* name;
    DWORD current, linked;  // states, 0: none
    bool released, suspended, draft, noPrev;
    // The expected previous ID is the highest released version, 7, unless the current version
    // itself is in state 10; then it is 0, with or without a linked released version.
    DWORD prevId;  // with the highest released version 7
  } cases[] = {
      {"released", 20, 0, true, false, false, true, 7},
      {"released too", 40, 0, true, false, false, true, 7},
      {"suspended", 30, 0, false, true, false, true, 7},
      {"only a draft", 10, 0, false, false, true, true, 0},
      {"draft beside a released one", 20, 10, true, false, true, false, 7},
      {"current draft, linked released", 10, 20, false, false, false, false, 0},
      {"suspended beside a draft", 30, 10, false, true, true, false, 7},
      {"marker only", 50, 0, false, false, false, true, 7},
  };
  for (const auto& c : cases) {
    CDBPublish writer(nullptr);
    writer.SetMaxRelVersion(7);
    // The linked version decides oHasNoPrevVers: it holds in exactly the rows whose linked state
    // is 0.
    writer.SetCurrentVersion(pVersion(c.current), pVersion(c.linked));
    EXPECT_EQ(writer.oIsVersReleased(), c.released) << c.name;
    EXPECT_EQ(writer.oIsVersSuspended(), c.suspended) << c.name;
    EXPECT_EQ(writer.oIsVersDraft(), c.draft) << c.name;
    EXPECT_EQ(writer.oHasNoPrevVers(), c.noPrev) << c.name;
    EXPECT_EQ(writer.uGetPrevVersionID(), c.prevId) << c.name;
  }
  // A writer that was never given a current version answers no to each state, and the highest
  // released version alone does not make a previous ID: 7 is set, 0 comes back.
  CDBPublish none(nullptr);
  none.SetMaxRelVersion(7);
  EXPECT_FALSE(none.oIsVersReleased());
  EXPECT_FALSE(none.oIsVersSuspended());
  EXPECT_FALSE(none.oIsVersDraft());
  EXPECT_EQ(none.uGetPrevVersionID(), 0u);
  none.SetCurrentVersion(nullptr, pVersion(20));
  EXPECT_EQ(none.pCGetPrevVersion(), nullptr) << "no linked version without a current one";
}

// State 20 and highest version 7 give the previous ID 7 in the table above. Here the writer
// belongs to a draft run, and that alone turns the answer into 0.
TEST(SmallMembersPubDb, DraftRunsReferToNoVersion) {
  CPublicationRun run(CREA_DRAFT, PUBENV_ZERAN, 1);
  CDBPublish writer(&run);
  writer.SetMaxRelVersion(7);
  writer.SetCurrentVersion(pVersion(20), nullptr);
  EXPECT_EQ(writer.uGetPrevVersionID(), 0u);
}

// A stored publication "P1_de" with the versions (id, version, state, latest).
void StorePublication(CPublicationRun& run, const std::wstring& versions) {
  run.Put("pub/P1_de/Release/XML/a.xml");
  // The database is a file in the run's own temporary folder, so each run starts with only the
  // rows stored here.
  const std::string file = run.mTemp / "pub.db";
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + file + ";").c_str(), "", "");
  // The tables must exist before the two inserts. The Pub row gets ID 5, which the version rows
  // name as their second value.
  CreatePubDbSchema(db);
  db.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (5, 'P1_de')");
  // The text is appended behind VALUES as it stands, so tuples separated by commas store several
  // versions. (11, 5, 1, 20, 1, 45000, 0) is version 1 of publication 5, in state 20 and marked
  // latest.
  db.Execute(L"INSERT INTO PubVersion (ID_PubVersion, PubID, Version, LifeCycID, Latest, RelDate, ModelID) VALUES " +
             versions);
  db.Disconnect();
  run.pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(sToWString(file));
}

// Each row stores one publication and runs the real set-up step on it. A lone draft can be neither
// suspended nor resumed (36385), but a draft beside a released version can be suspended.
TEST(SmallMembersPubDb, SetUpRefusesActionsWithoutEffect) {
  const struct {
    const char* name;
    eCreation kind;
    const wchar_t* versions;
    DWORD refusal;  // 0: none of the three
  } cases[] = {
      {"resume a released one", CREA_RESUME, L"(11, 5, 1, 20, 1, 45000, 0)", 36186},
      {"resume a released one (40)", CREA_RESUME, L"(11, 5, 1, 40, 1, 45000, 0)", 36186},
      {"suspend a suspended one", CREA_SUSPEND, L"(11, 5, 1, 30, 1, 45000, 0)", 36190},
      {"suspend the only draft", CREA_SUSPEND, L"(11, 5, 1, 10, 1, 45000, 0)", 36385},
      {"resume the only draft", CREA_RESUME, L"(11, 5, 1, 10, 1, 45000, 0)", 36385},
      {"suspend a released one", CREA_SUSPEND, L"(11, 5, 1, 20, 1, 45000, 0)", 0},
      {"suspend a draft beside a released one", CREA_SUSPEND,
       L"(11, 5, 1, 20, 1, 45000, 0), (12, 5, 2, 10, 1, 45001, 0)", 0},
      {"new version of a released one", CREA_NEW, L"(11, 5, 1, 20, 1, 45000, 0)", 0},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener rec;
    CPublicationRun run(c.kind, PUBENV_ZERAN, 1);
    StorePublication(run, c.versions);
    SMainStruct context;
    // An abort is tolerated, not required: the rows are judged by the messages recorded up to that
    // point. Any other exception still fails the test.
    try {
      pressel::steps::DoInit(pressel::MakeRunContext(run), context);
    } catch (const CVXAbort&) {
    }
    // All three numbers are checked in each row, so a refusal with the wrong number fails as well.
    // For a row with 0 the comparison is false three times, and none of the messages may appear.
    for (DWORD id : {36186u, 36190u, 36385u})
      EXPECT_EQ(rec.oHas(MSG_CRITICAL, id), id == c.refusal) << c.name << " " << id;
  }
}

// A date of 0 means "not given". The order is modified, created, file: {0, 44000, 43000} gives
// 44000, and three zeros give 0.
TEST(SmallMembersPubDb, PdfDateIsTheFirstDateGiven) {
  const struct {
    double modified, created, file, expected;
  } cases[] = {
      {45000.5, 44000.0, 43000.0, 45000.5},
      {0, 44000.0, 43000.0, 44000.0},
      {0, 0, 43000.0, 43000.0},
      {0, 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dGetPdfDbDate(c.modified, c.created, c.file), c.expected) << c.modified << " " << c.created;
}

}  // namespace small_members_pubdb_test
