// Files imported into the open project show in the main frame's lists at
// once, selected, without a refresh by the user.
#include <gtest/gtest.h>

#include <QDockWidget>

#include <filesystem>
#include <fstream>

#include "quillon/base/globals.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"

namespace import_listed_test {

namespace fs = std::filesystem;

// Logs on to a test server, opens the sample project and imports small files from a temporary
// folder, then looks for their names in the rows of the list meant to hold them. SetUp leaves the
// project open and the source folder made; the test writes a file there, imports it and searches
// through oListed. The rows are read right after the import call, with no refresh between.
class CImportListedTest : public shelltest::CShellServerTest {
 protected:
  void SetUp() override {
    LogOn(L"author");
    ASSERT_TRUE(View().oSwitchToProject(devtest::kSample, L"Sample"));
    fs::create_directories(mSource);
  }
  CDocumListCtrl& List(int pane) { return *Frame().pGetPane(pane)->findChild<CDocumListCtrl*>(); }
  bool oListed(CDocumListCtrl& list, const std::wstring& name) {
    for (const auto& [id, row] : list.rmapGetRows())
      if (row->msFileName == name) return true;
    return false;
  }

  devtest::CTempFolder mLocal;
  // Built from mLocal, so it must stay declared after it: members are initialised in order of
  // declaration.
  fs::path mSource = mLocal.rPath() / "in";
};

TEST_F(CImportListedTest, AnImportedFileIsListedAtOnce) {
  const struct {
    bool documents;
    int pane;
    const wchar_t* name;
    const char* content;
  } cases[] = {{true, CMainFrame::kPaneDocuments, L"imported-module.sgm", "<dmodule/>"},
               {false, CMainFrame::kPaneGraphics, L"imported-figure.cgm", "BEGMF"}};
  for (const auto& [documents, pane, name, content] : cases) {
    SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
    std::ofstream(mSource / name, std::ios::binary) << content;
    CDocumListCtrl& list = List(pane);
    // The name must be missing beforehand, or finding it after the import would prove nothing.
    ASSERT_FALSE(oListed(list, name));
    StartImportFileList(documents, mSource.wstring(), {name}, true);
    EXPECT_TRUE(oListed(list, name)) << "listed without F5";
  }
}

}  // namespace import_listed_test
