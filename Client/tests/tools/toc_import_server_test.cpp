// The development server's TOC import that the TOC control's import without
// dialogs calls: begin, upload of the Info Object or publication module, end
// with a new TOC of the session's project.
#include <sqlite3.h>

#include "import_test_support.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/toc_calls.h"

namespace import_test {
namespace {

using TocImportServerTest = CImportServerTest;

// The names of the project's TOCs with one version each.
std::vector<std::string> vTocsWithAVersion(const fs::path& database) {
  sqlite3* db = nullptr;
  std::vector<std::string> names;
  // Opened read-only, so a missing database is not created and the list stays empty.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    // A TOC with no version or with several is left out. The order by id puts a new TOC last.
    sqlite3_prepare_v2(db,
                       "SELECT name FROM tocs WHERE project_id = 1 AND "
                       "(SELECT COUNT(*) FROM toc_versions WHERE toc_id = tocs.id) = 1 ORDER BY id",
                       -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    // Must come before the close, which SQLite refuses while a statement is still open.
    sqlite3_finalize(select);
  }
  // Outside the condition, because a failed open can also leave a handle to release; closing null
  // does nothing.
  sqlite3_close(db);
  return names;
}

TEST_F(TocImportServerTest, AnUploadedPublicationModuleBecomesANewToc) {
  const auto before = vTocsWithAVersion(mFolder.rPath() / "server.db");
  WriteFile(mLocal.rPath() / "PMC-ZERAN-00001-00.xml", "<pm/>");
  SContextHandle import{};
  std::wstring path;
  ASSERT_TRUE(oRpcTocImportBegin(import, gSession, 2, 0, 2, L"PMC-ZERAN-00001-00.xml", path));
  // Begin hands out the server path, and the upload has to go exactly there before End is called.
  ASSERT_TRUE(oRpcUploadFile((mLocal.rPath() / "PMC-ZERAN-00001-00.xml").wstring().c_str(), path.c_str()));
  int tocId = 0, language = 0;
  ASSERT_TRUE(oRpcTocImportEnd(import, L"host", false, tocId, language));
  EXPECT_GT(tocId, 0);
  EXPECT_EQ(language, 2);
  auto expected = before;
  // The new TOC is named after the file without its extension.
  expected.push_back("PMC-ZERAN-00001-00");
  EXPECT_EQ(vTocsWithAVersion(mFolder.rPath() / "server.db"), expected);
  // End also removes the uploaded file from the transfer folder.
  EXPECT_TRUE(fs::is_empty(mFolder.rPath() / "Temp" / "TocImport"));
  // Guards the back() below, which must not be called on an empty list.
  ASSERT_FALSE(mShown.rvShown().empty());
  EXPECT_NE(mShown.rvShown().back().sText.find(L"are not read: the TOC has no entries"), std::wstring::npos)
      << "the module itself is not read";
}

TEST_F(TocImportServerTest, AnEndWithoutUploadCreatesNothing) {
  const auto before = vTocsWithAVersion(mFolder.rPath() / "server.db");
  SContextHandle import{};
  std::wstring path;
  ASSERT_TRUE(oRpcTocImportBegin(import, gSession, 2, 0, 1, L"io.xml", path));
  int tocId = 0, language = 0;
  // Begin alone leaves no TOC behind: End fails when nothing was uploaded, and the list stays as
  // it was.
  EXPECT_FALSE(oRpcTocImportEnd(import, L"host", false, tocId, language));
  EXPECT_EQ(vTocsWithAVersion(mFolder.rPath() / "server.db"), before);
}

}  // namespace
}  // namespace import_test
