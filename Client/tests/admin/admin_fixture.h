// The dialog tests' fixture: a sample development server, an offscreen
// application, a log-on that sets the session and its rights, and the boxes
// shown.
#pragma once

#include <gtest/gtest.h>

#include "fenestra/lists.h"
#include "qt_application.h"
#include "quillon/server/session_calls.h"
#include "server/server_test_support.h"

namespace admin_test {

class CWorkflowDialogTest : public devtest::CDevServerTest {
 protected:
  CWorkflowDialogTest() { EnsureApplication(); }
  ~CWorkflowDialogTest() override { gSession = SSessionContext{}; }
  void LogOn(const wchar_t* user) {
    ghLoginContext = SContextHandle{};
    SSessionContext session{0, devtest::kSample, eLangEnglish, 0};
    ASSERT_TRUE(oRpcLogin(session, user, devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
    gSession = session;
    ASSERT_TRUE(oRpcGetUserRights(gSession, gUserRights));
  }
  // The texts of one cell of every row.
  static std::vector<std::wstring> vCells(const CSortListCtrl& list, int cell) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, cell));
    return texts;
  }
  server_test::CShownBoxes mShown;
};

}  // namespace admin_test
