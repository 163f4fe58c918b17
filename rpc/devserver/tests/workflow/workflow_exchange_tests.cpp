// The workflow definition as XPDL text through our client stubs against the
// running sample server: export, import with participants that lack rights,
// the new-workflow flag and the rights needed to change the workflow.
#include "dev_server_fixture.h"

#include <string>

namespace devtest {
namespace {

class WorkflowExchangeTest : public CDevServerTest {
 protected:
  std::wstring sExport(const SSessionContext& session) {
    wchar_t* xpdl = nullptr;
    wchar_t* error = nullptr;
    EXPECT_TRUE(ZERAN_ExportWorkflow(&session, 0, &xpdl, &error)) << sTake(error);
    return sTake(xpdl);
  }
  // The import's result and out flag; the error text in error.
  bool oImport(const SSessionContext& session, const std::wstring& xpdl, bool newWorkflow, bool& missing,
               std::wstring& errorText) {
    wchar_t* error = nullptr;
    const bool ok = ZERAN_ImportWorkflow(&session, xpdl.c_str(), newWorkflow, &missing, &error);
    errorText = sTake(error);
    return ok;
  }
};

TEST_F(WorkflowExchangeTest, ParticipantsWithoutRightsImportNothing) {
  SContextHandle admin{};
  ASSERT_EQ(iLogOn(admin, L"admin", kSamplePassword), kAdmin);
  const std::wstring sample = sExport(Session(kAdmin, kSample));
  EXPECT_NE(sample.find(L"Id=\"User2\""), std::wstring::npos);  // the author
  const SSessionContext handbook = Session(kAdmin, kHandbook);
  const std::wstring before = sExport(handbook);
  EXPECT_EQ(before.find(L"Id=\"User2\""), std::wstring::npos);  // only the administrators have rights there
  bool missing = false;
  std::wstring error;
  ASSERT_TRUE(oImport(handbook, sample, false, missing, error)) << error;
  EXPECT_TRUE(missing);
  EXPECT_EQ(sExport(handbook), before);
  // The flag must match the project: Handbook has a workflow.
  EXPECT_FALSE(oImport(handbook, before, true, missing, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(oImport(handbook, L"no workflow", false, missing, error));
  ASSERT_TRUE(oImport(handbook, before + L"<!-- kept -->", false, missing, error)) << error;
  EXPECT_FALSE(missing);
  EXPECT_NE(sExport(handbook).find(L"<!-- kept -->"), std::wstring::npos);
}

TEST_F(WorkflowExchangeTest, WithoutAWorkflowTheExportNamesTheUsersAndGroupsWithRights) {
  SContextHandle admin{};
  ASSERT_EQ(iLogOn(admin, L"admin", kSamplePassword), kAdmin);
  const SSessionContext session = Session(kAdmin, kSample);
  wchar_t* text = nullptr;
  ASSERT_TRUE(ZERAN_RemoveWorkflow(&session, false, &text)) << sTake(text);
  const std::wstring empty = sExport(session);
  EXPECT_NE(empty.find(L"<Participant Id=\"User2\""), std::wstring::npos);  // the author, through a group
  EXPECT_NE(empty.find(L"<Participant Id=\"UserGroup"), std::wstring::npos);
  EXPECT_NE(empty.find(L"Type=\"ROLE\""), std::wstring::npos);
}

TEST_F(WorkflowExchangeTest, OnlyAProjectAdministratorChangesTheWorkflow) {
  SContextHandle author{};
  ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
  const SSessionContext session = Session(kAuthor, kSample);
  const std::wstring xpdl = sExport(session);
  bool missing = false;
  std::wstring error;
  EXPECT_FALSE(oImport(session, xpdl, false, missing, error));
  EXPECT_FALSE(error.empty());
  wchar_t* text = nullptr;
  EXPECT_FALSE(ZERAN_RemoveWorkflow(&session, true, &text));
  EXPECT_FALSE(sTake(text).empty());
  EXPECT_EQ(sExport(session), xpdl);
}

}  // namespace
}  // namespace devtest
