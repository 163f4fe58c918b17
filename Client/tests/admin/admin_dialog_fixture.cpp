#include "admin_dialog_fixture.h"

#include <sqlite3.h>

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/server/session_calls.h"

namespace admintest {

CAdminDialogTest::CAdminDialogTest() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (QApplication::instance() == nullptr) mpApp = std::make_unique<QApplication>(miArgc, mArgv);
  mpPreviousBox = reinterpret_cast<void*>(SetMessageBoxFunction(&Box));
  SetUserLanguage(eLangEnglish, false);
  rAnswers().clear();
  rShown().clear();
  ghLoginContext = SContextHandle{};
  LogOn(L"admin");
}

CAdminDialogTest::~CAdminDialogTest() {
  SetMessageBoxFunction(reinterpret_cast<PFN_MessageBoxExW>(mpPreviousBox));
  gSession = {};
  gUserRights = {};
  gProject = {};
}

void CAdminDialogTest::Execute(const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

void CAdminDialogTest::LogOn(const wchar_t* user, std::int32_t projectId) {
  gSession = SSessionContext{0, projectId, eLangEnglish, 0};
  ASSERT_TRUE(oRpcLogin(gSession, user, devtest::sEncoded(devtest::kSamplePassword).c_str(), gSession));
  ASSERT_TRUE(oRpcGetUserRights(gSession, gUserRights));
}

void CAdminDialogTest::Answer(std::vector<int> answers) { rAnswers().assign(answers.begin(), answers.end()); }

std::vector<std::wstring> CAdminDialogTest::vShown() {
  std::vector<std::wstring> shown;
  shown.swap(rShown());
  return shown;
}

int CAdminDialogTest::Box(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  rShown().push_back(text ? text : L"");
  if (rAnswers().empty()) return IDOK;
  const int answer = rAnswers().front();
  rAnswers().pop_front();
  return answer;
}

std::deque<int>& CAdminDialogTest::rAnswers() {
  static std::deque<int> answers;
  return answers;
}

std::vector<std::wstring>& CAdminDialogTest::rShown() {
  static std::vector<std::wstring> shown;
  return shown;
}

}  // namespace admintest
