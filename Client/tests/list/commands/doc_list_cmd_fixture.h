// The fixture of the document-list command tests: the user "author" on the
// sample development server, its documents list filled in a main window,
// rows marked by file id, message boxes recorded and rows of the server's
// database read and written.
#pragma once

#include <QDockWidget>
#include <QMainWindow>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "../../dialogs/dialog_test_support.h"
#include "../list_server_test.h"
#include "../list_test_support.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/commands/doc_list_cmd.h"

namespace cmdtest {

class CDocListCmdTest : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    CSampleServerTest::SetUp();
    if (HasFatalFailure()) return;
    mPrevious = SetMessageBoxFunction(dialogtest::RecordBox);
    mLanguage = eGetUserLanguage();
    SetUserLanguage(eLangEnglish, false);  // the boxes in the session language
    dialogtest::rvBoxes().clear();
    dialogtest::rAnswers().clear();
    gProject.msName = L"Sample";
    gsCacheRoot = (mFolder.rPath() / "cache").wstring();
    mpFrame = std::make_unique<QMainWindow>();
    auto* pane = new QDockWidget(QStringLiteral("pane"), mpFrame.get());
    mpList = new CDocumListCtrl;
    mpList->oCreate(pane, 124, eDocListDocuments, false);
    mpList->oInit(true, true);
    pane->setWidget(mpList);
    mpFrame->addDockWidget(Qt::BottomDockWidgetArea, pane);
    mPanes.mpDocuments = mpList;
    mPanes.mpDocumentsPane = pane;
    mpFrame->resize(900, 500);
    mpFrame->show();
  }
  void TearDown() override {
    mpFrame.reset();
    SetMessageBoxFunction(mPrevious);
    SetUserLanguage(mLanguage, false);
    gSession = {};
    gUserRights = {};
    gProject = {};
    gActiveLabel = {};
    gsCacheRoot.clear();
  }
  void Fill() { ASSERT_TRUE(mpList->oFill(false, false)); }
  // Marks exactly the rows of the file ids (one row each).
  void Mark(std::initializer_list<int> fileIds) {
    mpList->rGetInner().UnmarkAll();
    for (const int id : fileIds) {
      int row = -1;
      for (const auto& [docId, record] : mpList->rmapGetRows())
        if (record->miOriginalID == id && row < 0) row = mpList->iFindRow(docId);
      ASSERT_GE(row, 0) << id;
      mpList->rGetInner().SetItemSelected(row, true);
    }
  }
  std::vector<CDocum*> vMarked() const {
    std::vector<CDocum*> rows;
    mpList->oGetSelected(rows);
    return rows;
  }
  // The rows of a query, each as its columns joined by "|".
  std::vector<std::string> vQuery(const std::string& query) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, query.c_str(), [](void* out, int count, char** values, char**) {
      std::string row;
      for (int n = 0; n < count; ++n) row += (n ? "|" : "") + std::string(values[n] ? values[n] : "");
      static_cast<std::vector<std::string>*>(out)->push_back(row);
      return 0;
    }, &rows, nullptr);
    sqlite3_close(db);
    return rows;
  }
  static std::vector<std::wstring> vBoxes() { return std::exchange(dialogtest::rvBoxes(), {}); }

  std::unique_ptr<QMainWindow> mpFrame;
  CDocumListCtrl* mpList = nullptr;
  listtest::CRecordingPanes mPanes;
  listtest::CFakeCache mCache;
  PFN_MessageBoxExW mPrevious = nullptr;
  eLanguage mLanguage = eLangEnglish;
};

}  // namespace cmdtest
