// The open-document worker with a stand-in editor that a pipe drives,
// against the development server: what the user is asked after the edit and
// what the server holds afterwards.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "dev_server_fixture.h"
#include "fenestra/messages.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "quillon/base/message_ids.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/file_questions_core.h"
#include "quillon/operations/thread_open_doc.h"
#include "quillon/server/check_in.h"
#include "quillon/cache/project_folders.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quiet_action_list.h"
#include "sample_server_access.h"

namespace {

// Ids and names belong together: Row opens a file by its id, while the version and owner queries
// look it up by name.
constexpr std::int32_t kEdited = 1002, kSecond = 1003;
const wchar_t* const kEditedName = L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML";
const wchar_t* const kSecondName = L"DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML";

// The processes' folders in /proc.
std::vector<std::filesystem::path> vProcesses() {
  std::vector<std::filesystem::path> processes;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Process folders have names made of digits alone, so 1234 is taken and self is skipped.
    if (name.find_first_not_of("0123456789") == std::string::npos) processes.push_back(entry.path());
  }
  return processes;
}

// The fields of /proc/<pid>/stat after the command name: state, parent, ...
std::string sProcStat(const std::filesystem::path& process) {
  const std::string stat = optest::sFileContent(process / "stat");
  // The command name stands in parentheses and may hold blanks and parentheses itself, so the last
  // one is searched. From "12 (a) b) Z 7" the result is "Z 7", the 2 skipping the parenthesis and
  // the blank. Without a parenthesis the result is empty.
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos ? std::string() : stat.substr(close + 2);
}

// Ended children of this process that nobody has reaped.
int iZombieChildren() {
  int zombies = 0;
  // The blanks on both sides keep process 12 from matching a parent 123.
  const std::string parent = " " + std::to_string(getpid()) + " ";
  for (const std::filesystem::path& process : vProcesses()) {
    const std::string stat = sProcStat(process);
    // The test for Z must come first: on an empty text, compare from position 1 would throw.
    if (stat.rfind("Z", 0) == 0 && stat.compare(1, parent.size(), parent) == 0) ++zombies;
  }
  return zombies;
}

// Running processes whose command line holds the text.
int iProcessesNaming(const std::string& text) {
  // Arguments in cmdline are separated by zero bytes, so the text has to lie within one argument.
  // An ended process that was not reaped has an empty command line and is not counted.
  int found = 0;
  for (const std::filesystem::path& process : vProcesses())
    if (optest::sFileContent(process / "cmdline").find(text) != std::string::npos) ++found;
  return found;
}

// The boxes the worker shows, by their text, answered with one button.
class COpenDocBoxes {
 public:
  // The hook is a plain function without an object, so the texts are static and outlive a test;
  // they are cleared here for the next one.
  COpenDocBoxes() {
    mPrevious = SetMessageBoxFunction(&Record);
    std::lock_guard lock(gMutex);
    gvTexts.clear();
  }
  ~COpenDocBoxes() { SetMessageBoxFunction(mPrevious); }
  // Returns a copy, so the caller can go through the texts while a worker adds more.
  static std::vector<std::wstring> vTexts() {
    std::lock_guard lock(gMutex);
    return gvTexts;
  }
  static bool oShown(DWORD id) {
    std::wstring text = sGetErrorTextW(eLangEnglish, MsgId{id}, L"");
    // The message is cut at its first quote, because the shown box has a file or program name
    // there. What stands before the quote is enough to recognize it. The lock is taken inside
    // vTexts and must not be held here too, as the mutex is not recursive.
    text = text.substr(0, text.find(L'\''));
    for (const std::wstring& shown : vTexts())
      if (shown.find(text) != std::wstring::npos) return true;
    return false;
  }
  static inline int giAnswer = IDNO;

 private:
  // Workers may call this from their own threads, hence the lock. The answer returned is the
  // button the worker believes was pressed.
  static int Record(const wchar_t* text, const wchar_t*, UINT, LANGID) {
    std::lock_guard lock(gMutex);
    gvTexts.emplace_back(text);
    return giAnswer;
  }
  static inline std::mutex gMutex;
  static inline std::vector<std::wstring> gvTexts;
  PFN_MessageBoxExW mPrevious;
};

// Answers the check-in question and counts the ends of workers (report 16).
class COpenDocFrame : public IWorkerReportHandler {
 public:
  COpenDocFrame() { SetWorkerReportHandler(this); }
  ~COpenDocFrame() override { SetWorkerReportHandler(nullptr); }
  // Answers are written into the report's payload, where the worker reads them once this call
  // returns. The lock covers the whole call, since the test thread looks at the same members.
  void OnWorkerReport(SWorkerReport& report) override {
    std::lock_guard lock(mMutex);
    mvCodes.push_back(report.muCode);
    if (report.muCode == kReportCheckInAfterEdit) {
      // The name is recorded whether the check-in is accepted or declined, so tests can tell a
      // declined question from one that was not asked.
      auto& question = *static_cast<SAutoCheckIn*>(report.mpPayload);
      mvAsked.push_back(question.msFileName);
      question.mbAnswer = mbAccept;
      question.mbTemporary = mbTemporary;
    }
    if (oIsTextReport(report.muCode) && report.mpPayload != nullptr)
      mvLines.emplace_back(static_cast<const wchar_t*>(report.mpPayload));
    if (report.muCode == kReportMetadataValues) {
      auto& values = *static_cast<SMetaValuesRequest*>(report.mpPayload);
      values.mbConfirmed = values.mbContinue = true;
    }
    if (report.muCode == kReportQuestion) static_cast<SWorkerQuestion*>(report.mpPayload)->miAnswer = IDYES;
    // This report is counted as the end of a worker; oWaitForEnds compares the sum with the number
    // of workers started.
    if (report.muCode == kReportListUpdates) ++miEnded;
    if (report.muCode == kReportOpenProgress) ++miProgressOpen;
    if (report.muCode == kReportCloseProgress) --miProgressOpen;
    mChanged.notify_all();
  }
  // The count is a total since the frame was made, not since the last call: a test waiting for its
  // second worker passes 2. On a timeout the reports and lines seen so far go into the failure
  // text.
  bool oWaitForEnds(int count) {
    std::unique_lock lock(mMutex);
    // A worker that opened a progress window closes it with its last report.
    const bool ended = mChanged.wait_for(lock, std::chrono::seconds(20),
                                         [&] { return miEnded >= count && miProgressOpen <= 0; });
    if (!ended) {
      std::string seen;
      // The lock is held again after the wait, also after a timeout, so the lists can be read
      // here.
      for (DWORD code : mvCodes) seen += std::to_string(code) + " ";
      for (const auto& line : mvLines) seen += std::string(line.begin(), line.end()) + "; ";
      ADD_FAILURE() << "reports: " << seen;
    }
    return ended;
  }
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::vector<DWORD> mvCodes;
  std::vector<std::wstring> mvAsked, mvLines;
  int miEnded = 0, miProgressOpen = 0;
  bool mbAccept = true, mbTemporary = false;
};

// The message box hook and the report handler are members, so they are in place before SetUp and
// are removed after TearDown. The frame goes first on destruction, then the boxes, then the action
// list that the rows point to.
class OpenDocTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(devtest::iLogOn(mLogon, L"author", devtest::kSamplePassword), devtest::kAuthor);
    gSession = devtest::Session(devtest::kAuthor);
    gSession.miLanguage = eLangEnglish;
    SetUserLanguage(eLangEnglish, false);
    gProject.msName = L"Sample";
    // The global root and the cache's own root must name the same folder; it lies in the test's
    // folder, so no cached file is shared between tests.
    gsCacheRoot = (mFolder.rPath() / "cache").wstring();
    gLocalCache.SetRootPath(gsCacheRoot);
    gLocalCache.SetProjectName(L"Sample");
    gOptions.mbAutoCheckIn = true;
    mEditorDir = mFolder.rPath() / "editor";
    std::filesystem::create_directories(mEditorDir);
    // A program gets its environment when it starts, so the variable has to be set before the
    // first editor is opened. The pipes are made in the same folder.
    setenv("QUILLON_TEST_EDITOR_DIR", mEditorDir.c_str(), 1);
    // The answer is static, so a value set by an earlier test would otherwise still hold.
    COpenDocBoxes::giAnswer = IDNO;
  }
  void TearDown() override {
    // Session, project and options are globals that outlive the fixture and would carry over into
    // the next test.
    gSession = SSessionContext{};
    gProject = {};
    gsCacheRoot.clear();
    gOptions.mbAutoCheckIn = true;
  }
  // The row keeps bare pointers to the program text and the action list. A caller passing its own
  // program text must keep it alive as long as the row uses it.
  CDocumAction Row(std::int32_t id, const wchar_t* name, const wchar_t* program = kEditor) {
    CDocumAction row;
    row.Init(name, true, id, id, 2);
    row.miProjectID = devtest::kSample;
    row.msProject = L"Sample";
    row.mpActionList = &mList;
    row.mpszProgram = program;
    optest::StoreForClient(mFolder.rPath(), row);
    return row;
  }
  std::filesystem::path Pipe(const wchar_t* name) {
    const std::filesystem::path pipe = mEditorDir / (std::filesystem::path(name).string() + ".pipe");
    // mkfifo fails when the pipe exists already, so a test that needs the same name twice has to
    // remove the pipe in between.
    EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    return pipe;
  }
  // Opens the pipe (waiting for the editor) and sends the orders.
  static void Send(const std::filesystem::path& pipe, const std::string& orders) { std::ofstream(pipe) << orders; }
  // The same, waiting at most 20 seconds for the editor: false when it did not come.
  static bool oSendWithin(const std::filesystem::path& pipe, const std::string& orders) {
    int fd = -1;
    for (int i = 0; i < 1000 && fd < 0; ++i) {
      // Opening a pipe for writing without blocking fails until a reader has it open, which makes
      // the open itself the test whether the editor came. 1000 tries with 20 ms pauses give the 20
      // seconds.
      fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (fd < 0) return false;
    // A partly written order counts as a failure, since the editor would act on a cut command.
    const bool written = ::write(fd, orders.data(), orders.size()) == static_cast<ssize_t>(orders.size());
    close(fd);
    return written;
  }
  std::int64_t iQuery(const std::string& sql) {
    // The query reads the server's database file directly, so it shows what was stored and not
    // what the client believes.
    return optest::iQueryValue(mFolder.rPath() / "server.db", sql);
  }
  std::int64_t iVersions(const wchar_t* name) {
    // The files table has a row for each version, all under the same name, so a check-in raises
    // this count by one.
    return iQuery("SELECT count(*) FROM files WHERE name = '" + std::filesystem::path(name).string() + "'");
  }
  std::int64_t iOwner(const wchar_t* name) {
    // The maximum runs over all versions of the name, so a check-out of any one of them shows.
    // With none checked out it is null, which COALESCE turns into 0.
    return iQuery("SELECT COALESCE(max(checked_out_by), 0) FROM files WHERE name = '" +
                  std::filesystem::path(name).string() + "'");
  }
  std::wstring sWorkingCopy(const wchar_t* name, std::int32_t id) {
    // The row serves to work out the path; nothing is opened with it.
    CDocumAction row = Row(id, name);
    return row.sGetCachePath(eCacheCopy::kWorking, sGetProjectFolder());
  }

  // The empty wide literal in front makes the compiler join the narrow macro text to it as one
  // wide literal.
  static inline const wchar_t* const kEditor = L"" QUILLON_TEST_EDITOR;
  SContextHandle mLogon{};
  std::filesystem::path mEditorDir;
  optest::CQuietActionList mList;
  COpenDocBoxes mBoxes;
  COpenDocFrame mFrame;
};

TEST_F(OpenDocTest, EditSaveAndAcceptGivesANewVersion) {
  // The pipe has to exist before Edit starts the editor, which takes its orders from it.
  const auto pipe = Pipe(kEditedName);
  const std::int64_t before = iVersions(kEditedName);
  Row(kEdited, kEditedName).Edit();
  for (const auto& line : mFrame.mvLines) ADD_FAILURE() << std::string(line.begin(), line.end());
  for (const auto& line : COpenDocBoxes::vTexts()) ADD_FAILURE() << std::string(line.begin(), line.end());
  // The check-out is already there when Edit returns, while the editor still waits for its first
  // order. Without it the later check for owner 0 would prove nothing.
  ASSERT_EQ(iOwner(kEditedName), devtest::kAuthor);
  // Opening the pipe waits for the editor, so the orders cannot be sent too early. The write must
  // precede the exit, as the worker looks for changes once the program has ended.
  Send(pipe, "write <dmodule>changed</dmodule>\nexit\n");
  ASSERT_TRUE(mFrame.oWaitForEnds(1));
  EXPECT_EQ(mFrame.mvAsked, std::vector<std::wstring>{kEditedName});
  EXPECT_EQ(iVersions(kEditedName), before + 1);
  EXPECT_EQ(iOwner(kEditedName), 0);
  // Sorting by issue downwards with a limit of 1 picks the newest version; the comparison itself
  // gives 1 when the language matches.
  EXPECT_EQ(iQuery("SELECT l.code = 'en-US' FROM files f JOIN languages l ON l.id = f.language_id WHERE f.name = '" +
                   std::filesystem::path(kEditedName).string() + "' ORDER BY f.issue DESC LIMIT 1"),
            1)
      << "the new version keeps the file's language";
  EXPECT_FALSE(AnyDocumentOpen());
}

TEST_F(OpenDocTest, DeclinedCheckInGivesTheCheckOutBackAndKeepsTheWorkingCopy) {
  const auto pipe = Pipe(kEditedName);
  mFrame.mbAccept = false;
  COpenDocBoxes::giAnswer = IDNO;  // no copy elsewhere
  Row(kEdited, kEditedName).Edit();
  Send(pipe, "write changed here only\nexit\n");
  // The owner and the working copy are looked at after the worker's end, because giving the
  // check-out back is part of its last work.
  ASSERT_TRUE(mFrame.oWaitForEnds(1));
  EXPECT_EQ(mFrame.mvAsked.size(), 1u);
  EXPECT_TRUE(COpenDocBoxes::oShown(quillon_msg::kFileNotImportedIntoSystem));
  EXPECT_EQ(iOwner(kEditedName), 0);
  std::ifstream copy(std::filesystem::path(sWorkingCopy(kEditedName, kEdited)));
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  std::string content((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "changed here only");
}

TEST_F(OpenDocTest, ClosingWithoutSavingAsksNothingAndGivesTheCheckOutBack) {
  const auto pipe = Pipe(kEditedName);
  Row(kEdited, kEditedName).Edit();
  Send(pipe, "exit\n");
  ASSERT_TRUE(mFrame.oWaitForEnds(1));
  // The file was not written, so there is nothing to check in: no question may come, and no box
  // either, yet the check-out must be given back.
  EXPECT_TRUE(mFrame.mvAsked.empty());
  for (const auto& text : COpenDocBoxes::vTexts()) ADD_FAILURE() << std::string(text.begin(), text.end());
  EXPECT_EQ(iOwner(kEditedName), 0);
  std::uint32_t bits = 0;
  std::vector<std::int32_t> ids;
  mList.mUpdates.Take(bits, ids);
  // The mask demands that its five bits are set and lets further bits pass.
  EXPECT_EQ(bits & 0xC250u, 0xC250u);
}

TEST_F(OpenDocTest, TwoFilesInOneInstanceAreCheckedInAfterTheProgramEnds) {
  gOptions.mbAutoCheckIn = true;
  const auto pipe = Pipe(kEditedName);
  Row(kEdited, kEditedName).Edit();
  // The first worker watches its program before the second file is opened.
  for (int i = 0; i < 3000 && !AnyDocumentOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The loop before also ends when its 60 seconds run out, so the state is checked again before
  // the test goes on.
  ASSERT_TRUE(AnyDocumentOpen());
  // The second file goes to the running instance; its editor ends at once.
  std::ofstream(mEditorDir / (std::filesystem::path(kSecondName).string() + ".handoff")) << "";
  Row(kSecond, kSecondName).Edit();
  // That nothing is asked can only be seen by waiting: four poll intervals give the workers time
  // to ask too early, although the second file's editor has already ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(4 * kOpenDocPollMs));
  {
    std::lock_guard lock(mFrame.mMutex);
    EXPECT_TRUE(mFrame.mvAsked.empty());  // the first program still runs
  }
  const std::string other = std::filesystem::path(sWorkingCopy(kSecondName, kSecond)).string();
  // The first editor writes both working copies, as one program instance holding both files would.
  // Its exit is what lets both workers go on, hence two ends and two questions.
  Send(pipe, "write first\nwrite-other " + other + " second\nexit\n");
  ASSERT_TRUE(mFrame.oWaitForEnds(2));
  EXPECT_EQ(mFrame.mvAsked.size(), 2u);
  EXPECT_EQ(iOwner(kEditedName), 0);
  EXPECT_EQ(iOwner(kSecondName), 0);
}

TEST_F(OpenDocTest, TheCheckInWaitsWhileAnotherProcessStillWritesTheFile) {
  const auto orders = Pipe(kEditedName);
  Row(kEdited, kEditedName).Edit();
  const std::string copy = std::filesystem::path(sWorkingCopy(kEditedName, kEdited)).string();
  // One pipe tells the test that the child has opened the file, the other tells the child to let
  // go of it.
  int release[2], opened[2];
  ASSERT_EQ(::pipe(release), 0);
  ASSERT_EQ(::pipe(opened), 0);
  // The process has other threads, of which the child gets none, so the child keeps to plain
  // system calls. The path text was built before the fork for the same reason.
  const pid_t holder = fork();
  if (holder == 0) {
    const int file = open(copy.c_str(), O_WRONLY);
    (void)!::write(opened[1], "o", 1);
    char done = 0;
    (void)!::read(release[0], &done, 1);
    if (file >= 0) close(file);
    // _exit leaves without running the destructors and exit handlers copied from the test process.
    _exit(0);
  }
  char ready = 0;
  // The read blocks until the child reports, so the editor is not told to finish before the file
  // is held open.
  EXPECT_EQ(::read(opened[0], &ready, 1), 1) << "the other process has the file open";
  close(opened[0]);
  close(opened[1]);
  Send(orders, "write changed\nexit\n");
  // By now the editor has had time to write and end; the open handle of the child is what must
  // hold back the question for these four poll intervals.
  std::this_thread::sleep_for(std::chrono::milliseconds(4 * kOpenDocPollMs));
  {
    std::lock_guard lock(mFrame.mMutex);
    EXPECT_TRUE(mFrame.mvAsked.empty()) << "another process still has the file open for writing";
  }
  EXPECT_EQ(::write(release[1], "x", 1), 1);
  // Once the child is reaped its file handle is closed for certain, and the worker can go on to
  // ask.
  waitpid(holder, nullptr, 0);
  close(release[0]);
  close(release[1]);
  ASSERT_TRUE(mFrame.oWaitForEnds(1));
  EXPECT_EQ(mFrame.mvAsked, std::vector<std::wstring>{kEditedName});
}

TEST_F(OpenDocTest, AProgramRunningOutsideTheClientIsRefusedAndTheCheckOutGivenBack) {
  // The outside editor gets its own file and pipe, so it keeps running on its own while the client
  // tries to open a different file.
  const auto pipe = Pipe(L"outside.XML");
  const std::string outside = (mEditorDir / "outside.XML").string();
  std::ofstream(outside) << "x";
  pid_t pid = fork();
  if (pid == 0) {
    execl(QUILLON_TEST_EDITOR, QUILLON_TEST_EDITOR, outside.c_str(), nullptr);
    // Reached only when the editor could not be started; the child must not go on running the
    // test.
    _exit(1);
  }
  // Until the child runs the editor.
  const std::string command = "/proc/" + std::to_string(pid) + "/cmdline";
  for (int i = 0; i < 3000 && optest::sFileContent(command).rfind(QUILLON_TEST_EDITOR, 0) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Row(kEdited, kEditedName).Edit();
  ASSERT_TRUE(mFrame.oWaitForEnds(1));
  EXPECT_TRUE(COpenDocBoxes::oShown(quillon_msg::kApplicationWhichFileSupposedOpened));
  EXPECT_EQ(iOwner(kEditedName), 0);
  // The outside editor ends only now, after the refusal was checked. Reaping it below leaves no
  // zombie that another test could count.
  Send(pipe, "exit\n");
  waitpid(pid, nullptr, 0);
}

TEST_F(OpenDocTest, WithoutAutoCheckInTheWorkerEndsAtOnceAndTheFileStaysCheckedOut) {
  // The option is read from the global, so it is switched off before Edit; TearDown turns it on
  // again.
  gOptions.mbAutoCheckIn = false;
  const auto pipe = Pipe(kEditedName);
  Row(kEdited, kEditedName).Edit();
  // The editor runs on; no worker waits for it.
  for (int i = 0; i < 3000 && AnyDocumentOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(AnyDocumentOpen());
  // Taken while the editor still runs, this is the base for the last check: an editor left
  // unreaped after its exit would add one.
  const int zombies = iZombieChildren();
  // The editor is looked for by its working copy, which no other test's
  // process names.
  const std::string name = std::filesystem::path(sWorkingCopy(kEditedName, kEdited)).string();
  // Its program may still be starting: once it runs, the look-up finds it.
  for (int i = 0; i < 3000 && iProcessesNaming(name) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(iProcessesNaming(name), 1) << "the editor runs on";
  Send(pipe, "exit\n");
  // No worker is left to give the check-out back, so it stays with the user after the editor is
  // told to exit.
  EXPECT_EQ(iOwner(kEditedName), devtest::kAuthor);
  // The editor has ended and is not left for this process to reap.
  for (int i = 0; i < 500 && iProcessesNaming(name) > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(iProcessesNaming(name), 0);
  // No zombie more than before (one of the test's own children may be reaped meanwhile).
  EXPECT_LE(iZombieChildren(), zombies);
}

TEST_F(OpenDocTest, AMissingFileAndAStartFailureAreShown) {
  struct SCase {
    const wchar_t* pcProgram;
    bool bRemoveFile;
    DWORD uMessage;
  };
  // The first case runs a good program on a file that is gone, the second a bad program on a file
  // that is there. The message ids differ, so a box from the first case cannot satisfy the second.
  for (const SCase& c : {SCase{kEditor, true, 39014}, SCase{L"/bin/true", false, 39001}}) {
    SCOPED_TRACE(c.uMessage);
    CDocumAction row = Row(kSecond, kSecondName, c.pcProgram);
    // Fetching is a step of its own here, so that the read copy can be removed between the fetch
    // and the opening.
    row.Execute(kStepFetch);
    if (c.bRemoveFile) std::filesystem::remove(std::filesystem::path(row.sGetCachePath(eCacheCopy::kRead, sGetProjectFolder())));
    // A program that exists but cannot be run: a folder.
    const std::wstring folder = (mFolder.rPath() / "not-a-program").wstring();
    std::filesystem::create_directories(std::filesystem::path(folder));
    // The row points into the text of folder, which lives until the end of this round.
    row.mpszProgram = c.bRemoveFile ? kEditor : folder.c_str();
    // Execute reports success even though the opening will fail; the failure shows up later as a
    // box, so the loop below waits for it.
    EXPECT_TRUE(row.Execute(kStepOpen));
    for (int i = 0; i < 3000 && !COpenDocBoxes::oShown(c.uMessage); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(COpenDocBoxes::oShown(c.uMessage));
  }
}

TEST_F(OpenDocTest, AProgramIsFoundAlongPathByNameAndFromTheWorkingFolderByRelativePath) {
  const std::filesystem::path editor(kEditor);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  const std::filesystem::path cwd = std::filesystem::current_path();
  // The editor's folder goes in front of the old search path, which is kept so that other programs
  // are still found.
  setenv("PATH", (editor.parent_path().string() + ":" + path).c_str(), 1);
  // With an editor at /x/bin/ed the working folder becomes /x, the plain name is ed and the
  // relative path is bin/ed, which leads to the same program.
  std::filesystem::current_path(editor.parent_path().parent_path());
  const std::wstring byName = editor.filename().wstring();
  const std::wstring byPath = (editor.parent_path().filename() / editor.filename()).wstring();
  int ends = 0;
  for (const std::wstring& program : {byName, byPath}) {
    SCOPED_TRACE(std::string(program.begin(), program.end()));
    const auto pipe = Pipe(kEditedName);
    Row(kEdited, kEditedName, program.c_str()).Edit();
    EXPECT_EQ(iOwner(kEditedName), devtest::kAuthor);
    // The bounded send is used because a plain one would wait forever on the pipe if the program
    // was not found.
    EXPECT_TRUE(oSendWithin(pipe, "exit\n")) << "the editor did not start";
    EXPECT_TRUE(mFrame.oWaitForEnds(++ends));
    // Both rounds use the same pipe name, and mkfifo would fail on a pipe left from the first.
    std::filesystem::remove(pipe);
  }
  // No box so far also means that the single box expected below belongs to the missing program.
  EXPECT_TRUE(COpenDocBoxes::vTexts().empty());

  // A program that is not there is named, and the check-out is given back.
  const std::wstring missing = L"no-such-folder/" + byName;
  // The file name alone could be found along PATH, so this shows that a name with a folder is not
  // cut down to its last part for the search.
  Row(kEdited, kEditedName, missing.c_str()).Edit();
  const std::vector<std::wstring> boxes = COpenDocBoxes::vTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(L"'" + missing + L"'"), std::wstring::npos) << std::string(boxes[0].begin(), boxes[0].end());
  EXPECT_EQ(iOwner(kEditedName), 0);
  // Working folder and PATH belong to the whole process, so they are put back for the tests that
  // follow.
  std::filesystem::current_path(cwd);
  setenv("PATH", path.c_str(), 1);
}

}  // namespace
