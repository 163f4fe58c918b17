// The list commands over lists of the sample project: for a command chosen
// in a list (through the main view's handler rows) or a key, the marked rows
// and the user's answers, what the user is asked and which action starts
// with which value, text and progress title.
#include <gtest/gtest.h>

#include "doc_list_cmd_support.h"
#include "quillon/base/main_view.h"
#include "quillon/list/chosen_list.h"
#include "quillon/shell/command_handlers.h"
#include "quillon/shell/toc_link.h"
#include "quillon/shell/view_operations.h"

namespace {

using cmdtest::SUserSeen;

// The main view as far as the handler rows read it: its command-enable flags.
class CFlagsView : public IMainView {
 public:
  // Serves as the main view while it lives and only refers to the caller's flags, which therefore
  // have to outlive it.
  explicit CFlagsView(CommandFlags& flags) : mrFlags(flags) { SetMainView(this); }
  ~CFlagsView() override { SetMainView(nullptr); }
  // The end of a copy would unset the main view while the first object is still in use.
  CFlagsView(const CFlagsView&) = delete;
  CFlagsView& operator=(const CFlagsView&) = delete;
  bool OpenProject() override { return false; }
  void CloseProject() override {}
  bool UpdateProjectState() override { return false; }
  void RefreshProjectViews(bool) override {}
  void AddCheckInWatch(const SWatchedFile&) override {}
  CommandFlags& rGetCommandFlags() override { return mrFlags; }
  const CommandFlags& rGetCommandFlags() const override { return mrFlags; }
  void OnCommand(std::uint32_t, eCommandPlace) override {}

 private:
  CommandFlags& mrFlags;
};

// The command chosen in the list, as its context menu runs it.
bool oRunInList(CDocumListCtrl* list, std::uint32_t id) {
  // The handler is told an id and a place but no list. The chosen list is named by this object, so
  // it has to be a named local that lives until the call is over.
  const CChosenList chosen(list);
  return oRunCommandHandler(id, rGetViewOperations(), eCommandPlace::kList);
}

// Lets a table row name its list without a pointer; pList() turns it into the fixture's list.
enum class eCmdList { kDocuments, kGraphics, kVersions };

// One command with its starting point, then what is expected of it. An empty oStatus means that
// the status dialog is cancelled. uValue and uTitle are compared only when an action is expected,
// so they are plain zeros in the rows with -1.
struct SCommandCase {
  const char* pcName;
  std::uint32_t uId;
  eCmdList eWhich;
  int iMarked;  // the first n rows
  std::vector<int> vAnswers;
  std::optional<DWORD> oStatus;
  std::wstring sInput;
  std::vector<SUserSeen> vSeen;
  int iAction;  // -1: none starts
  std::uint32_t uValue;
  DWORD uTitle;  // 0: no progress window
};

// Runs commands by id through the handler rows on a chosen list and checks both ends: what the
// scripted user was asked and which worker was handed over. The worker is kept and not run, so its
// action, rows and texts can be compared. A list has to be filled before it is marked, and marked
// before the command runs.
class DocListCmdTest : public cmdtest::CListsTest {
 protected:
  void SetUp() override {
    CListsTest::SetUp();
    if (HasFatalFailure()) return;
    // A third graphic beside the sample's two.
    RunSql("INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue, size,"
        " store_path, created, modified) SELECT 2900, 2900, project_id, kind, folder_id, 'ICN-EXTRA.CGM', language_id,"
        " issue, size, store_path, created, modified FROM files WHERE kind = 1 AND checked_out_by IS NULL LIMIT 1");
  }
  CDocumListCtrl* pList(eCmdList which) {
    return which == eCmdList::kDocuments ? mDocuments : which == eCmdList::kGraphics ? mGraphics : mVersions;
  }
  void Fill(eCmdList which) {
    if (which == eCmdList::kVersions) {
      // The versions list shows the issues of one file, so the documents list is filled first to
      // find that file's id and name. Filling the versions therefore refills the documents as
      // well.
      ASSERT_TRUE(mDocuments->oFill(false, false));
      CDocum record;
      mDocuments->GetRow(record, Row(mDocuments, cmdtest::kTwoIssues));
      ASSERT_TRUE(mVersions->ShowForFile(record.miFileID, true, record.msFileName, 0));
    } else {
      ASSERT_TRUE(pList(which)->oFill(false, false));
    }
  }
  // Marks the first count rows in list order that nobody has checked out. If row 0 is checked out
  // and count is 2, rows 1 and 2 are marked.
  void MarkFirst(CDocumListCtrl* list, int count) {
    std::vector<int> rows;
    for (int row = 0, taken = 0; row < list->rGetInner().GetItemCount() && taken < count; ++row) {
      CDocum record;
      list->GetRow(record, row);
      if (record.miCheckedOut != 0) continue;  // plain rows only
      rows.push_back(row);
      ++taken;
    }
    // Too few plain rows are reported here, before a command runs with fewer marks than its case
    // expects.
    ASSERT_EQ(static_cast<int>(rows.size()), count);
    MarkRows(list, rows);
  }
  cmdtest::CScriptedUser mUser;
  // Refers to the flags in the base class, which are built before this member and destroyed after
  // it.
  CFlagsView mView{mFlags};
};

TEST_F(DocListCmdTest, CommandsAskTheirQuestionsAndStartTheirActions) {
  // Where a row lists no answers, each question falls back to its confirming answer. So "lock of
  // two documents" asks 50391 with "2" and starts an action for two rows, while the same command
  // with IDNO ends after the question.
  const SCommandCase cases[] = {
      {"unlock of three graphics", 32833, eCmdList::kGraphics, 3, {}, {}, L"",
       {{"ask", 50408, L"3"}}, kActionStatusBits, 0x80000001u, 50518},
      {"lock of two documents", 32814, eCmdList::kDocuments, 2, {}, {}, L"",
       {{"ask", 50391, L"2"}}, kActionStatusBits, 1, 50512},
      {"lock answered No", 32814, eCmdList::kDocuments, 1, {IDNO}, {}, L"", {{"ask", 50391, L"1"}}, -1, 0, 0},
      {"change status without a status", 32940, eCmdList::kDocuments, 1, {}, {}, L"", {{"status dialog", 0, L""}},
       -1, 0, 0},
      {"change status to 8", 32940, eCmdList::kDocuments, 1, {}, 8u, L"",
       {{"status dialog", 0, L""}, {"ask", 50400, L"1"}}, kActionStatusBits, 8, 50516},
      {"delete in the versions list", 32794, eCmdList::kVersions, 1, {}, {}, L"", {{"ask", 50361, L"1"}},
       kActionDelete, 0, 0},
      {"delete of documents cancelled in the dialog", 32794, eCmdList::kDocuments, 1, {}, {}, L"",
       {{"delete dialog", 1, L""}}, -1, 0, 0},
      {"undo of one unchanged file", 32832, eCmdList::kDocuments, 1, {}, {}, L"", {}, kActionUndoCheckOut, 0, 0},
      {"undo of two files", 32832, eCmdList::kDocuments, 2, {}, {}, L"", {{"ask", 50405, L"2"}}, kActionUndoCheckOut,
       0, 0},
      {"write DMRL with nothing marked", 32796, eCmdList::kDocuments, 0, {}, {}, L"", {}, kActionWriteDmrl, 0, 50868},
      {"empty REMARKS", 32961, eCmdList::kDocuments, 1, {}, {}, L"", {{"input", 50893, L""}}, kActionRemarks, 0, 50552},
      {"RFU", 32953, eCmdList::kDocuments, 1, {}, {}, L"x", {{"input", 50725, L""}}, kActionRfu, 0, 50552},
      {"check in", 32787, eCmdList::kDocuments, 1, {}, {}, L"", {}, kActionCheckIn, 0, 0},
      {"next issue", 32801, eCmdList::kDocuments, 1, {}, {}, L"", {}, kActionNextIssue, 0, 50514},
      {"nothing marked starts nothing", 32791, eCmdList::kDocuments, 0, {}, {}, L"", {}, -1, 0, 0},
  };
  for (const SCommandCase& test : cases) {
    SCOPED_TRACE(test.pcName);
    // Takes the calls over from mUser, so each case starts with empty records, and its worker is
    // deleted at the end of the turn.
    cmdtest::CScriptedUser user;
    user.mAnswers.assign(test.vAnswers.begin(), test.vAnswers.end());
    user.moStatus = test.oStatus;
    user.msInput = test.sInput;
    CDocumListCtrl* list = pList(test.eWhich);
    Fill(test.eWhich);
    // Needed for the cases with iMarked 0: they skip MarkFirst(), which would otherwise clear the
    // marks of the case before.
    list->rGetInner().UnmarkAll();
    if (test.iMarked > 0) MarkFirst(list, test.iMarked);
    // True says that the id has a handler row, not that something started; the cancelled cases and
    // the one with nothing marked expect it too.
    EXPECT_TRUE(oRunInList(list, test.uId));
    EXPECT_EQ(user.mvSeen, test.vSeen);
    if (test.iAction < 0) {
      EXPECT_TRUE(user.mvStarted.empty());
      continue;
    }
    ASSERT_EQ(user.mvStarted.size(), 1u);
    const CThreadDocListAction& worker = *user.mvStarted.front();
    EXPECT_EQ(worker.meAction, test.iAction);
    EXPECT_EQ(worker.muValue, test.uValue);
    EXPECT_EQ(worker.msText, test.sInput);
    // The DMRL case starts a worker although nothing is marked, so here 0 rows is a valid result.
    EXPECT_EQ(static_cast<int>(worker.mvRows.size()), test.iMarked);
    for (const CDocumAction& row : worker.mvRows) EXPECT_EQ(row.mpActionList, list);
    if (test.uTitle == 0) {
      EXPECT_TRUE(user.mvProgress.empty());
    } else {
      ASSERT_EQ(user.mvProgress.size(), 1u);
      EXPECT_EQ(user.mvProgress.front().muTitleId, test.uTitle);
      EXPECT_EQ(user.mvProgress.front().miKind, 1);
      EXPECT_TRUE(user.mvProgress.front().mbCancelAllowed);
    }
  }
}

TEST_F(DocListCmdTest, DeleteInTheMainListsGoesThroughTheDialogsChoice) {
  Fill(eCmdList::kGraphics);
  MarkFirst(mGraphics, 2);
  // The choice does not start the action by itself: the command still asks 50355 with the number
  // of rows, and the empty queue answers Yes.
  mUser.miDeleteChoice = 0;  // deactivate
  EXPECT_TRUE(oRunInList(mGraphics, 32794));
  EXPECT_EQ(mUser.mvSeen, (std::vector<SUserSeen>{{"delete dialog", 2, L""}, {"ask", 50355, L"2"}}));
  ASSERT_EQ(mUser.mvStarted.size(), 1u);
  EXPECT_EQ(mUser.mvStarted.front()->meAction, kActionDeactivate);
}

// Outside the test so that the handler can count without a capture; the test sets it to 0 before
// use.
int giTocSaves = 0;

TEST_F(DocListCmdTest, TheViewsConditionsStopCommandsBeforeTheirOperation) {
  Fill(eCmdList::kVersions);
  MarkFirst(mVersions, 1);
  // Lock only in the main lists; delete only with the view's Delete flag.
  oRunInList(mVersions, 32814);
  // The row stays marked, so the cleared flag is what has to stop the next command.
  rFlag(mFlags, eViewFlag::kDelete) = 0;
  oRunInList(mVersions, 32795);
  // A TOC whose save is cancelled stops the attachments.
  giTocSaves = 0;
  SetTocSaveModified([](bool) {
    ++giTocSaves;
    return false;
  });
  oRunInList(mVersions, 32933);
  // The fixture does not clear this handler, so it is removed as soon as its command has run.
  SetTocSaveModified(nullptr);
  // Shows that the attachments command got as far as saving the TOC; the empty records below would
  // look the same if it had never been reached.
  EXPECT_EQ(giTocSaves, 1);
  // An id without a handler row is the case that returns false.
  EXPECT_FALSE(oRunInList(mVersions, 12345));
  EXPECT_TRUE(mUser.mvSeen.empty());
  EXPECT_TRUE(mUser.mvStarted.empty());
}

TEST_F(DocListCmdTest, ProgramCommandsReachReadWithAndEditWithWithTheirOwnId) {
  Fill(eCmdList::kDocuments);
  Mark(mDocuments, {cmdtest::kTwoIssues});
  // 32828 and 32800 come with 0: the program dialog; the program commands
  // carry their id, here beyond the menu's programs, so nothing opens.
  using C = eCommand;
  struct SRoute {
    std::uint32_t uId;
    eCommand eRow;  // the first command of the handler row
    bool bDialog;
  };
  // The program ids are tried at both ends of their ranges: 34001 to 34030 belong to reading,
  // 34031 to 34060 to editing. The neighbours 34030 and 34031 would show a shifted border, and
  // 34061 below must find no row.
  for (const SRoute& route : {SRoute{32828, C::kReadWith, true}, SRoute{34001, C::kReadWithFirst, false},
                              SRoute{34030, C::kReadWithFirst, false}, SRoute{32800, C::kEditWith, true},
                              SRoute{34031, C::kEditWithFirst, false}, SRoute{34060, C::kEditWithFirst, false}}) {
    SCOPED_TRACE(route.uId);
    // One user serves all routes, so a dialog seen in an earlier turn has to be dropped.
    mUser.mvSeen.clear();
    const SCommandHandler* row = pFindCommandHandler(route.uId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->meFirst, route.eRow);
    EXPECT_TRUE(oRunInList(mDocuments, route.uId));
    const std::vector<SUserSeen> dialog = {{"open with", 0, L""}};
    EXPECT_EQ(mUser.mvSeen, route.bDialog ? dialog : std::vector<SUserSeen>());
  }
  EXPECT_EQ(pFindCommandHandler(34061), nullptr);
}

TEST_F(DocListCmdTest, KeysRunTheirOperationOrSendTheirCommand) {
  Fill(eCmdList::kDocuments);
  // Two rows serve both ends of the test: the copy has to join two names, and Ctrl+H has to refuse
  // more than one.
  Mark(mDocuments, {cmdtest::kMine, cmdtest::kTwoIssues});
  std::vector<std::uint32_t> sent;
  auto send = [&sent](std::uint32_t id) { sent.push_back(id); };
  // This key does its work directly and sends nothing, while Ctrl+L and Del only pass on a command
  // id. That is why sent holds just two ids at the end.
  EXPECT_TRUE(oRunDocListKey(mDocuments, "Ctrl+Shift+C", State(), send));
  EXPECT_EQ(mUser.msClipboard, std::wstring(cmdtest::kMine) + L"\n" + cmdtest::kTwoIssues);
  EXPECT_TRUE(oRunDocListKey(mDocuments, "Ctrl+L", State(), send));
  SDocListCmdState labelView = State();
  labelView.mbLabelView = true;
  // The refused key must not send either: 32794 appears once in sent, from the call with the
  // normal state.
  EXPECT_FALSE(oRunDocListKey(mDocuments, "Del", labelView, send));
  EXPECT_TRUE(oRunDocListKey(mDocuments, "Del", State(), send));
  EXPECT_EQ(sent, (std::vector<std::uint32_t>{32954, 32794}));
  // Ctrl+H wants exactly one marked row, Ctrl+E the Export flag.
  EXPECT_FALSE(oRunDocListKey(mDocuments, "Ctrl+H", State(), send));
  // State() points to this same array, so the cleared flag is what the next call sees.
  rFlag(mFlags, eViewFlag::kExport) = 0;
  EXPECT_FALSE(oRunDocListKey(mDocuments, "Ctrl+E", State(), send));
  EXPECT_FALSE(oRunDocListKey(mDocuments, "Ctrl+Q", State(), send));
}

}  // namespace
