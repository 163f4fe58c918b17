// The documents of TOC entries and the TOC choices against the development
// server: the record of an entry's document decides its commands, a command
// runs on that document, a new TOC is stored and opened, and Last Opened TOC
// leads back from a sub-TOC.
#include "toc_test_support.h"

#include <sqlite3.h>

#include "fundel/message_ids.h"
#include "junctor/message_ids.h"
#include "quillon/base/commands.h"
#include "quillon/base/message_ids.h"
#include "quillon/list/commands/doc_list_cmd_ui.h"
#include "quillon/dialogs/file_dialog_steps.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/server/toc_calls.h"
#include "quillon/toc/toc_doc_commands.h"
#include "quillon/base/tool_texts.h"
#include "../operations/quiet_action_list.h"

namespace toc_test {
namespace {

constexpr std::int32_t kDoc2 = 4002;       // English and German
constexpr std::int32_t kTitlePage = 4001;  // English only

// Runs each worker at once on this thread and records the questions.
class CRunningUser : public IDocListCmdUI {
 public:
  // The object installs itself as the process-wide command interface and removes itself on
  // destruction, so commands must run while it is alive.
  CRunningUser() { SetDocListCmdUI(this); }
  ~CRunningUser() override { SetDocListCmdUI(nullptr); }
  // Every question is answered with yes, so a command that asks for confirmation goes on; errors
  // and warnings land in the same list as the questions.
  int iAsk(DWORD id, const std::wstring&) override {
    mvAsked.push_back(id);
    return IDYES;
  }
  void Error(DWORD id, const std::wstring&, const std::wstring&) override { mvAsked.push_back(id); }
  void Warning(DWORD id, const std::wstring&) override { mvAsked.push_back(id); }
  bool oAskOKCancelOnce(DWORD, DWORD, DWORD, bool&) override { return true; }
  int iChooseDeleteMode(bool) override { return -1; }
  bool oChooseStatus(std::int32_t, DWORD&) override { return false; }
  bool oInputText(DWORD, DWORD, DWORD, const FnTextTest&, std::wstring&) override { return false; }
  bool oChooseProgram(const std::wstring&, std::wstring&) override { return false; }
  void ShowMissingReferences(const std::vector<int>&) override {}
  void CopyToClipboard(const std::wstring&) override {}
  void OpenProgress(const SProgressRequest&) override {}
  // The worker runs to its end before this returns, so a test can check the server's state right
  // after the command without waiting. The count shows whether a command got as far as starting
  // work.
  void StartWorker(CThreadDocListAction* worker) override {
    ++miWorkers;
    worker->uRun();
  }
  std::vector<DWORD> mvAsked;
  int miWorkers = 0;
};

class TocDocCommandsTest : public CTocServerTest {
 protected:
  // Commands hand their workers this quiet list; the constructor body runs after all members are
  // built, so taking the address of the later member mList is fine.
  TocDocCommandsTest() { mDocuments.mpWorkerList = &mList; }
  ~TocDocCommandsTest() override { gActiveLabel = SActiveLabel{}; }
  // Checks the document out to a user (0: nobody) in every language.
  void CheckOutTo(std::int32_t number, std::int32_t user) {
    // The state is written straight into the server's database, so no client command or its rights
    // checks are involved in setting it up.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mServer.rDataPath() / "server.db").c_str(), &db), SQLITE_OK);
    // The running server uses the same database file; the timeout makes SQLite retry for up to
    // five seconds instead of failing at once on a lock.
    sqlite3_busy_timeout(db, 5000);
    // User 0 becomes SQL NULL with an empty time, while user 5, say, would give checked_out_by = 5
    // with the fixed time. The update matches file_id alone, which is why it covers all language
    // versions.
    const std::string who = user == 0 ? "NULL" : std::to_string(user);
    const std::string sql = "UPDATE files SET checked_out_by = " + who + ", checked_out_at = '" +
                            (user == 0 ? "" : "2026-01-01 10:00:00") + "' WHERE file_id = " + std::to_string(number);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  // The commands the record allows.
  std::set<UINT> OnCommands() const {
    // Asking for each known command and collecting the ids in a set makes the comparison
    // independent of descriptor order, and also catches a command that is on but should not be.
    std::set<UINT> on;
    for (const SCommandDescriptor& command : CommandDescriptors())
      if (mDocuments.oIsCommandOn(uCommandId(command.meId))) on.insert(uCommandId(command.meId));
    return on;
  }
  CTocDocCommands mDocuments;
  optest::CQuietActionList mList;
  CRunningUser mUser;
};

// The document commands by the record the server returns.
TEST_F(TocDocCommandsTest, TheRecordDecidesTheDocumentCommands) {
  using Set = std::set<UINT>;
  const Set all = {uCommandId(eCommand::kRead),      uCommandId(eCommand::kReadWith), uCommandId(eCommand::kEdit),
                   uCommandId(eCommand::kEditWith),  uCommandId(eCommand::kCheckOut), uCommandId(eCommand::kExport),
                   uCommandId(eCommand::kProperties)};
  // For the user's own check-out, the check-in commands and undo replace Check Out, and both read
  // commands go off while editing stays on.
  const Set mine = {uCommandId(eCommand::kEdit),         uCommandId(eCommand::kEditWith),
                    uCommandId(eCommand::kCheckIn),      uCommandId(eCommand::kTempCheckIn),
                    uCommandId(eCommand::kUndoCheckout), uCommandId(eCommand::kExport),
                    uCommandId(eCommand::kProperties)};
  // Another user's check-out leaves reading, export and properties; the row with document level 5
  // expects the same four commands although nobody holds the document.
  const Set foreign = {uCommandId(eCommand::kRead), uCommandId(eCommand::kReadWith), uCommandId(eCommand::kExport),
                       uCommandId(eCommand::kProperties)};
  const struct {
    const char* name;
    std::int32_t number, checkedOutBy;
    int language;
    int docLevel;
    bool read;
    Set on;
  } cases[] = {
      {"free", kDoc2, 0, eLangEnglish, 0, true, all},
      {"checked out by me", kDoc2, devtest::kAdmin, eLangEnglish, 0, true, mine},
      {"checked out by another user", kDoc2, devtest::kAuthor, eLangEnglish, 0, true, foreign},
      {"read-only rights",
       kDoc2,
       0,
       eLangEnglish,
       5,
       true,
       {uCommandId(eCommand::kRead), uCommandId(eCommand::kReadWith), uCommandId(eCommand::kExport),
        uCommandId(eCommand::kProperties)}},
      {"German version", kDoc2, 0, eLangGerman, 0, true, all},
      {"not in the document language", kTitlePage, 0, eLangGerman, 0, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Check-out state, language and rights are all set before the record is read, because the read
    // and the command states that follow depend on them.
    CheckOutTo(c.number, c.checkedOutBy);
    giDocLanguage = c.language;
    gUserRights.miDocuments = c.docLevel;
    EXPECT_EQ(mDocuments.oReadDocRecord(c.number), c.read);
    // A failed read must leave no record behind. The last row follows a successful one, so a stale
    // record would show here and keep commands on.
    EXPECT_EQ(mDocuments.pGetRecord() != nullptr, c.read);
    EXPECT_EQ(OnCommands(), c.on);
  }
}

TEST_F(TocDocCommandsTest, UndoCheckOutOnTheSelectedEntrysDocumentGivesItBack) {
  // The title page's document exists in English only, so it is one file.
  CheckOutTo(kTitlePage, devtest::kAdmin);
  Open(kPublication);
  STocNode* entry = nullptr;
  // The tree is searched by document number, as the entry carries that number rather than the
  // document itself; the walk does not stop early, so the last match would win.
  ForEachEntry(*mEditor.pGetRoot(), [&](STocNode& node, int) {
    if (node.mItem.miDocNumber == kTitlePage) entry = &node;
  });
  ASSERT_NE(entry, nullptr);
  const auto undoCheckOut = [](CTocDocCommands& documents) { documents.UndoCheckOutDocument(); };
  const auto checkIn = [](CTocDocCommands& documents) { documents.CheckInDocument(); };
  const auto checkOut = [](CTocDocCommands& documents) { documents.CheckOutDocument(); };
  // The result tells whether the id is a document command, not whether anything ran; the worker
  // count tells that. Here both hold: true, and one worker.
  EXPECT_TRUE(mDocuments.oRunOnEntry(entry, uCommandId(eCommand::kUndoCheckout), undoCheckOut));
  EXPECT_EQ(mUser.miWorkers, 1);
  // The record read back: free again, so it can be checked out.
  ASSERT_TRUE(mDocuments.oReadDocRecord(kTitlePage));
  EXPECT_EQ(mDocuments.pGetRecord()->miCheckedOut, 0);
  EXPECT_TRUE(mDocuments.oIsCommandOn(uCommandId(eCommand::kCheckOut)));
  EXPECT_FALSE(mDocuments.oIsCommandOn(uCommandId(eCommand::kUndoCheckout)));
  // A command the record does not allow starts nothing.
  EXPECT_TRUE(mDocuments.oRunOnEntry(entry, uCommandId(eCommand::kCheckIn), checkIn));
  // Check In is off for a free document, so the call is still handled, yet the count stays at 1.
  EXPECT_EQ(mUser.miWorkers, 1);
  // An entry without a document, and an id that is no document command.
  EXPECT_TRUE(mDocuments.oRunOnEntry(pFind(L"Description"), uCommandId(eCommand::kCheckOut), checkOut));
  // Running on an entry without a document clears the record of the entry before, so later command
  // states cannot refer to the wrong document.
  EXPECT_EQ(mDocuments.pGetRecord(), nullptr);
  // An id outside the document commands returns false, leaving it to the caller, and the passed
  // action is not run.
  EXPECT_FALSE(mDocuments.oRunOnEntry(entry, uCommandId(eCommand::kTocSave), checkOut));
  EXPECT_EQ(mUser.miWorkers, 1);
}

TEST_F(TocDocCommandsTest, PropertiesNameWhoCheckedTheDocumentOut) {
  SFilePropRequest shown;
  SetFilePropDialog([&](SFilePropRequest& request) {
    shown = request;
    return false;
  });
  for (const bool checkedOut : {false, true}) {
    SCOPED_TRACE(checkedOut);
    CheckOutTo(kDoc2, checkedOut ? devtest::kAuthor : 0);
    ASSERT_TRUE(mDocuments.oReadDocRecord(kDoc2));
    // Clearing the copy keeps the first pass's values from satisfying the second if the dialog
    // were not called.
    shown = {};
    mDocuments.ShowDocumentProperties();
    EXPECT_EQ(shown.msFileText, mDocuments.pGetRecord()->msFileName);
    EXPECT_FALSE(shown.msSize.empty());
    if (checkedOut) {
      // rfind with position 0 tests for a prefix: the text must begin with the tool text and a
      // space, and the size check then demands that something follows it.
      EXPECT_EQ(shown.msCheckedOut.rfind(sToolText(quillon_msg::kEmptyText) + L" ", 0), 0u);
      EXPECT_GT(shown.msCheckedOut.size(), sToolText(quillon_msg::kEmptyText).size() + 1);
      EXPECT_FALSE(shown.msCheckOutDate.empty());
    } else {
      EXPECT_EQ(shown.msCheckedOut, sToolText(fundel_msg::kNo));
      EXPECT_TRUE(shown.msCheckOutDate.empty());
    }
  }
  // The handler captures a local by reference, so it has to be removed before the test returns.
  SetFilePropDialog(nullptr);
}

TEST_F(TocDocCommandsTest, ANewTocIsStoredOpenedAndItsNameIsUniqueInAnyCase) {
  Open(kPublication);
  ASSERT_TRUE(mEditor.oCreateToc(L"Parts catalogue", L"New"));
  const int created = mEditor.iGetActiveToc();
  EXPECT_NE(created, kPublication);
  EXPECT_EQ(mEditor.rsGetTocName(), L"Parts catalogue");
  // Creating the TOC also opens it, and the TOC that was open before goes into the history.
  EXPECT_EQ(mEditor.rvGetHistory(), std::vector<int>{kPublication});
  mBoxes.Clear();
  EXPECT_FALSE(mEditor.oCreateToc(L"SAMPLE PUBLICATION", L""));
  EXPECT_TRUE(mBoxes.oShown(junctor_msg::kTOCAlreadyExistsProject));
  // A refused name leaves the TOC created above open, so a failed creation does not move the
  // editor.
  EXPECT_EQ(mEditor.iGetActiveToc(), created);
}

TEST_F(TocDocCommandsTest, LastOpenedTocLeadsBackFromTheSubTocAndClearHistoryForgets) {
  Open(kPublication);
  const STocNode* reference = nullptr;
  ForEachEntry(*mEditor.pGetRoot(), [&](STocNode& node, int) {
    if (node.mItem.miSubTocId != 0) reference = &node;
  });
  ASSERT_NE(reference, nullptr);
  int subToc = 0;
  // The entry holds a reference id, not the id of the sub-TOC; the server translates it before the
  // TOC can be opened.
  ASSERT_TRUE(oRpcGetSubTocId(gSession, reference->mItem.miSubTocId, subToc));
  Open(subToc);  // as Show Sub TOC does
  EXPECT_EQ(mEditor.rsGetTocName(), L"Common procedures");
  EXPECT_TRUE(mEditor.oIsCommandOn(uCommandId(eCommand::kTocLastOpened)));
  mEditor.OpenLastToc();
  EXPECT_EQ(mEditor.iGetActiveToc(), kPublication);
  // Going back takes the entry out of the history and does not add the TOC just left, so repeated
  // calls do not swing between the two.
  EXPECT_TRUE(mEditor.rvGetHistory().empty());
  // Opening the sub-TOC again refills the history, so that clearing it has something to remove and
  // the command has a reason to go off.
  Open(subToc);
  mEditor.ClearHistory();
  EXPECT_TRUE(mEditor.rvGetHistory().empty());
  EXPECT_FALSE(mEditor.oIsCommandOn(uCommandId(eCommand::kTocLastOpened)));
}

}  // namespace
}  // namespace toc_test
