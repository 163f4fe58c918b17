// Chunked downloads and uploads: against the development server for the
// round trip and the file time, against a scripted server for what the
// server sees and for failures in the middle of a transfer.
#include "quillon/server/file_transfer.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "fundel/files.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "rpcmain/server.h"
#include "rpcmain/wire.h"
#include "server_test_support.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;
namespace rows = rpcmain::rows;

std::string sBytes(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size) + 7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string sRead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// The files of a folder other than the ones named.
std::vector<std::string> vOthers(const fs::path& folder, const std::set<std::string>& known) {
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(folder))
    if (!known.count(entry.path().filename().string())) others.push_back(entry.path().filename().string());
  return others;
}

class FileTransferDevServerTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(devtest::iLogOn(mLogon, L"author", devtest::kSamplePassword), devtest::kAuthor);
    gSession = devtest::Session(devtest::kAuthor);
    gSession.miLanguage = eLangEnglish;
  }
  void TearDown() override { gSession = SSessionContext{}; }
  // The folder of a check-in the author begins (its handle stays open).
  std::wstring sCheckInStore() {
    SCheckInFile file{gSession, true, 0, const_cast<wchar_t*>(L"upload.xml"), nullptr, 1, 0, -1, nullptr};
    SContextHandle handle{};
    wchar_t* path = nullptr;
    wchar_t* error = nullptr;
    EXPECT_TRUE(ZERAN_CheckInBegin(&handle, &file, 1033, &path, &error));
    std::free(error);
    const std::wstring upload = devtest::sTake(path);
    return upload.substr(0, upload.rfind(L'\\'));
  }
  fs::path Store() const { return mFolder.rPath() / "Files"; }
  SContextHandle mLogon{};
  devtest::CTempFolder mLocal;
  CShownBoxes mShown;
};

TEST_F(FileTransferDevServerTest, FilesTravelBothWaysUnchanged) {
  for (std::size_t size : {0u, 1u, 65536u, 65537u, 300000u}) {
    const std::string bytes = sBytes(size);
    const fs::path up = mLocal.rPath() / ("up" + std::to_string(size)), down = mLocal.rPath() / "down";
    Write(up, bytes);
    // An author uploads into a check-in's store of the session (the file
    // store itself takes server administration).
    const std::wstring server = sCheckInStore() + L"\\f" + std::to_wstring(size) + L".bin";
    ASSERT_TRUE(oRpcUploadFile(up.wstring().c_str(), server.c_str())) << size;
    std::wstring local = server.substr(3);
    std::replace(local.begin(), local.end(), L'\\', L'/');
    EXPECT_EQ(sRead(mFolder.rPath() / fs::path(local)), bytes) << size;
    ASSERT_TRUE(oRpcDownloadFile(down.wstring().c_str(), server.c_str(), kTransferDownload, false)) << size;
    EXPECT_EQ(sRead(down), bytes) << size;
  }
  EXPECT_TRUE(mShown.rvShown().empty());
  EXPECT_EQ(vOthers(mLocal.rPath(), {"up0", "up1", "up65536", "up65537", "up300000", "down"}).size(), 0u);
}

TEST_F(FileTransferDevServerTest, TheTimeFlagGivesTheLocalFileTheServersTime) {
  Write(Store() / "timed.txt", "t");
  ASSERT_TRUE(oSetFileTime((Store() / "timed.txt").string(), 1700000000));
  const fs::path local = mLocal.rPath() / "timed.txt";
  ASSERT_TRUE(oRpcDownloadFile(local.wstring().c_str(), L"timed.txt", kTransferDownload, true));
  EXPECT_EQ(iGetFileTime(local.string(), 0), 1700000000);
  ASSERT_TRUE(oRpcDownloadFile(local.wstring().c_str(), L"timed.txt", kTransferDownload, false));
  EXPECT_GT(iGetFileTime(local.string(), 0), 1700000000);
  EXPECT_TRUE(mShown.rvShown().empty());

  EXPECT_FALSE(oRpcDownloadFile(local.wstring().c_str(), L"absent.txt", kTransferDownload, true));
  ASSERT_EQ(mShown.rvShown().size(), 1u);
  EXPECT_EQ(mShown.rvShown()[0].sText, L"File 'absent.txt' was not found on the server.");
  EXPECT_EQ(sRead(local), "t");
}

TEST_F(FileTransferDevServerTest, LocalFilesThatCannotBeReadOrWritten) {
  Write(Store() / "there.txt", "x");
  const fs::path missingFolder = mLocal.rPath() / "no-such-folder" / "there.txt";
  EXPECT_FALSE(oRpcDownloadFile(missingFolder.wstring().c_str(), L"there.txt", kTransferDownload, false));
  EXPECT_FALSE(oRpcUploadFile(missingFolder.wstring().c_str(), L"up.txt"));
  ASSERT_EQ(mShown.rvShown().size(), 2u);
  EXPECT_EQ(mShown.rvShown()[0].sText, L"File '" + missingFolder.wstring() + L"' cannot be saved.");
  EXPECT_EQ(mShown.rvShown()[1].sText, L"File '" + missingFolder.wstring() + L"' was not found.");
  EXPECT_FALSE(fs::exists(Store() / "up.txt"));
}

// The development server started by this test process.
pid_t ChildServer() {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    pid_t parent = 0;
    if (stat >> pid >> name >> state >> parent && parent == ::getpid() && name.find("zeran-dev") != std::string::npos)
      return static_cast<pid_t>(std::stol(pid));
  }
  return -1;
}

TEST_F(FileTransferDevServerTest, AServerKilledMidTransferLeavesTheOlderTarget) {
  Write(Store() / "big.bin", sBytes(40u << 20));
  const fs::path target = mLocal.rPath() / "big.bin";
  Write(target, "older");
  const pid_t server = ChildServer();
  ASSERT_GT(server, 0);
  // Kills the server once the first bytes have arrived.
  std::thread stopper([&] {
    for (int wait = 0; wait < 20000; ++wait) {
      for (const auto& entry : fs::directory_iterator(mLocal.rPath()))
        if (entry.path().filename().string().rfind(".download-", 0) == 0 && fs::file_size(entry.path()) > 0) {
          ::kill(server, SIGKILL);
          return;
        }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });
  EXPECT_FALSE(oRpcDownloadFile(target.wstring().c_str(), L"big.bin", kTransferDownload, false));
  stopper.join();
  EXPECT_EQ(mServer.iStop(), -1);  // it was killed
  EXPECT_EQ(sRead(target), "older");
  EXPECT_TRUE(vOthers(mLocal.rPath(), {"big.bin"}).empty());
  EXPECT_EQ(mShown.rvShown().size(), 1u);  // the banner of the lost connection
}

// The answers of a server whose reads, writes and times a test chooses; it
// records what it was sent.
class CScriptedTransfer : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;
  std::string msContent;            // what downloads read, in 64 KiB chunks
  int miFailingRead = 0;            // 1-based; 0: none
  bool mbFaultInsteadOfText = false;
  std::int32_t miTime = -1;
  std::vector<std::size_t> mvWritten;
  int miOpens = 0, miCloses = 0, miTimeCalls = 0;

  bool oHandle(rows::ZERAN_FileOpen, SContextHandle* handle, const STransferContext*, const wchar_t*,
               std::int32_t, wchar_t**) override {
    ++miOpens;
    miReads = 0;
    *handle = Call().hNewContext(std::make_shared<int>(0));
    return true;
  }
  bool oHandle(rows::ZERAN_FileRead, SContextHandle, SByteBlock** block, wchar_t** error) override {
    if (++miReads == miFailingRead) {
      if (mbFaultInsteadOfText) throw CRpcException(RPC_S_CALL_FAILED);
      *error = rpcmain::pCopyText(std::wstring(L"The store is offline."));
      return false;
    }
    const std::size_t at = static_cast<std::size_t>(miReads - 1) * 0x10000;
    if (at >= msContent.size()) return true;
    const std::size_t count = std::min<std::size_t>(0x10000, msContent.size() - at);
    *block = static_cast<SByteBlock*>(std::malloc(RpcListBytes<std::uint8_t>(count)));
    (*block)->miCount = static_cast<std::int32_t>(count);
    std::memcpy((*block)->pItems(), msContent.data() + at, count);
    return true;
  }
  bool oHandle(rows::ZERAN_FileWrite, SContextHandle, const SByteBlock* block, wchar_t**) override {
    mvWritten.push_back(static_cast<std::size_t>(block->miCount));
    return true;
  }
  bool oHandle(rows::ZERAN_FileClose, SContextHandle* handle) override {
    ++miCloses;
    Call().CloseContext(*handle);
    *handle = SContextHandle{};
    return true;
  }
  bool oHandle(rows::ZERAN_GetFileTime, const wchar_t*, std::int32_t* time) override {
    ++miTimeCalls;
    *time = miTime;
    return true;
  }

 private:
  int miReads = 0;
};

class FileTransferScriptedTest : public ::testing::Test {
 protected:
  FileTransferScriptedTest() {
    mServer.AddInterface(RpcMainServerInterface(mHandler));
    EXPECT_EQ(mServer.Listen(), RPC_S_OK);
    EXPECT_EQ(devtest::BindLoopback(mServer.uPort()), RPC_S_OK);
  }
  ~FileTransferScriptedTest() override { RpcBindingFree(&ghBinding); }
  CScriptedTransfer mHandler;
  CRpcServer mServer;
  devtest::CTempFolder mLocal;
  CShownBoxes mShown;
};

TEST_F(FileTransferScriptedTest, UploadsGoInChunksOf64KiB) {
  const struct {
    std::size_t size;
    std::vector<std::size_t> chunks;
  } cases[] = {{0, {}}, {65536, {65536}}, {65537, {65536, 1}}, {3 * 65536 + 5, {65536, 65536, 65536, 5}}};
  for (const auto& c : cases) {
    mHandler.mvWritten.clear();
    const fs::path file = mLocal.rPath() / "up.bin";
    Write(file, sBytes(c.size));
    EXPECT_TRUE(oRpcUploadFile(file.wstring().c_str(), L"up.bin")) << c.size;
    EXPECT_EQ(mHandler.mvWritten, c.chunks) << c.size;
  }
  EXPECT_EQ(mHandler.miCloses, 4);
  EXPECT_TRUE(mShown.rvShown().empty());
}

TEST_F(FileTransferScriptedTest, TheLocalPathLimitIs255Characters) {
  // A path of exactly 255 characters below the temporary folder.
  std::wstring folder = mLocal.rPath().wstring();
  while (255 - folder.size() > 120) {
    folder += L"/" + std::wstring(100, L'd');
    fs::create_directory(folder);
  }
  const std::wstring at255 = folder + L"/" + std::wstring(255 - folder.size() - 1, L'f');
  ASSERT_EQ(at255.size(), 255u);
  mHandler.msContent = "abc";
  EXPECT_TRUE(oRpcDownloadFile(at255.c_str(), L"x", kTransferDownload, false));
  EXPECT_EQ(sRead(at255), "abc");
  EXPECT_EQ(mHandler.miOpens, 1);

  EXPECT_FALSE(oRpcDownloadFile((at255 + L"g").c_str(), L"x", kTransferDownload, true));
  EXPECT_EQ(mHandler.miOpens, 1);
  EXPECT_EQ(mHandler.miTimeCalls, 0);
  ASSERT_EQ(mShown.rvShown().size(), 1u);
  EXPECT_EQ(mShown.rvShown()[0].sText, L"Filename '" + at255 + L"g' is too long.");
}

TEST_F(FileTransferScriptedTest, AServerTimeOfMinusOneKeepsTheTimeOfWriting) {
  mHandler.msContent = "abc";
  const fs::path file = mLocal.rPath() / "t.bin";
  const std::time_t before = std::time(nullptr);
  EXPECT_TRUE(oRpcDownloadFile(file.wstring().c_str(), L"x", kTransferDownload, true));
  EXPECT_EQ(mHandler.miTimeCalls, 1);
  EXPECT_GE(iGetFileTime(file.string(), 0), before - 1);
}

TEST_F(FileTransferScriptedTest, AFailedDownloadLeavesTheOlderTargetAndNoPartialFile) {
  const struct {
    bool fault;
    std::wstring shown;
  } cases[] = {{false, L"The store is offline."}, {true, L""}};
  for (const auto& c : cases) {
    const fs::path target = mLocal.rPath() / "doc.xml";
    Write(target, "older");
    mHandler.msContent = sBytes(5 * 65536);
    mHandler.miFailingRead = 3;
    mHandler.mbFaultInsteadOfText = c.fault;
    const std::size_t shownBefore = mShown.rvShown().size();
    EXPECT_FALSE(oRpcDownloadFile(target.wstring().c_str(), L"doc.xml", kTransferDownload, false));
    EXPECT_EQ(sRead(target), "older") << c.fault;
    EXPECT_TRUE(vOthers(mLocal.rPath(), {"doc.xml"}).empty()) << c.fault;
    ASSERT_EQ(mShown.rvShown().size(), shownBefore + 1) << c.fault;
    if (!c.shown.empty()) {
      EXPECT_EQ(mShown.rvShown().back().sText, c.shown);
    }
  }
  // The handle of a failed read is abandoned, never closed.
  EXPECT_EQ(mHandler.miCloses, 0);
}

TEST_F(FileTransferScriptedTest, AMissingLocalFolderClosesTheTransfer) {
  mHandler.msContent = "abc";
  const fs::path target = mLocal.rPath() / "absent" / "doc.xml";
  EXPECT_FALSE(oRpcDownloadFile(target.wstring().c_str(), L"doc.xml", kTransferProduced, false));
  EXPECT_EQ(mHandler.miCloses, 1);
  ASSERT_EQ(mShown.rvShown().size(), 1u);
  EXPECT_EQ(mShown.rvShown()[0].sText, L"File '" + target.wstring() + L"' cannot be saved.");
}

}  // namespace
}  // namespace server_test
