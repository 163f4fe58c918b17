/*
 * Prepares a temporary folder with the sample data, runs the development server on it and logs the
 * administrator on for each test. Message boxes go to a recorder that stores their texts and
 * returns a preset answer, so no test waits for a user. The session, rights and language are
 * globals: LogOn sets them, and the fixture's destructor resets the session and the document
 * language.
 */
#include "dialog_test_server.h"

#include "fundel/dates.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "reviews/review_sample.h"
#include "sample/sample_data.h"
#include "store/database.h"
#include "toc/toc_sample.h"

namespace dialogs_test {

// Members are built in the order of their declaration: the folder, then the data, then the server,
// which thus finds a filled database.
CDialogSampleServer::CDialogSampleServer() : miManual(iFill(mFolder.rPath())), mServer(mFolder.rPath()) {}

std::int64_t CDialogSampleServer::iFill(const std::filesystem::path& folder) {
  devserver::CServerDatabase database((folder / "server.db").string());
  EXPECT_TRUE(devserver::oFillSample(database, folder, devtest::kSamplePassword));
  // Reviews and TOCs are written in one transaction and kept by the Commit below.
  auto transaction = database.Begin();
  const std::int64_t manual =
      devserver::FillSampleReviews(database, folder, devtest::kSample, devtest::kAdmin, dGetNowUTC());
  devserver::FillSampleTocs(database, folder, 1, devtest::kAdmin, dGetNowUTC());
  transaction.Commit();
  return manual;
}

namespace {

int Record(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  CBoxRecorder::rvTexts().push_back(text ? text : L"");
  return CBoxRecorder::riAnswer();
}

}  // namespace

CBoxRecorder::CBoxRecorder() : mPrevious(SetMessageBoxFunction(&Record)) {
  // Texts and answer are static because the box function is a plain function pointer; each
  // recorder therefore starts by resetting them.
  rvTexts().clear();
  riAnswer() = IDYES;
  SetUserLanguage(eLangEnglish, false);
}

CBoxRecorder::~CBoxRecorder() { SetMessageBoxFunction(mPrevious); }

std::vector<std::wstring>& CBoxRecorder::rvTexts() {
  static std::vector<std::wstring> texts;
  return texts;
}

int& CBoxRecorder::riAnswer() {
  static int answer = IDYES;
  return answer;
}

CDialogServerTest::CDialogServerTest(int projectId) { LogOn(projectId); }

void CDialogServerTest::LogOn(int projectId) {
  // Drops the context of an earlier logon before the new one is made.
  ghLoginContext = SContextHandle{};
  SSessionContext session{0, projectId, eLangEnglish, 0};
  // The session is both the request and the place for the result.
  EXPECT_TRUE(oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
  gSession = session;
  gUserRights = SUserRights{true, true, 0, 0, 0, 0};
  gActiveLabel = SActiveLabel{};
  giDocLanguage = eLangEnglish;
}

CDialogServerTest::~CDialogServerTest() {
  gSession = SSessionContext{};
  giDocLanguage = 0;
}

int CDialogServerTest::iFileRow(int fileId, int issue) const {
  // Reads the server's database file directly, without a call to the server. 1033 is English, and
  // 0 means that there is no such row.
  devserver::CServerDatabase database((mServer.rFolder() / "server.db").string());
  devserver::CStatement row(database, "SELECT id FROM files WHERE file_id = ? AND issue = ? AND language_id = 1033");
  return row.Bind(fileId, issue).oStep() ? static_cast<int>(row.iColumn(0)) : 0;
}

}  // namespace dialogs_test
