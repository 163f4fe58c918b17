// An author's day on the sample development server, through the document
// list's commands and the real local cache: read, check out, check in, edit,
// undo the check-out and the workflow steps, with the server's rows and the
// list's rows looked at after each step.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMainWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "../dialogs/dialog_test_support.h"
#include "../list/list_server_test.h"
#include "../list/commands/doc_list_cmd_support.h"
#include "fundel/dates.h"
#include "quillon/cache/local_cache.h"
#include "quillon/dialogs/dlg_dmrl_import.h"
#include "quillon/model/data_module.h"
#include "quillon/operations/dmrl_export_action.h"
#include "quillon/server/review_calls.h"
#include "rpcmain/free_value.h"
#include "../tools/qt_app.h"
#include "quillon/list/doc_list_flags.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/server/check_in.h"
#include "quillon/list/frame_lists.h"
#include "quillon/shell/list_cache_link.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/project_calls.h"
#include "quillon/tools/dtd_transfer.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;

// These tests drive the list's commands in-process against a real server process and judge every
// step from two sides: the server's database, read directly with SQL, and the rows the list shows.
// In the first fixture the workers a command starts are collected rather than run, so a test calls
// RunStartedWorkers before it looks at the results. The workers' reports come back through a
// global handler, which answers questions, updates list rows and keeps error lines.
// ExpectNothingShown then turns unexpected boxes, lines or dialogs into failures and empties the
// records for the next step. Session, project, rights and cache are globals that each fixture sets
// up and clears again.
constexpr std::int32_t kWorkflowOption = 0x10;
// Positions in the command-flag table that uListFlags fills; Finish and Abort share one flag, so
// they are offered or refused together.
constexpr std::size_t kFlagAccept = 30, kFlagFinishOrAbort = 31;
const std::wstring kModule = L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML";      // 1002, in "Write"
const std::wstring kOtherModule = L"DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML";  // 1003

// The error and warning lines the server wrappers and the workers report,
// with the answers a user gives to their questions and dialogs.
class CFlowReports : public IWorkerReportHandler {
 public:
  // The handler is global and the destructor sets it to null instead of an earlier one, so two of
  // these objects must not overlap in time.
  CFlowReports() { SetWorkerReportHandler(this); }
  ~CFlowReports() override { SetWorkerReportHandler(nullptr); }
  // The report code decides what the untyped payload points to, so each cast has to stay under its
  // own code. Answers go back by writing into the payload structure itself.
  void OnWorkerReport(SWorkerReport& report) override {
    // Only this branch checks for a missing payload, because it builds a string from the pointer
    // at once.
    if ((report.muCode == kReportErrorLine || report.muCode == kReportWarningLine) && report.mpPayload != nullptr)
      mvLines.emplace_back(static_cast<const wchar_t*>(report.mpPayload));
    // Each question gets Yes, and the question itself is not recorded, so ExpectNothingShown does
    // not notice it.
    if (report.muCode == kReportQuestion) static_cast<SWorkerQuestion*>(report.mpPayload)->miAnswer = IDYES;
    // A finished action's row goes into its list, as the frame does it.
    if (report.muCode == kReportListRow) UpdateListRow(static_cast<const CDocumAction*>(report.mpPayload));
    if (report.muCode == kReportMetadataValues) {
      // The check-in's metadata dialog: the values as they are, every field filled.
      auto& request = *static_cast<SMetaValuesRequest*>(report.mpPayload);
      for (std::wstring& value : *request.mpValues)
        if (value.empty()) value = L"Team A";
      // Both flags are set together: the dialog counts as confirmed and the check-in as continued.
      request.mbConfirmed = request.mbContinue = true;
    }
  }
  // Collected error and warning lines; ExpectNothingShown reports each one as a failure and then
  // clears them.
  std::vector<std::wstring> mvLines;
};

// Signs on to the sample project through its base class and puts a real document list into a real
// window, with scripted answers in place of a user.
class AuthoringFlowsTest : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    CSampleServerTest::SetUp();
    // A failed ASSERT in the base set-up returns only from that function, so it has to be asked
    // for here before the rest builds on a missing server or session.
    if (HasFatalFailure()) return;
    // Message boxes are recorded from here on, so none can block the run. The function replaced is
    // kept for TearDown.
    mPrevious = SetMessageBoxFunction(dialogtest::RecordBox);
    dialogtest::rvBoxes().clear();
    SetUserLanguage(eLangEnglish, false);
    gProject.msName = L"Sample";
    // The workflow bit must be in the project's options: Flags passes them to uListFlags, and the
    // workflow test reads the Accept and Finish flags from the result.
    gProject.miOptions1 = kWorkflowOption;
    // The cache lies inside the test's temporary folder, next to the server's database, so no test
    // meets files cached by another one.
    gsCacheRoot = (mFolder.rPath() / "cache").wstring();
    gLocalCache.SetRootPath(gsCacheRoot);
    gLocalCache.SetProjectName(L"Sample");
    AttachListsToLocalCache();
    gOptions.mbAutoCheckIn = false;
    mpFrame = std::make_unique<QMainWindow>();
    auto* pane = new QDockWidget(QStringLiteral("pane"), mpFrame.get());
    // No delete is needed for the list: setWidget hands it to the pane, and the pane belongs to
    // the main window.
    mpList = new CDocumListCtrl;
    mpList->oCreate(pane, 124, eDocListDocuments, false);
    mpList->oInit(true, true);
    mpList->SetDocuments(true);
    pane->setWidget(mpList);
    mpFrame->addDockWidget(Qt::BottomDockWidgetArea, pane);
    mPanes.mpDocuments = mpList;
    mPanes.mpDocumentsPane = pane;
    mpFrame->resize(1000, 500);
    mpFrame->show();
    // A program that ends at once with success stands for the editor or reader a user would
    // choose.
    mUser.msProgram = L"/bin/true";
    // The first fill comes last, after the project, cache and panes it works with are in place.
    ASSERT_TRUE(mpList->oFill(false, false));
  }
  void TearDown() override {
    // Deleting the window also deletes the pane and the list, so mpList dangles from here on. It
    // happens before the session, project and cache globals are cleared, so the list never
    // outlives them.
    mpFrame.reset();
    SetMessageBoxFunction(mPrevious);
    gSession = {};
    gUserRights = {};
    gProject = {};
    gsCacheRoot.clear();
    gOptions.mbAutoCheckIn = true;
    gLocalCache.SetRootPath(L"");
  }
  // Reads the server's database file directly, so the answer does not depend on what the client
  // believes about its own calls.
  std::int64_t iQuery(const std::string& sql) { return optest::iQueryValue(mFolder.rPath() / "server.db", sql); }
  // Refills the list and gives the shown row of the file.
  CDocum Shown(const std::wstring& name) {
    // The refill makes the rows reflect the server's state and not what the last command left in
    // the list. The row is returned as a copy, so a caller can keep it across later refills.
    EXPECT_TRUE(mpList->oFill(false, true));
    for (const auto& [id, row] : mpList->rmapGetRows())
      if (row->msFileName == name) return *row;
    // A missing row fails the test but does not stop it; the caller goes on with an empty CDocum.
    // The name is narrowed character by character, which suits the plain ASCII names used here.
    ADD_FAILURE() << "no row of " << std::string(name.begin(), name.end());
    return {};
  }
  // Selects by the text in the file-name column. If no row shows the name, the list is left with
  // nothing marked. The tests mark again after a refill before they give the next command.
  void MarkOnly(const std::wstring& name) {
    mpList->rGetInner().UnmarkAll();
    for (int row = 0; row < mpList->rGetInner().GetItemCount(); ++row)
      if (mpList->rGetInner().GetItemText(row, mpList->rGetColumns().miFile) == name)
        mpList->rGetInner().SetItemSelected(row, true);
  }
  // Runs the workers the last command started, one after another, here.
  void RunStartedWorkers() {
    // Calling uRun directly does the work in the test's own thread, so its effects can be checked
    // as soon as this returns. The exchange empties mvStarted before the loop: a worker started
    // meanwhile goes into the fresh vector, does not disturb the iteration and waits for the next
    // call.
    for (CThreadDocListAction* worker : std::exchange(mUser.mvStarted, {})) worker->uRun();
  }
  // The command-enable flags of the marked rows, as the list computes them.
  CommandFlags Flags() {
    // Builds the same inputs from the marked rows and the session globals and asks uListFlags, so
    // the result depends on the current marks; call MarkOnly first.
    std::vector<CDocum*> marked;
    mpList->oGetSelected(marked);
    SFlagInputs in;
    in.mvRows.assign(marked.begin(), marked.end());
    in.mRights = gUserRights;
    in.miSessionUser = gSession.miUserId;
    in.miOptions1 = gProject.miOptions1;
    CommandFlags flags{};
    uListFlags(in, flags);
    return flags;
  }
  // Copy 1 is the read copy and copy 2 the working copy. The path depends on the row's id and
  // language, so it is taken from a fresh row, and each call refills the list. A check-in gives
  // the file a new row id, so a path obtained before it belongs to the old version.
  fs::path CachedFile(const std::wstring& name, int copy) {
    const CDocum row = Shown(name);
    return fs::path(gLocalCache.sGetCachePath(true, name, static_cast<DWORD>(row.miFileID),
                                              static_cast<DWORD>(row.miLanguage), copy));
  }
  // Looks over all versions of the file. COALESCE turns the NULL that max gives for no rows, or
  // for rows with no holder, into 0, so 0 means that nobody has it checked out.
  std::int64_t iOwner(std::int32_t fileId) {
    return iQuery("SELECT COALESCE(max(checked_out_by), 0) FROM files WHERE file_id = " + std::to_string(fileId));
  }
  // Gathers the three places where trouble can surface: message boxes, reported lines and dialogs.
  // The step's name goes into each failure, and clearing at the end keeps one step's messages from
  // being blamed on the next.
  void ExpectNothingShown(const char* step) {
    for (const std::wstring& text : dialogtest::rvBoxes()) ADD_FAILURE() << step << ": " << sUtf16ToUtf8(text);
    for (const std::wstring& text : mErrors.mvLines) ADD_FAILURE() << step << ": " << sUtf16ToUtf8(text);
    // Choosing a program is let through here, because the test with the terminal program expects
    // that dialog and checks it on its own.
    for (const auto& seen : mUser.mvSeen)
      if (seen.msWhat != "open with") ADD_FAILURE() << step << ": " << seen.msWhat << " " << seen.muId;
    dialogtest::rvBoxes().clear();
    mErrors.mvLines.clear();
    mUser.mvSeen.clear();
  }

  std::unique_ptr<QMainWindow> mpFrame;
  CDocumListCtrl* mpList = nullptr;
  listtest::CRecordingPanes mPanes;
  cmdtest::CScriptedUser mUser;
  CFlowReports mErrors;
  PFN_MessageBoxExW mPrevious = nullptr;
  // All 84 command flags are on, so the commands built on this table are not held back by a flag.
  // What the list itself would offer is checked separately, through Flags or mPanes.mFlags.
  std::array<std::uint8_t, 84> mFlags = [] {
    std::array<std::uint8_t, 84> all{};
    all.fill(1);
    return all;
  }();
};

TEST_F(AuthoringFlowsTest, ReadCheckOutCheckInEditAndUndo) {
  CDocumListCmd cmd(mpList, mFlags.data());
  // Read: a read copy in the cache, nothing checked out.
  MarkOnly(kModule);
  // No workers are run after this command: the read copy has to be in the cache when it returns.
  cmd.ReadWith(0);
  ExpectNothingShown("read");
  EXPECT_TRUE(fs::is_regular_file(CachedFile(kModule, 1))) << CachedFile(kModule, 1);
  EXPECT_EQ(iOwner(1002), 0);

  // Check out: the server marks it, the list shows it, the working copy is fetched.
  MarkOnly(kModule);
  cmd.CheckOut();
  RunStartedWorkers();
  ExpectNothingShown("check out");
  EXPECT_EQ(iOwner(1002), devtest::kAuthor);
  CDocum out = Shown(kModule);
  EXPECT_NE(out.miCheckedOut, 0);
  EXPECT_EQ(out.miCheckOutUser, devtest::kAuthor);
  // Taken while the file is checked out, since the check-in below gives the shown row another id
  // and with it another path.
  const fs::path working = CachedFile(kModule, 2);
  ASSERT_TRUE(fs::is_regular_file(working)) << working;

  // Check in a changed working copy: a new version with today's date, the check-out released.
  { std::ofstream(working, std::ios::app) << "<!-- changed -->\n"; }
  // The stream above has to be closed by now, or its late write would set the time anew. Five
  // seconds ahead makes the time differ from the fetched copy's, however quickly the steps ran.
  fs::last_write_time(working, fs::last_write_time(working) + std::chrono::seconds(5));
  MarkOnly(kModule);
  cmd.CheckIn(false);
  RunStartedWorkers();
  ExpectNothingShown("check in");
  EXPECT_EQ(iOwner(1002), 0);
  EXPECT_EQ(iQuery("SELECT max(issue) FROM files WHERE file_id = 1002"), 2);
  const CDocum in = Shown(kModule);
  EXPECT_EQ(in.miCheckedOut, 0);
  EXPECT_EQ(in.miVersion, 2);
  // OLE dates count in days, so the tolerance of 1.0 is one day.
  EXPECT_NEAR(in.mdDate, dGetNowUTC(), 1.0) << "an OLE date of today";
  // The check-in adds a row under the same file_id 1002. The list's miFileID is the id of that
  // row, not the file_id, and the stored file's name ends in the same number, which is how its
  // path is built below.
  const std::int64_t newRow = iQuery("SELECT max(id) FROM files WHERE file_id = 1002");
  EXPECT_EQ(in.miFileID, newRow);
  EXPECT_NE(optest::sFileContent(mFolder.rPath() / "Files" / "1" / "Docs" /
                                 ("DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US_" + std::to_string(newRow) + ".XML"))
                .find("<!-- changed -->"),
            std::string::npos);

  // Edit: checked out and opened; Undo Check Out gives it back.
  MarkOnly(kOtherModule);
  // Edit has its check-out done on return, so the owner is asked for without running workers; the
  // undo below goes through a worker again.
  cmd.EditWith(0);
  ExpectNothingShown("edit");
  EXPECT_EQ(iOwner(1003), devtest::kAuthor);
  EXPECT_EQ(Shown(kOtherModule).miCheckOutUser, devtest::kAuthor);
  MarkOnly(kOtherModule);
  cmd.UndoCheckOut();
  RunStartedWorkers();
  ExpectNothingShown("undo check out");
  EXPECT_EQ(iOwner(1003), 0);
  EXPECT_EQ(Shown(kOtherModule).miCheckedOut, 0);
}

// Read, with the desktop's program for the kind: a program that shows itself
// only in a terminal would end unseen, so the user chooses one as for a kind
// without a program; a program with a window of its own is started at once.
TEST_F(AuthoringFlowsTest, ATerminalProgramForTheKindIsNotStartedUnseen) {
  // A small desktop set-up of its own: globs2 maps *.xml to application/xml, mimeapps.list names
  // reader.desktop as the default for that type, and the entry itself is written anew in each turn
  // of the loop.
  const fs::path desktop = mFolder.rPath() / "desktop";
  fs::create_directories(desktop / "data" / "mime");
  fs::create_directories(desktop / "data" / "applications");
  fs::create_directories(desktop / "config");
  std::ofstream(desktop / "data" / "mime" / "globs2") << "50:application/xml:*.xml\n";
  std::ofstream(desktop / "config" / "mimeapps.list") << "[Default Applications]\napplication/xml=reader.desktop\n";
  std::map<std::string, std::string> previous;
  // The two DIRS variables name a folder that does not exist. Leaving them unset would bring in
  // the system's standard folders, and with them whatever programs the machine has installed.
  const std::pair<const char*, fs::path> kFolders[] = {{"XDG_DATA_HOME", desktop / "data"},
                                                       {"XDG_DATA_DIRS", desktop / "none"},
                                                       {"XDG_CONFIG_HOME", desktop / "config"},
                                                       {"XDG_CONFIG_DIRS", desktop / "none"}};
  for (const auto& [name, folder] : kFolders) {
    // Only variables that were set are remembered, so that the end of the test can tell an unset
    // one from an empty one.
    if (const char* value = std::getenv(name)) previous[name] = value;
    setenv(name, folder.c_str(), 1);
  }
  CDocumListCmd cmd(mpList, mFlags.data());
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "Terminal=true" : "a window of its own");
    // The temporary stream closes at the end of the statement, so the entry is complete on disk
    // before Read looks it up.
    std::ofstream(desktop / "data" / "applications" / "reader.desktop")
        << "[Desktop Entry]\nType=Application\nName=Reader\nExec=/bin/true %f\nMimeType=application/xml;\n"
        << "Terminal=" << (terminal ? "true" : "false") << "\n";
    mUser.mvSeen.clear();
    MarkOnly(kModule);
    cmd.Read(false);
    // The start may happen in a worker thread, so the test waits, for at most 20 seconds, before
    // it looks at what the user was asked.
    EXPECT_TRUE(oWaitForWorkers(std::chrono::seconds(20))) << "the program's start";
    // Has to be read before ExpectNothingShown, which empties mvSeen. With Terminal=true a choice
    // is expected; with false there must be none, as the entry's program is started directly.
    const bool chosen = std::any_of(mUser.mvSeen.begin(), mUser.mvSeen.end(),
                                    [](const auto& seen) { return seen.msWhat == "open with"; });
    EXPECT_EQ(chosen, terminal);
    ExpectNothingShown("read");
  }
  // The loop above uses only checks that let the test go on, so the environment is put back even
  // when one of them fails.
  for (const auto& [name, folder] : kFolders) {
    if (previous.contains(name)) setenv(name, previous[name].c_str(), 1);
    else unsetenv(name);
  }
}

TEST_F(AuthoringFlowsTest, TheCommandsFollowACheckOutAndACheckInAtOnce) {
  // Positions of the three commands in the flag table the panes record.
  constexpr std::size_t kCheckOut = 4, kCheckIn = 5, kUndoCheckOut = 9;
  CDocumListCmd cmd(mpList, mFlags.data());
  mPanes.mpFocus = mPanes.mpDocumentsPane;  // the list keeps the focus, as after its menu
  MarkOnly(kModule);
  // The row is marked, but the list is told of an empty selection. The flags checked after the
  // check-out therefore come from the row's change and not from an earlier report of this
  // selection.
  mpList->OnSelChange({});
  cmd.CheckOut();
  RunStartedWorkers();
  ExpectNothingShown("check out");
  // Neither a refill nor another selection: the changed row gives the commands.
  EXPECT_EQ(mPanes.mFlags[kCheckOut], 0) << "Check Out after the check-out";
  EXPECT_EQ(mPanes.mFlags[kCheckIn], 1) << "Check In after the check-out";
  EXPECT_EQ(mPanes.mFlags[kUndoCheckOut], 1) << "Undo Checkout after the check-out";

  // Shown would refill the list and hide whether the row was updated by itself, so the row is
  // looked up among the present ones. The pointer is used only up to the check-in.
  const CDocum* row = nullptr;
  for (const auto& [id, shown] : mpList->rmapGetRows())
    if (shown->msFileName == kModule) row = shown.get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->miCheckOutUser, devtest::kAuthor) << "the row shows the check-out";
  // Builds the path by hand for the same reason: CachedFile would refill the list.
  const fs::path working(gLocalCache.sGetCachePath(true, kModule, static_cast<DWORD>(row->miFileID),
                                                   static_cast<DWORD>(row->miLanguage), 2));
  { std::ofstream(working, std::ios::app) << "<!-- changed -->\n"; }
  fs::last_write_time(working, fs::last_write_time(working) + std::chrono::seconds(5));
  cmd.CheckIn(false);
  RunStartedWorkers();
  ExpectNothingShown("check in");
  // A copy, because the new selection reported further down writes mPanes.mFlags again and the two
  // states are compared.
  const CommandFlags atOnce = mPanes.mFlags;
  EXPECT_EQ(atOnce[kCheckIn], 0) << "Check In after the check-in";
  EXPECT_EQ(atOnce[kUndoCheckOut], 0) << "Undo Checkout after the check-in";
  // The same as a refill and a new selection give.
  Shown(kModule);
  MarkOnly(kModule);
  std::vector<CDocum*> marked;
  mpList->oGetSelected(marked);
  mpList->OnSelChange(marked);
  for (std::size_t flag : {kCheckOut, kCheckIn, kUndoCheckOut})
    EXPECT_EQ(atOnce[flag], mPanes.mFlags[flag]) << "flag " << flag << " after the check-in";
}

TEST_F(AuthoringFlowsTest, AcceptFinishAndAbortAnActivity) {
  CDocumListCmd cmd(mpList, mFlags.data());
  // Packs the activity's place and the state of its task into one number: 14 is position 1 in
  // state 4, 22 is position 2 in state 2. One comparison thus checks both that the workflow moved
  // and how it stands.
  const auto activity = [this] {
    return iQuery("SELECT a.position * 10 + t.state FROM todos t JOIN activities a ON a.id = t.activity_id"
                  " WHERE t.file_id = 1002 AND t.kind = 1");
  };
  // "Write", open for the authors: only Accept is offered.
  EXPECT_EQ(Shown(kModule).msActivity, L"Write");
  MarkOnly(kModule);
  CommandFlags flags = Flags();
  EXPECT_TRUE(flags[kFlagAccept]);
  EXPECT_FALSE(flags[kFlagFinishOrAbort]);
  cmd.WfAcceptActivity();
  ExpectNothingShown("accept");
  EXPECT_EQ(activity(), 14) << "Write, active";
  EXPECT_EQ(iQuery("SELECT user_id FROM todos WHERE file_id = 1002 AND kind = 1"), devtest::kAuthor);

  // Accepted: Finish and Abort are offered, Accept no longer.
  EXPECT_EQ(Shown(kModule).msActivity, L"Write");
  MarkOnly(kModule);
  flags = Flags();
  EXPECT_FALSE(flags[kFlagAccept]);
  EXPECT_TRUE(flags[kFlagFinishOrAbort]);
  cmd.WfFinishActivity();
  ExpectNothingShown("finish");
  EXPECT_EQ(activity(), 22) << "Review, open for the group";
  EXPECT_EQ(Shown(kModule).msActivity, L"Review");

  // Abort needs an accepted activity, so Review is accepted first. Aborting it moves on to
  // position 3, Approve, and not back to Write: the number goes from 22 to 32.
  MarkOnly(kModule);
  cmd.WfAcceptActivity();
  MarkOnly(kModule);
  cmd.WfAbortActivity();
  ExpectNothingShown("abort");
  EXPECT_EQ(activity(), 32) << "Approve, open for the group";
  EXPECT_EQ(Shown(kModule).msActivity, L"Approve");
  // Four workflow commands were given, accept, finish, accept and abort, and the history holds
  // four rows for them.
  EXPECT_EQ(iQuery("SELECT count(*) FROM workflow_history WHERE file_id = 1002 AND step IN (3, 7, 8)"), 4);
}

}  // namespace

// The S1000D sample project: its modules give the DMRL rows, written into a
// workbook and read back as the S1000D menu's Read... does.
class S1000DSampleTest : public ::testing::Test {
 protected:
  std::int64_t iQuery(const std::string& sql) { return optest::iQueryValue(mFolder.rPath() / "server.db", sql); }
  // Signs on by itself, as this fixture has no list-test base. The order matters: the project's id
  // is needed for the login, and the session from the login for the rights.
  void SetUp() override {
    // Qt widgets can only be created once an application object exists.
    EnsureQtApp();
    miProject = static_cast<std::int32_t>(iQuery("SELECT id FROM projects WHERE name = 'S1000D'"));
    ASSERT_GT(miProject, 0);
    ghLoginContext = SContextHandle{};
    SSessionContext session{0, miProject, 2, 0};
    ASSERT_TRUE(oRpcLogin(session, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
    // The global session is set only after the login has succeeded, and the calls that follow use
    // it.
    gSession = session;
    ASSERT_TRUE(oRpcGetUserRights(gSession, gUserRights));
    gProject = SOpenProject{L"S1000D", static_cast<std::int32_t>(iQuery("SELECT flags FROM projects WHERE name = 'S1000D'")),
                            0, 0};
    mPrevious = SetMessageBoxFunction(dialogtest::RecordBox);
    dialogtest::rvBoxes().clear();
  }
  void TearDown() override {
    SetMessageBoxFunction(mPrevious);
    gSession = {};
    gUserRights = {};
    gProject = {};
  }
  devtest::CTempFolder mFolder;
  // Declared after mFolder because it is started with that folder's path; members are destroyed in
  // reverse, so the server object goes before the folder it works in.
  devtest::CDevServerProcess mServer{mFolder.rPath(), true, true};
  std::int32_t miProject = 0;
  PFN_MessageBoxExW mPrevious = nullptr;
};

TEST_F(S1000DSampleTest, CreateNextIssueIsOfferedOnTheReleasedModuleOnly) {
  constexpr std::size_t kNextIssue = 36;
  gsCacheRoot = (mFolder.rPath() / "cache").wstring();
  gLocalCache.SetRootPath(gsCacheRoot);
  gLocalCache.SetProjectName(L"S1000D");
  listtest::CRecordingPanes panes;
  // Declared after panes, so it is destroyed first and takes the pane and the list with it while
  // the recorder that points to them still exists.
  QMainWindow frame;
  auto* pane = new QDockWidget(QStringLiteral("pane"), &frame);
  auto* list = new CDocumListCtrl;
  list->oCreate(pane, 124, eDocListDocuments, false);
  list->oInit(true, true);
  list->SetDocuments(true);
  pane->setWidget(list);
  frame.addDockWidget(Qt::BottomDockWidgetArea, pane);
  panes.mpDocuments = list;
  panes.mpDocumentsPane = pane;
  frame.show();
  ASSERT_TRUE(list->oFill(false, false));
  std::map<std::wstring, std::uint8_t> offered;  // by information code
  // Marks one row at a time and reports it as the selection, so the flags recorded belong to that
  // row alone.
  for (int row = 0; row < list->rGetInner().GetItemCount(); ++row) {
    list->rGetInner().UnmarkAll();
    list->rGetInner().SetItemSelected(row, true);
    std::vector<CDocum*> marked;
    ASSERT_TRUE(list->oGetSelected(marked));
    list->OnSelChange(marked);
    // The dashes are part of the search, so the code matches only as a whole section of the file
    // name, as in "-00A-040A-A".
    for (const wchar_t* code : {L"-022A-", L"-040A-", L"-520A-"})
      if (marked.front()->msFileName.find(code) != std::wstring::npos) offered[code] = panes.mFlags[kNextIssue];
  }
  EXPECT_EQ(offered[L"-520A-"], 1) << "the released procedure";
  EXPECT_EQ(offered[L"-040A-"], 0) << "a description in work";
  EXPECT_EQ(offered[L"-022A-"], 0) << "the business rules in work";
  // The fixture's TearDown leaves the cache alone, so the test empties these globals itself.
  gLocalCache.SetRootPath(L"");
  gsCacheRoot.clear();
}

// Sends the same three modules down two routes: the rows as the server gives them, and a workbook
// written from them and read by the import dialog's list.
TEST_F(S1000DSampleTest, TheModulesDmrlIsWrittenAndReadBack) {
  EXPECT_NE(gProject.miFlags & 0x10000, 0) << "the S1000D commands are on";
  EXPECT_LE(gUserRights.miDocuments, 4) << "the author may read a DMRL into the project";
  std::vector<int> modules;
  for (std::int64_t id = 3001; id <= 3003; ++id) modules.push_back(static_cast<int>(id));
  SDmrlRowList* rows = nullptr;
  ASSERT_TRUE(oRpcGetDmrlRows(gSession, modules, rows));
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->miCount, 3) << "business rules, description and the procedure's newest issue";
  // The row list was allocated by the call and is released by the caller, so the count has to be
  // read before this.
  RpcFreeValue(rows);

  const fs::path workbook = mFolder.rPath() / "dmrl.xlsx";
  // The callback takes the place of the dialog that asks for a file: it fills in the path, and
  // true means that one was chosen.
  ASSERT_TRUE(quillon::oWriteDmrl(modules, [&](DWORD, DWORD, std::wstring& path) {
    path = workbook.wstring();
    return true;
  }, false));
  quillon::CDlgDMRLImport dialog(nullptr);
  ASSERT_TRUE(dialog.rGetList().oRead(workbook.wstring()))
      << (dialogtest::rvBoxes().empty() ? std::string() : sUtf16ToUtf8(dialogtest::rvBoxes().back()));
  std::vector<std::wstring> names;
  for (const quillon::CDataModule* entry : dialog.rGetList().rvGetEntries()) names.push_back(entry->msTechName);
  // Sorted so that the comparison checks which names came back and not the order of the entries.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Cover", L"Sample machine", L"Sample project"}));
  for (const std::wstring& text : dialogtest::rvBoxes()) ADD_FAILURE() << sUtf16ToUtf8(text);
}

// The data module view brings the business rules' folder, the project's
// schema folder (with the catalogue's schemas) and the shared files into the
// local cache first.
TEST_F(S1000DSampleTest, TheDataModuleViewsFoldersComeFromTheServer) {
  gsCacheRoot = (mFolder.rPath() / "cache").wstring();
  std::wstring dtd;
  ASSERT_TRUE(oRpcGetProjectDtdFolder(gSession, dtd));
  // This fixture has no report handler, so one is put in place before the updates; the lines it
  // collects are checked at the end.
  CFlowReports reports;
  for (const std::wstring& name : {std::wstring(L"BREX"), dtd, std::wstring(L"S1000D-Schema")}) {
    SCOPED_TRACE(sUtf16ToUtf8(name));
    EXPECT_TRUE(oUpdateLocalDtd(name, true));
    EXPECT_TRUE(fs::is_directory(fs::path(sLocalDtdFolder(name))));
  }
  // The schemas the view checks a module against, as the publisher's catalogue holds them.
  const fs::path schemas(sLocalDtdFolder(L"S1000D-Schema"));
  for (const char* schema : {"S1000D_4-1/brex.xsd", "S1000D_4-1/descript.xsd", "S1000D_4-2/proced.xsd"})
    EXPECT_TRUE(fs::is_regular_file(schemas / schema)) << schema;
  for (const std::wstring& text : dialogtest::rvBoxes()) ADD_FAILURE() << sUtf16ToUtf8(text);
  for (const std::wstring& text : reports.mvLines) ADD_FAILURE() << sUtf16ToUtf8(text);
  gsCacheRoot.clear();
}
