// Chunked transfers, file times and refused server paths through our client
// stubs; a client that dies during an upload; a restart on the same folder.
#include "dev_server_fixture.h"
#include "loopback_binding.h"

#include "fundel/convert.h"
#include "fundel/digests.h"
#include "fundel/files.h"
#include "rpcmain/free.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

namespace devtest {
namespace {

// Store files are written by server administration; the author writes below "..\Temp".
const STransferContext kTransfer{kAdmin, 1, 2};
const STransferContext kAuthorTransfer{kAuthor, 1, 2};

std::string sBytes(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The upload path of a check-in the author begins (the handle stays open).
std::wstring sCheckInUpload(SContextHandle& handle) {
  SCheckInFile file{Session(kAuthor), true, 0, const_cast<wchar_t*>(L"upload.xml"), nullptr, 1, 0, -1, nullptr};
  wchar_t* path = nullptr;
  wchar_t* error = nullptr;
  EXPECT_TRUE(ZERAN_CheckInBegin(&handle, &file, 1033, &path, &error));
  std::free(error);
  return sTake(path);
}

// Uploads in 64 KiB chunks as the client does; false with the server's text.
bool oUpload(const std::wstring& path, const std::string& bytes, std::wstring* error = nullptr,
             const STransferContext& transfer = kTransfer) {
  SContextHandle handle{};
  wchar_t* text = nullptr;
  bool ok = ZERAN_FileOpen(&handle, &transfer, path.c_str(), 1, &text);
  for (std::size_t at = 0; ok && at < bytes.size(); at += 0x10000) {
    const std::size_t count = std::min<std::size_t>(0x10000, bytes.size() - at);
    auto* block = static_cast<SByteBlock*>(std::malloc(RpcListBytes<std::uint8_t>(count)));
    block->miCount = static_cast<std::int32_t>(count);
    std::memcpy(block->pItems(), bytes.data() + at, count);
    ok = ZERAN_FileWrite(handle, block, &text);
    std::free(block);
  }
  if (ok) ok = ZERAN_FileClose(&handle) && handle.oIsNull();
  const std::wstring message = sTake(text);
  if (error) *error = message;
  return ok;
}

// Reads to the null chunk; false with the server's text.
bool oDownload(const std::wstring& path, std::int32_t mode, std::string& bytes, std::wstring* error = nullptr,
               std::size_t* chunks = nullptr) {
  SContextHandle handle{};
  wchar_t* text = nullptr;
  bytes.clear();
  bool ok = ZERAN_FileOpen(&handle, &kTransfer, path.c_str(), mode, &text);
  for (SByteBlock* block = nullptr; ok;) {
    ok = ZERAN_FileRead(handle, &block, &text);
    if (!block) break;
    bytes.append(reinterpret_cast<const char*>(block->pItems()), block->miCount);
    if (chunks) ++*chunks;
    std::free(block);
    block = nullptr;
  }
  if (ok) ok = ZERAN_FileClose(&handle);
  const std::wstring message = sTake(text);
  if (error) *error = message;
  return ok;
}

class TransferTest : public CDevServerTest {
 protected:
  void SetUp() override { ASSERT_EQ(iLogOn(mLogon, L"admin", kSamplePassword), kAdmin); }
  SContextHandle mLogon{};
};

TEST_F(TransferTest, UploadsReadBackIdentical) {
  for (std::size_t size : {0u, 1u, 65536u, 65537u, 1u << 20}) {
    const std::string bytes = sBytes(size);
    const std::wstring path = L"Up\\size " + std::to_wstring(size) + L".bin";
    ASSERT_TRUE(oUpload(path, bytes)) << size;
    std::string back;
    std::size_t chunks = 0;
    ASSERT_TRUE(oDownload(path, 0, back, nullptr, &chunks)) << size;
    EXPECT_EQ(sCryptSHA256(back), sCryptSHA256(bytes)) << size;
    EXPECT_EQ(back.size(), size);
    EXPECT_EQ(chunks, (size + 0xFFFF) / 0x10000) << size;
  }
  // The leading "..\" reaches the data folder beside the store.
  ASSERT_TRUE(oUpload(L"..\\Modules\\plugin.so", "module"));
  EXPECT_TRUE(std::filesystem::is_regular_file(mFolder.rPath() / "Modules" / "plugin.so"));
  EXPECT_TRUE(std::filesystem::is_empty(mFolder.rPath() / "Uploads"));
}

TEST_F(TransferTest, WithoutServerAdministrationUploadsGoBelowTemp) {
  SContextHandle author{};
  ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
  for (const wchar_t* path : {L"..\\Modules\\plugin.so", L"Sample\\Docs\\a.xml", L"..\\DTDs\\x\\a.dtd"}) {
    std::wstring error;
    EXPECT_FALSE(oUpload(path, "x", &error, kAuthorTransfer)) << sEncodeUTF8(std::wstring(path));
    EXPECT_EQ(error, L"This needs server administration.");
  }
  EXPECT_FALSE(std::filesystem::exists(mFolder.rPath() / "Modules" / "plugin.so"));
  // Below "..\Temp" only into a store of the session's own transaction:
  // nobody owns these, and a file planted there would be read by all.
  for (const wchar_t* path : {L"..\\Temp\\Input\\x.bin", L"..\\Temp\\planted.xml", L"..\\Temp\\CheckIn\\x.bin"}) {
    std::wstring error;
    EXPECT_FALSE(oUpload(path, "x", &error, kAuthorTransfer)) << sEncodeUTF8(std::wstring(path));
    EXPECT_EQ(error, L"The server path \"" + std::wstring(path) + L"\" is not allowed.");
  }
  for (const char* planted : {"Input", "planted.xml", "CheckIn/x.bin"})
    EXPECT_FALSE(std::filesystem::exists(mFolder.rPath() / "Temp" / planted)) << planted;
  SContextHandle checkIn{};
  EXPECT_TRUE(oUpload(sCheckInUpload(checkIn), "x", nullptr, kAuthorTransfer));
  SCheckInResult ended{};
  wchar_t* error = nullptr;
  EXPECT_TRUE(ZERAN_CheckInEnd(&checkIn, false, false, &ended, &error));
}

TEST_F(TransferTest, TransfersNeedALogOnAndALiveFile) {
  std::wstring error;
  std::string bytes;
  EXPECT_FALSE(oDownload(L"missing.bin", 0, bytes, &error));
  EXPECT_EQ(error, L"The file \"missing.bin\" cannot be opened.");
  ASSERT_TRUE(oUpload(L"there.bin", "x"));
  ZERAN_ReleaseLoginContext(&mLogon);
  EXPECT_FALSE(oUpload(L"..\\Temp\\x.bin", "x", &error));
  EXPECT_EQ(error, L"You are not logged on.");
  for (std::int32_t mode : {0, 2}) {
    EXPECT_FALSE(oDownload(L"there.bin", mode, bytes, &error));
    EXPECT_EQ(error, L"You are not logged on.");
  }
  // The client updates are fetched before the log-on.
  EXPECT_FALSE(oDownload(L"..\\Modules\\missing.dll", 0, bytes, &error));
  EXPECT_EQ(error, L"The file \"..\\Modules\\missing.dll\" cannot be opened.");
}

TEST_F(TransferTest, AServerProducedFileGoesAfterItsDownload) {
  const auto temp = mFolder.rPath() / "Temp" / "export";
  std::filesystem::create_directories(temp);
  std::ofstream(temp / "notes.xml") << "<notes/>";
  std::ofstream(temp / "kept.xml") << "<kept/>";
  std::string bytes;
  ASSERT_TRUE(oDownload(L"export\\notes.xml", 2, bytes));
  EXPECT_EQ(bytes, "<notes/>");
  EXPECT_FALSE(std::filesystem::exists(temp / "notes.xml"));
  // Closed before its end: it stays.
  SContextHandle handle{};
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_FileOpen(&handle, &kTransfer, L"export\\kept.xml", 2, &error));
  EXPECT_TRUE(ZERAN_FileClose(&handle));
  EXPECT_TRUE(std::filesystem::exists(temp / "kept.xml"));
}

TEST_F(TransferTest, FileTimeInSecondsSince1970) {
  ASSERT_TRUE(oUpload(L"timed.txt", "t"));
  const auto file = mFolder.rPath() / "Files" / "timed.txt";
  ASSERT_TRUE(oSetFileTime(file.string(), 1700000000));
  std::int32_t time = 0;
  EXPECT_TRUE(ZERAN_GetFileTime(L"timed.txt", &time));
  EXPECT_EQ(time, 1700000000);
  EXPECT_FALSE(ZERAN_GetFileTime(L"absent.txt", &time));
  EXPECT_EQ(time, -1);
}

TEST_F(TransferTest, ServerPathsThatCouldLeaveTheDataFolderAreRefused) {
  const wchar_t* refused[] = {L"",          L"..\\..\\etc\\passwd", L"a\\..\\..\\x", L"\\etc\\passwd",
                              L"/etc/passwd", L"C:\\Windows\\x",     L"a\\\\b",       L"..\\",
                              L"a/../../x",   L"..",                 L"a\\"};
  // Beside the data folder lies the shared temporary folder, where "x" may be another's.
  const std::filesystem::path beside = mFolder.rPath().parent_path() / "x";
  std::error_code absentBefore, absentAfter;
  const auto before = std::filesystem::last_write_time(beside, absentBefore);
  for (const wchar_t* path : refused) {
    std::wstring error;
    EXPECT_FALSE(oUpload(path, "x", &error)) << sEncodeUTF8(std::wstring(path));
    EXPECT_EQ(error, L"The server path \"" + std::wstring(path) + L"\" is not allowed.");
    std::string bytes;
    EXPECT_FALSE(oDownload(path, 0, bytes)) << sEncodeUTF8(std::wstring(path));
    std::int32_t time = 0;
    EXPECT_FALSE(ZERAN_GetFileTime(path, &time));
    const SSessionContext session = Session(kAdmin);
    wchar_t* text = nullptr;
    EXPECT_FALSE(ZERAN_DeleteServerFile(&session, path, false, &text));
    std::free(text);
  }
  EXPECT_EQ(std::filesystem::last_write_time(beside, absentAfter), before) << "written: " << beside;
}

TEST_F(TransferTest, ServerFilesListedDeletedAndPreviewed) {
  ASSERT_TRUE(oUpload(L"Previews\\b.png", "b"));
  ASSERT_TRUE(oUpload(L"Previews\\a.png", "a"));
  SStringList* names = nullptr;
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_ListServerFiles(2, L"Previews", &names, &error));
  DeleteRpcStringList guard(names);
  ASSERT_EQ(names->miCount, 2);
  EXPECT_EQ(rpcmain::sTextOf(names->pItems()[0]), L"a.png");
  // A missing folder is named as this server's file system spells it, in the caller's language.
  const struct {
    std::int32_t language;
    const wchar_t* folder;
    const wchar_t* message;
  } missing[] = {{2, L"Nothing", L"The folder \"Nothing\" does not exist."},
                 {2, L"..\\DTDs\\Nothing", L"The folder \"../DTDs/Nothing\" does not exist."},
                 {1, L"..\\DTDs\\Nothing", L"Der Ordner \"../DTDs/Nothing\" existiert nicht."}};
  for (const auto& [language, folder, message] : missing) {
    SStringList* none = nullptr;
    EXPECT_FALSE(ZERAN_ListServerFiles(language, folder, &none, &error));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(sTake(error), message);
  }

  EXPECT_TRUE(ZERAN_PreparePreview(L"Previews\\a.png"));
  EXPECT_FALSE(ZERAN_PreparePreview(L"Previews\\c.png"));
  const SSessionContext session = Session(kAdmin);
  EXPECT_TRUE(ZERAN_DeleteServerFile(&session, L"Previews\\a.png", false, &error));
  EXPECT_FALSE(ZERAN_PreparePreview(L"Previews\\a.png"));
  EXPECT_FALSE(ZERAN_DeleteServerFile(&session, L"Previews\\a.png", false, &error));
  EXPECT_EQ(sTake(error), L"The file \"Previews\\a.png\" cannot be deleted.");

  wchar_t* version = nullptr;
  EXPECT_FALSE(ZERAN_GetServerFileVersion(L"Previews\\b.png", &version));  // no version resource
  EXPECT_EQ(version, nullptr);
}

TEST_F(TransferTest, AMissingPreviewIsDrawnForTheGraphicOfItsListIdOrFileId) {
  // The second issue of graphic 2001 is list row 5; its sample preview is stored under the file id.
  const std::wstring byFile = L"1\\Prvw\\ICN-ZS-A-000000-A-00001-00001-A-002-01_2001.gif";
  const std::wstring byRow = L"1\\Prvw\\ICN-ZS-A-000000-A-00001-00001-A-002-01_5.gif";
  EXPECT_TRUE(ZERAN_PreparePreview(byFile.c_str()));
  EXPECT_TRUE(ZERAN_PreparePreview(byRow.c_str()));
  std::string drawn, stored;
  ASSERT_TRUE(oDownload(byRow, 0, drawn));
  ASSERT_TRUE(oDownload(byFile, 0, stored));
  EXPECT_EQ(drawn, stored) << "the same picture under either id";
  for (const wchar_t* refused : {L"1\\Prvw\\ICN-ZS-A-000000-A-00001-00001-A-002-01_6.gif",  // another graphic's row
                                 L"1\\Prvw\\ICN-NONE_5.gif", L"1\\Prvw\\_5.gif", L"1\\Prvw\\x_5.png",
                                 L"1\\Other\\ICN-ZS-A-000000-A-00001-00001-A-002-01_5.gif"})
    EXPECT_FALSE(ZERAN_PreparePreview(refused)) << refused;
}

TEST_F(TransferTest, AKilledClientLeavesNoUploadAndNoSession) {
  ASSERT_EQ(iDiagnostic("sessions"), 1);
  const pid_t child = fork();
  if (child == 0) {
    // A client of its own: logs on, opens an upload, writes a chunk and dies.
    RpcBindingFree(&ghBinding);
    BindLoopback(mServer.uPort());
    SContextHandle logon{}, upload{}, checkIn{};
    wchar_t* error = nullptr;
    const bool ready = iLogOn(logon, L"author", kSamplePassword) == kAuthor &&
                       ZERAN_FileOpen(&upload, &kAuthorTransfer, sCheckInUpload(checkIn).c_str(), 1, &error);
    SByteBlock block{1, {7}};
    if (ready && ZERAN_FileWrite(upload, &block, &error)) raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the client did not reach its upload";
  // The rundown runs when the server sees the connection close.
  const auto uploads = mFolder.rPath() / "Uploads";
  for (int wait = 0; wait < 600 && (iDiagnostic("sessions") != 1 || !std::filesystem::is_empty(uploads)); ++wait)
    usleep(50000);
  EXPECT_EQ(iDiagnostic("sessions"), 1);
  EXPECT_TRUE(std::filesystem::is_empty(uploads));
  EXPECT_TRUE(std::filesystem::is_empty(mFolder.rPath() / "Temp" / "CheckIn"));
}

TEST(DevServerRestart, KeepsTheDataOfTheFolder) {
  CTempFolder folder;
  std::int32_t created = 0;
  {
    CDevServerProcess server(folder.rPath());
    SContextHandle logon{}, author{};
    ASSERT_EQ(iLogOn(logon, L"admin", kSamplePassword), 1);
    ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
    const SSessionContext session = Session(1);
    SProject project{0, 0, 0, const_cast<wchar_t*>(L"Kept"), nullptr, nullptr, 0, false};
    SProjectList* list = nullptr;
    wchar_t* error = nullptr;
    ASSERT_TRUE(ZERAN_ProjectList(&session, &project, &list, &error));
    created = list->pItems()[list->miCount - 1].miId;
    FreeRpcProjectList(list);
    EXPECT_TRUE(oUpload(L"kept.bin", "kept"));
    EXPECT_EQ(server.iStop(), 0);
  }
  CDevServerProcess again(folder.rPath());  // --sample again: the folder holds users, nothing is added
  SContextHandle logon{};
  ASSERT_EQ(iLogOn(logon, L"admin", kSamplePassword), 1);
  EXPECT_EQ(iDiagnostic("sessions"), 1);
  EXPECT_EQ(iDiagnostic("users"), 2);
  const SSessionContext session = Session(1);
  SProjectList* list = nullptr;
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_ProjectList(&session, nullptr, &list, &error));
  DeleteRpcProjectList guard(list);
  ASSERT_EQ(list->miCount, 3);  // the two of the sample and the one made above
  EXPECT_EQ(list->pItems()[2].miId, created);
  std::string bytes;
  EXPECT_TRUE(oDownload(L"kept.bin", 0, bytes));
  EXPECT_EQ(bytes, "kept");
}

}  // namespace
}  // namespace devtest
