// The update at start-up: the server's offer and the user's answer against a
// scripted server; the modules fetched, the updater's signature and its
// start against the development server, with a test signing key and an
// updater that records its arguments.
#include "quillon/server/self_update.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "fenestra/wnd.h"
#include "quillon/server/write_access.h"
#include "rpcmain/codec.h"
#include "rpcmain/server.h"
#include "server_test_support.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;
namespace rows = rpcmain::rows;

// Boxes shown, answered with the answer given.
class CAnsweredBoxes {
 public:
  explicit CAnsweredBoxes(int answer) : mPrevious(SetMessageBoxFunction(&Record)) {
    rvBoxes().clear();
    riAnswer() = answer;
    gSession.miLanguage = eLangEnglish;
    SetUserLanguage(eLangEnglish, false);
  }
  ~CAnsweredBoxes() { SetMessageBoxFunction(mPrevious); }
  CAnsweredBoxes(const CAnsweredBoxes&) = delete;
  CAnsweredBoxes& operator=(const CAnsweredBoxes&) = delete;
  const std::vector<SShownBox>& rvShown() const { return rvBoxes(); }
  std::vector<std::wstring> vTexts() const {
    std::vector<std::wstring> texts;
    for (const SShownBox& box : rvBoxes()) texts.push_back(box.sText);
    return texts;
  }

 private:
  static std::vector<SShownBox>& rvBoxes() {
    static std::vector<SShownBox> boxes;
    return boxes;
  }
  static int& riAnswer() {
    static int answer = IDOK;
    return answer;
  }
  static int Record(const wchar_t* text, const wchar_t*, UINT style, LANGID) {
    rvBoxes().push_back({text ? text : L"", style});
    return riAnswer();
  }
  PFN_MessageBoxExW mPrevious;
};

// The progress window's calls.
struct SProgressLog {
  std::wstring sTitle;
  DWORD uSteps = 0;
  std::vector<std::wstring> vDetails;
  bool bFinished = false;
};
class CRecordingProgress : public IProgressWindow {
 public:
  explicit CRecordingProgress(SProgressLog& log) : mLog(log) {}
  void ResetProgress() override {}
  void NextStep() override {}
  void NextSubStep() override {}
  void SetStepHalfway() override {}
  void SetSteps(DWORD steps) override { mLog.uSteps = steps; }
  void SetSubSteps(DWORD) override {}
  bool SetPosPerMille(int) override { return false; }
  bool oIsCancelled() override { return false; }
  void SetText(const std::wstring&) override {}
  void SetDetail(const std::wstring& text) override { mLog.vDetails.push_back(text); }
  bool oHasLog() override { return false; }
  void LogInfo(const std::wstring&) override {}
  void LogWarning(const std::wstring&) override {}
  void LogError(const std::wstring&) override {}
  void Finish(bool) override { mLog.bFinished = true; }

 private:
  SProgressLog& mLog;
};

const std::vector<std::wstring> kCommandLine = {L"/opt/my app/quillon", L"-s", L"host:4711", L"-u", L"x",
                                                L"-p",                 L"secret", L"-t", L"say \"hi\""};

bool oRun(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::vector<std::string> vLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SelfUpdate, TheUpdatersCommandLineIsQuotedAndLeavesOutThePassword) {
  EXPECT_EQ(sUpdaterCommandLine(kCommandLine),
            L"\"/opt/my app/quillon\" -s host:4711 -u x -t \"say \\\"hi\\\"\" -whatsNew");
  EXPECT_EQ(sUpdaterCommandLine({L"quillon", L"-u", L"x", L"-p", L"-s", L"h"}), L"quillon -u x -s h -whatsNew");
  EXPECT_EQ(sUpdaterCommandLine({L"quillon", L"", L"a\"b"}), L"quillon \"\" a\\\"b -whatsNew");
}

TEST(SelfUpdate, WriteAccessIsTriedWithAFreshNameAndRefusedWhereNoFileCanBeMade) {
  devtest::CTempFolder folder;
  const fs::path program = folder.rPath() / "bin" / "Quillon64.exe";
  EXPECT_NO_THROW(CheckWriteAccess(program.wstring()));  // the folder is made
  std::ofstream(program) << "taken";
  std::ofstream(folder.rPath() / "bin" / "Quillon64$.exe") << "taken";
  EXPECT_NO_THROW(CheckWriteAccess(program.wstring()));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.rPath() / "bin"), fs::directory_iterator()), 2);
  // Below a file no folder can be made, for the administrator neither.
  const fs::path blocked = folder.rPath() / "bin" / "Quillon64.exe" / "bin";
  try {
    CheckWriteAccess((blocked / "Quillon64.exe").wstring());
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionW& refused) {
    EXPECT_EQ(refused.uGetErrID(), ::geteuid() == 0 ? 39021u : 39022u);
    EXPECT_EQ(refused.rsGetParam1(), L"Quillon64.exe");
    if (::geteuid() == 0) {
      EXPECT_EQ(refused.rsGetParam2(), blocked.wstring());
    }
  }
}

// A server whose offer and module list a test chooses.
class CScriptedUpdates : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;
  std::string msUpdate, msMessage;
  std::vector<std::wstring> mvNames;
  int miModuleCalls = 0, miOpens = 0;

  bool oHandle(rows::ZERAN_CheckClientVersion, std::int32_t, const char*, SStringListA**, char** update,
               char** message) override {
    if (!msUpdate.empty()) *update = rpcmain::pCopyText8(msUpdate);
    if (!msMessage.empty()) *message = rpcmain::pCopyText8(msMessage);
    return true;
  }
  bool oHandle(rows::ZERAN_GetModuleUpdates, std::int32_t, const wchar_t*, const SStringList*, SStringList** names,
               wchar_t**, wchar_t**) override {
    ++miModuleCalls;
    *names = static_cast<SStringList*>(std::calloc(1, RpcListBytes<wchar_t*>(mvNames.size())));
    (*names)->miCount = static_cast<std::int32_t>(mvNames.size());
    for (std::size_t i = 0; i < mvNames.size(); ++i) (*names)->pItems()[i] = rpcmain::pCopyText(mvNames[i]);
    return true;
  }
  bool oHandle(rows::ZERAN_FileOpen, SContextHandle*, const STransferContext*, const wchar_t*, std::int32_t,
               wchar_t**) override {
    ++miOpens;
    return false;
  }
};

class SelfUpdateScriptedTest : public ::testing::Test {
 protected:
  SelfUpdateScriptedTest() {
    mServer.AddInterface(RpcMainServerInterface(mHandler));
    EXPECT_EQ(mServer.Listen(), RPC_S_OK);
    EXPECT_EQ(devtest::BindLoopback(mServer.uPort()), RPC_S_OK);
  }
  ~SelfUpdateScriptedTest() override { RpcBindingFree(&ghBinding); }
  SUpdateClient Client() {
    return {(mFolder.rPath() / "Quillon64").wstring(), L"1.0.0.0", kCommandLine, [this](const std::wstring& title) {
              mProgress.sTitle = title;
              return std::make_unique<CRecordingProgress>(mProgress);
            }};
  }
  CScriptedUpdates mHandler;
  CRpcServer mServer;
  devtest::CTempFolder mFolder;
  SProgressLog mProgress;
};

TEST_F(SelfUpdateScriptedTest, TheOfferAndTheAnswer) {
  const struct {
    const char* name;
    std::string update, message;
    int answer;
    bool result;
    std::vector<std::wstring> shown;
  } cases[] = {
      {"no update", "", "", IDYES, true, {}},
      {"a message without update flag", "", "The server is too old.", IDYES, false, {L"The server is too old."}},
      {"the answer No", "Setup.exe", "Update now?", IDNO, false, {L"Update now?"}},
  };
  for (const auto& c : cases) {
    CAnsweredBoxes boxes(c.answer);
    mHandler.msUpdate = c.update;
    mHandler.msMessage = c.message;
    EXPECT_EQ(oCheckForUpdate(Client()), c.result) << c.name;
    EXPECT_EQ(boxes.vTexts(), c.shown) << c.name;
  }
  EXPECT_EQ(mHandler.miModuleCalls, 0);
  EXPECT_TRUE(mProgress.sTitle.empty());
  EXPECT_TRUE(fs::is_empty(mFolder.rPath()));
}

TEST_F(SelfUpdateScriptedTest, ANameOutsideTheModuleTableFetchesNothing) {
  for (const wchar_t* name : {L"libevil.so", L"..\\..\\x", L"Fundel64.dll_"}) {
    CAnsweredBoxes boxes(IDYES);
    mHandler.msUpdate = "Setup.exe";
    mHandler.msMessage = "Update now?";
    mHandler.mvNames = {L"Fundel64.dll", name};
    EXPECT_FALSE(oCheckForUpdate(Client()));
    EXPECT_EQ(boxes.vTexts(), (std::vector<std::wstring>{L"Update now?", L"The update could not be performed."}));
  }
  EXPECT_EQ(mHandler.miOpens, 0);
  EXPECT_TRUE(mProgress.sTitle.empty());
}

// The development server with an update offered: DIR/Modules holds the test
// updater (as the updater and as a newer Fundel64.dll) and its signature.
class SelfUpdateTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    Setting("minimum_client_version", "2.0.0.0");
    Setting("module_update_arguments", "--from  server");
    fs::create_directories(Modules());
    fs::create_directories(Program());
    ASSERT_TRUE(oMakeSigner(mKeys.rPath() / "signer"));
    ASSERT_TRUE(oMakeSigner(mKeys.rPath() / "other"));
    Prepare();
  }
  // The offered modules, the signature and the trusted certificate in place;
  // no fetched file in the program folder.
  void Prepare() {
    for (const auto& entry : fs::directory_iterator(Program())) fs::remove(entry.path());
    const auto overwrite = fs::copy_options::overwrite_existing;
    fs::copy_file(QUILLON_TEST_UPDATER, Modules() / "Novellor64.exe", overwrite);
    fs::copy_file(QUILLON_TEST_UPDATER, Modules() / "Fundel64.dll", overwrite);
    fs::copy_file(mKeys.rPath() / "signer.pem", Program() / "QuillonSigner.pem", overwrite);
    ASSERT_TRUE(oSign(Modules() / "Novellor64.exe", "signer"));
  }
  fs::path Modules() const { return mFolder.rPath() / "Modules"; }
  fs::path Program() const { return mClient.rPath() / "bin"; }
  void Setting(const char* name, const char* value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const std::string sql = std::string("INSERT INTO settings VALUES ('") + name + "', '" + value + "')";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  bool oMakeSigner(const fs::path& stem) {
    return oRun(std::string(QUILLON_OPENSSL) + " req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=" +
                stem.filename().string() + " -keyout '" + stem.string() + ".key' -out '" + stem.string() + ".pem'");
  }
  bool oSign(const fs::path& file, const std::string& signer) {
    const fs::path stem = mKeys.rPath() / signer;
    return oRun(std::string(QUILLON_OPENSSL) + " cms -sign -binary -outform DER -in '" + file.string() +
                "' -signer '" + stem.string() + ".pem' -inkey '" + stem.string() + ".key' -out '" + file.string() +
                ".p7s'");
  }
  SUpdateClient Client() {
    return {(Program() / "Quillon64").wstring(), L"1.0.0.0", kCommandLine, [this](const std::wstring& title) {
              mProgress.sTitle = title;
              return std::make_unique<CRecordingProgress>(mProgress);
            }};
  }
  // The updater's record, waited for a while.
  std::vector<std::string> vUpdaterArguments() {
    const fs::path record = Program() / "updater-arguments.txt";
    for (int wait = 0; wait < 2400 && !fs::exists(record); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return vLines(record);
  }
  devtest::CTempFolder mClient, mKeys;
  SProgressLog mProgress;
};

TEST_F(SelfUpdateTest, YesFetchesTheModulesAndStartsTheSignedUpdater) {
  CAnsweredBoxes boxes(IDYES);
  EXPECT_FALSE(oCheckForUpdate(Client()));
  EXPECT_EQ(boxes.vTexts().size(), 1u);  // the question only
  EXPECT_EQ(mProgress.sTitle, L"Transferring file");
  EXPECT_EQ(mProgress.uSteps, 2u);
  EXPECT_EQ(mProgress.vDetails, (std::vector<std::wstring>{L"Fundel64.dll", L"Novellor64.exe"}));
  EXPECT_TRUE(mProgress.bFinished);
  EXPECT_TRUE(fs::is_regular_file(Program() / "Fundel64.dll_"));
  EXPECT_TRUE(fs::is_regular_file(Program() / "Novellor64.exe"));
  const std::string updater = (Program() / "Novellor64.exe").string();
  EXPECT_EQ(vUpdaterArguments(),
            (std::vector<std::string>{updater, "--from", "server", "-q",
                                      "\"/opt/my app/quillon\" -s host:4711 -u x -t \"say \\\"hi\\\"\" -whatsNew",
                                      "inherited 0"}));
}

TEST_F(SelfUpdateTest, AnEmptyListStartsTheUpdaterOfTheProgramFolder) {
  for (const char* name : {"Novellor64.exe", "Novellor64.exe.p7s"}) fs::rename(Modules() / name, Program() / name);
  fs::remove(Modules() / "Fundel64.dll");
  CAnsweredBoxes boxes(IDYES);
  EXPECT_FALSE(oCheckForUpdate(Client()));
  EXPECT_EQ(mProgress.uSteps, 0u);
  EXPECT_TRUE(mProgress.bFinished);
  EXPECT_EQ(vUpdaterArguments().size(), 6u);
  EXPECT_EQ(boxes.vTexts().size(), 1u);
}

TEST_F(SelfUpdateTest, AnUpdaterWithoutTheClientsSignatureIsNotStarted) {
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"signed by another key", [this] { ASSERT_TRUE(oSign(Modules() / "Novellor64.exe", "other")); }},
      {"no signature", [this] { fs::remove(Modules() / "Novellor64.exe.p7s"); }},
      {"changed after signing", [this] { std::ofstream(Modules() / "Novellor64.exe", std::ios::app) << "x"; }},
      {"no trusted certificate", [this] { fs::remove(Program() / "QuillonSigner.pem"); }},
  };
  for (const auto& c : cases) {
    Prepare();
    c.spoil();
    CAnsweredBoxes boxes(IDYES);
    EXPECT_FALSE(oCheckForUpdate(Client())) << c.name;
    ASSERT_FALSE(boxes.vTexts().empty()) << c.name;
    EXPECT_EQ(boxes.vTexts().back(), L"The update could not be performed.") << c.name;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(Program() / "updater-arguments.txt")) << c.name;
  }
}

TEST_F(SelfUpdateTest, ModulesAreReportedByTheirTableNames) {
  // A table module the test program does not load (the client links the publishing library and its own).
  fs::copy_file(QUILLON_TEST_UPDATER, Program() / "Tessaly64.dll");
  const std::vector<std::wstring> pairs = vReportedModuleVersions(Program().wstring());
  ASSERT_EQ(pairs.size(), 44u);
  std::map<std::wstring, std::wstring> versions;
  for (std::size_t i = 0; i < pairs.size(); i += 2) versions[pairs[i]] = pairs[i + 1];
  EXPECT_EQ(versions.size(), 22u);
  EXPECT_EQ(versions[L"Tessaly64.dll"], L"99.0.0.0");
  EXPECT_EQ(versions[L"web.zip"], L"");
  EXPECT_FALSE(versions[L"Fundel64.dll"].empty());  // the loaded library
}

}  // namespace
}  // namespace server_test
