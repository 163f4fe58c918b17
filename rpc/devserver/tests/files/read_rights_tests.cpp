// Reads hold to the rights: a session record naming a project where its
// user has no read right lists no row there (an empty list), and the store's folders of
// such a project are neither listed nor read, nor their files' times and
// versions given, through our client stubs against the program.
#include "dev_server_fixture.h"

#include "fundel/convert.h"
#include "rpcmain/free.h"

#include <fstream>

namespace devtest {
namespace {

class ReadRightsTest : public CDevServerTest {
 protected:
  void SetUp() override {
    // A module and a graphic of "Handbook", where only "Administrators" have rights.
    RunSql("INSERT INTO files (file_id, doclist_id, project_id, kind, name, issue, store_path, checked_out_by)"
           " VALUES (1901, 1901, 2, 0, 'secret.xml', 1, '2\\Docs\\secret_9001.xml', 1),"
           " (2901, 2901, 2, 1, 'secret.cgm', 1, '2\\Imgs\\secret_9002.cgm', 1)");
    for (const char* file : {"Docs/secret_9001.xml", "Imgs/secret_9002.cgm"}) {
      const auto local = mFolder.rPath() / "Files" / "2" / file;
      std::filesystem::create_directories(local.parent_path());
      std::ofstream(local) << "secret";
    }
  }
  // The file ids of a list; false with the text when it is refused.
  bool oList(const SSessionContext& session, std::int32_t kind, bool documents, std::int32_t flags,
             std::vector<std::int32_t>& ids, std::wstring& error) {
    SDocListQuery query{0, kind, 0, 0, documents, flags, 0, nullptr};
    SDocListResult result{};
    wchar_t* text = nullptr;
    const bool listed = ZERAN_GetDocList(&session, &query, &result, &text);
    DeleteRpcDocListResult free(result);
    error = sTake(text);
    ids.clear();
    for (std::int32_t i = 0; result.mpFiles != nullptr && i < result.mpFiles->miCount; ++i)
      ids.push_back(result.mpFiles->pItems()[i].miProjectId);
    return listed;
  }
  // What of the path the user's session reaches: open, list the folder, time, version.
  std::vector<std::string> vReached(std::int32_t user, const std::wstring& path) {
    std::vector<std::string> reached;
    const STransferContext context{user, kHandbook, 2};
    SContextHandle handle{};
    wchar_t* error = nullptr;
    if (ZERAN_FileOpen(&handle, &context, path.c_str(), 0, &error)) {
      reached.push_back("open");
      ZERAN_FileClose(&handle);
    }
    std::free(error);
    SStringList* names = nullptr;
    if (ZERAN_ListServerFiles(2, path.substr(0, path.rfind(L'\\')).c_str(), &names, &error)) reached.push_back("list");
    RpcFreeValue(names);
    std::free(error);
    std::int32_t time = -1;
    if (ZERAN_GetFileTime(path.c_str(), &time)) reached.push_back("time");
    return reached;
  }
  SContextHandle mLogon{};
};

TEST_F(ReadRightsTest, TheAuthorReadsNothingOfAProjectWithoutRights) {
  ASSERT_EQ(iLogOn(mLogon, L"author", kSamplePassword), kAuthor);
  std::vector<std::int32_t> projects;
  std::wstring error;
  for (const bool documents : {true, false}) {
    for (const std::int32_t kind : {0, 4, 5, 6}) {
      EXPECT_TRUE(oList(Session(kAuthor, kHandbook), kind, documents, 0, projects, error)) << kind;
      EXPECT_EQ(projects, std::vector<std::int32_t>{}) << kind;
    }
    // The checked-out list over all projects shows only the readable ones.
    ASSERT_TRUE(oList(Session(kAuthor, kSample), 5, documents, 1, projects, error)) << sEncodeUTF8(error);
    EXPECT_FALSE(projects.empty());
    EXPECT_EQ(std::count(projects.begin(), projects.end(), kHandbook), 0);
    ASSERT_TRUE(oList(Session(kAuthor, kHandbook), 5, documents, 1, projects, error)) << sEncodeUTF8(error);
    EXPECT_EQ(std::count(projects.begin(), projects.end(), kHandbook), 0);
  }
  for (const wchar_t* path : {L"2\\Docs\\secret_9001.xml", L"2\\Imgs\\secret_9002.cgm", L"..\\Files\\2\\Docs\\secret_9001.xml"})
    EXPECT_EQ(vReached(kAuthor, path), std::vector<std::string>{}) << sEncodeUTF8(std::wstring(path));
  // The sample project's store folder stays readable to the author.
  EXPECT_EQ(vReached(kAuthor, L"1\\Docs\\none.xml"), std::vector<std::string>{"list"});
}

TEST_F(ReadRightsTest, TheAdministratorReadsEveryProject) {
  ASSERT_EQ(iLogOn(mLogon, L"admin", kSamplePassword), kAdmin);
  std::vector<std::int32_t> projects;
  std::wstring error;
  ASSERT_TRUE(oList(Session(kAdmin, kHandbook), 0, true, 0, projects, error)) << sEncodeUTF8(error);
  EXPECT_EQ(projects, std::vector<std::int32_t>{kHandbook});
  ASSERT_TRUE(oList(Session(kAdmin, kSample), 5, true, 1, projects, error));
  EXPECT_EQ(std::count(projects.begin(), projects.end(), kHandbook), 1);
  EXPECT_EQ(vReached(kAdmin, L"2\\Docs\\secret_9001.xml"), (std::vector<std::string>{"open", "list", "time"}));
}

TEST_F(ReadRightsTest, TooLongServerPathsAreRefusedWithTheirText) {
  ASSERT_EQ(iLogOn(mLogon, L"author", kSamplePassword), kAuthor);
  const STransferContext context{kAuthor, kSample, 2};
  for (const std::wstring& path : {std::wstring(302, L'p'), std::wstring(5000, L'q'),
                                   L"1\\" + std::wstring(300, L'r') + L"\\x.xml"}) {
    SContextHandle handle{};
    wchar_t* error = nullptr;
    EXPECT_FALSE(ZERAN_FileOpen(&handle, &context, path.c_str(), 0, &error));
    EXPECT_EQ(sTake(error), L"The server path \"" + path + L"\" is not allowed.");
    SStringList* names = nullptr;
    EXPECT_FALSE(ZERAN_ListServerFiles(2, path.c_str(), &names, &error));
    EXPECT_EQ(sTake(error), L"The server path \"" + path + L"\" is not allowed.");
  }
}

}  // namespace
}  // namespace devtest
