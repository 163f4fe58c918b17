// The data checks' callbacks as a recording callback table of the client
// receives them.
#include "dev_server_fixture.h"

#include <sqlite3.h>

#include <vector>

namespace devtest {
namespace {

// Filled by the callbacks below, which are plain functions with no context argument, so the record
// has to be global. SetUp empties it last, which keeps one test's lines out of the next.
std::vector<std::wstring> gvReceived;
// The answer CbAskProgress gives. It keeps its value between tests, so each test sets it before
// oRun.
bool goStop = false;

void CbAskProgress(std::int32_t value, bool* answer) {
  gvReceived.push_back(L"ask " + std::to_wstring(value));
  *answer = goStop;
}
void CbProgressText(const wchar_t* text) { gvReceived.push_back(L"text " + rpcmain::sTextOf(text)); }
void CbLogLevel(const wchar_t* text, std::int32_t level) {
  gvReceived.push_back(L"level " + std::to_wstring(level) + L" " + rpcmain::sTextOf(text));
}

class InternalChecksTest : public CDevServerTest {
 protected:
  // The server already runs when this damages its sample, because the base class starts it in its
  // constructor. Each of the two faults is found by a different check.
  void SetUp() override {
    RpcMainSetCallback(ZERAN_CbAskProgress, &CbAskProgress);
    RpcMainSetCallback(ZERAN_CbProgressText, &CbProgressText);
    RpcMainSetCallback(ZERAN_CbLogLevel, &CbLogLevel);
    ASSERT_EQ(iLogOn(mLogon, L"author", kSamplePassword), kAuthor);
    // One content gone from the store, one reference to a file that does not exist.
    std::filesystem::remove(mFolder.rPath() / "Files" / "1" / "Docs" / "DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US_2.XML");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    // The server works on the same database, so a lock is waited for up to 5000 ms instead of
    // failing the insert at once.
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO file_references (source_file_id, target_file_id) VALUES (1001, 9999)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    gvReceived.clear();
  }
  bool oRun() {
    const SSessionContext session = Session(kAuthor, kSample);
    SIntList ids{0, {}};
    wchar_t* error = nullptr;
    const bool ok = ZERAN_RunInternalChecks(&session, 0, 0, 0, &ids, &error);
    EXPECT_EQ(sTake(error), L"");
    return ok;
  }
  SContextHandle mLogon{};
};

const std::wstring kFirst = L"text Checking the contents of the file store";
const std::wstring kMissing =
    L"level 2 File 1002 \"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML\": the content "
    L"\"1\\Docs\\DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US_2.XML\" is missing in the store.";

TEST_F(InternalChecksTest, TheCallbacksArriveInOrder) {
  goStop = false;
  EXPECT_TRUE(oRun());
  EXPECT_EQ(gvReceived, (std::vector<std::wstring>{kFirst, kMissing, L"ask 1",
                                                   L"text Checking the references between files",
                                                   L"level 1 File 1001 refers to the missing file 9999."}));
}

// The question comes after the first check's findings, so those still arrive, while the reference
// check's two lines do not. A stopped run still returns true and leaves no error text.
TEST_F(InternalChecksTest, ATrueAnswerStopsAfterTheCurrentCheck) {
  goStop = true;
  EXPECT_TRUE(oRun());
  EXPECT_EQ(gvReceived, (std::vector<std::wstring>{kFirst, kMissing, L"ask 1"}));
}

}  // namespace
}  // namespace devtest
