// The check-in handle's refusal of unsafe names, a temporary check-in with a
// new graphic, and the module updates'
// choice, through our client stubs against the program.
#include "dev_server_fixture.h"

#include "fundel/convert.h"
#include "rpcmain/free.h"

#include <algorithm>
#include <fstream>

namespace devtest {
namespace {

// Logs "author" on before each test. The assertion in SetUp is fatal, so a failed logon keeps the
// test body from running.
class CheckInServerTest : public CDevServerTest {
 protected:
  void SetUp() override { ASSERT_EQ(iLogOn(mLogon, L"author", kSamplePassword), kAuthor); }
  SContextHandle mLogon{};
};

TEST_F(CheckInServerTest, NamesThatCouldLeaveTheStoreAreRefused) {
  // In turn: a leading parent step, one in the middle of a path, a drive without a root, an empty
  // name, an empty part between two backslashes, and a lone dot.
  for (const wchar_t* name : {L"..\\x.xml", L"a/../../x.xml", L"C:x.xml", L"", L"a\\\\b.xml", L"."}) {
    SCheckInFile file{Session(kAuthor), true, 0, const_cast<wchar_t*>(name), nullptr, 1, 0, -1, nullptr};
    SContextHandle handle{};
    wchar_t* path = nullptr;
    wchar_t* error = nullptr;
    EXPECT_FALSE(ZERAN_CheckInBegin(&handle, &file, 1033, &path, &error)) << sEncodeUTF8(std::wstring(name));
    EXPECT_EQ(sTake(error), L"The file name \"" + std::wstring(name) + L"\" is not allowed.");
    // The path starts as null, so freeing it is harmless when a refusal left it unset.
    std::free(path);
  }
  // A sub folder is a name too, and an abandoned transaction leaves nothing.
  SCheckInFile file{Session(kAuthor), false, 0, const_cast<wchar_t*>(L"sub\\pic.cgm"), nullptr, 1, 0, -1, nullptr};
  SContextHandle handle{};
  wchar_t* path = nullptr;
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_CheckInBegin(&handle, &file, 1033, &path, &error));
  EXPECT_EQ(sTake(path).rfind(L"..\\Temp\\CheckIn\\", 0), 0u);
  SCheckInResult result{};
  // The first false abandons the check-in. The call still succeeds, and the upload folder must be
  // empty afterwards.
  EXPECT_TRUE(ZERAN_CheckInEnd(&handle, false, false, &result, &error));
  EXPECT_TRUE(std::filesystem::is_empty(mFolder.rPath() / "Temp" / "CheckIn"));
}

TEST_F(CheckInServerTest, ModuleUpdatesAreTheReportedFilesWithAHigherVersion) {
  const auto modules = mFolder.rPath() / "Modules";
  std::filesystem::create_directories(modules);
  // These files hold one letter and so carry no version; only the copied file below has one.
  for (const char* name : {"Fundel64.dll", "web.zip", "ReleaseNotes.pdf", "evil.so"}) std::ofstream(modules / name) << "x";
  std::filesystem::copy_file(ZERAN_VERSIONED_FILE, modules / "Junctor64.dll");
  const std::vector<std::wstring> reported = {L"Junctor64.dll", L"0.0.0.1", L"Fundel64.dll", L"1.0.0.0",
                                              L"web.zip",       L"",        L"ReleaseNotes.pdf", L"2.0.0.0",
                                              L"..\\server.db", L""};
  SStringList* list = static_cast<SStringList*>(std::calloc(1, RpcListBytes<wchar_t*>(reported.size())));
  list->miCount = static_cast<std::int32_t>(reported.size());
  for (std::size_t i = 0; i < reported.size(); ++i) list->pItems()[i] = rpcmain::pCopyText(reported[i]);
  DeleteRpcStringList freeList(list);
  SStringList* updates = nullptr;
  wchar_t* arguments = nullptr;
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_GetModuleUpdates(1033, L"1.0.0.0", list, &updates, &arguments, &error));
  DeleteRpcStringList freeUpdates(updates);
  std::vector<std::wstring> names;
  // A null list counts as no updates, so the comparison below fails cleanly instead of crashing.
  for (std::int32_t i = 0; updates && i < updates->miCount; ++i) names.push_back(rpcmain::sTextOf(updates->pItems()[i]));
  // Unversioned files only where the client has no version either.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Junctor64.dll", L"web.zip"}));
  EXPECT_EQ(sTake(arguments), L"");
}

TEST_F(CheckInServerTest, ATemporaryCheckInKeepsTheCheckOutAndChecksItsNewGraphicsIn) {
  // The main file is the sample's 1001, checked out by "author"; a new
  // graphic comes along with the temporary flag still set.
  const auto temporary = [](std::int32_t existingId, const wchar_t* name, bool document) {
    // The 2 marks the check-in as temporary; the sub folder test passes 0 there. An existing id of
    // 0 stands for a new file.
    return SCheckInFile{Session(kAuthor), document, 2, const_cast<wchar_t*>(name), nullptr, 1, existingId, -1, nullptr};
  };
  SCheckInFile main = temporary(1001, L"DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML", true);
  SContextHandle handle{};
  wchar_t* path = nullptr;
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_CheckInBegin(&handle, &main, 1033, &path, &error));
  // Cutting three characters turns "..\Temp\CheckIn\..." into "Temp\CheckIn\...", which is then
  // joined to the data folder with forward slashes.
  std::wstring upload = sTake(path).substr(3);  // below the data folder
  std::replace(upload.begin(), upload.end(), L'\\', L'/');
  // The unnamed stream closes at the end of this statement, so the content is on disk before the
  // check-in ends.
  std::ofstream(mFolder.rPath() / std::filesystem::path(upload)) << "<dmodule>temporary</dmodule>";
  SCheckInFile graphic = temporary(0, L"new.cgm", false);
  // The graphic joins the transaction already open on the handle, so it has to be added before the
  // end call commits both.
  ASSERT_TRUE(ZERAN_CheckInDummy(handle, &graphic, 0, &error)) << sEncodeUTF8(sTake(error));
  SCheckInResult result{};
  ASSERT_TRUE(ZERAN_CheckInEnd(&handle, true, false, &result, &error)) << sEncodeUTF8(sTake(error));
  RpcFreeValue(result.mpIds);
  EXPECT_EQ(iQuery("SELECT checked_out_by FROM files WHERE file_id = 1001"), kAuthor);
  EXPECT_EQ(iQuery("SELECT temporary_version FROM files WHERE file_id = 1001"), 1);
  // Still one row: the temporary content adds no new issue of the file.
  EXPECT_EQ(iQuery("SELECT count(*) FROM files WHERE file_id = 1001"), 1);
  EXPECT_EQ(iQuery("SELECT count(*) FROM files WHERE kind = 1 AND name = 'new.cgm'"), 1);
}

}  // namespace
}  // namespace devtest
