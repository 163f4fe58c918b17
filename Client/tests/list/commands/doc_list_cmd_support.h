// What the tests of the document-list commands share: a scripted user that
// answers from a queue and records what is asked, shown and started, and
// lists of the sample project in a main window.
#pragma once

#include <QDockWidget>
#include <QMainWindow>
#include <sqlite3.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../list_server_test.h"
#include "../list_test_support.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/list/commands/doc_list_cmd_ui.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "../../operations/sample_server_access.h"

namespace cmdtest {

// One thing the user saw: what it was, its message id and its first parameter.
struct SUserSeen {
  std::string msWhat;
  // Not a message id for every kind: the delete dialog stores 1 for documents and 2 otherwise, the
  // status dialog the current status, the missing modules their number, and "open with" 0.
  DWORD muId = 0;
  std::wstring msParam;
  bool operator==(const SUserSeen&) const = default;
};
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of SUserSeen. The parameter is narrowed character by character, which is meant for plain ASCII
// texts in failure messages.
inline void PrintTo(const SUserSeen& seen, std::ostream* out) {
  *out << seen.msWhat << " " << seen.muId << " '" << std::string(seen.msParam.begin(), seen.msParam.end()) << "'";
}

class CScriptedUser : public IDocListCmdUI {
 public:
  // The object made last receives the calls. Its end sets no user at all, so an outer
  // CScriptedUser does not take over again.
  CScriptedUser() { SetDocListCmdUI(this); }
  ~CScriptedUser() override {
    SetDocListCmdUI(nullptr);
    // StartWorker() only stores the worker and takes ownership, so the pointers in mvStarted are
    // good for as long as this object lives.
    for (CThreadDocListAction* worker : mvStarted) delete worker;
  }
  int iAsk(DWORD id, const std::wstring& p1) override {
    mvSeen.push_back({"ask", id, p1});
    return iNext(IDYES);
  }
  void Error(DWORD id, const std::wstring& p1, const std::wstring&) override { mvSeen.push_back({"error", id, p1}); }
  void Warning(DWORD id, const std::wstring& p1) override { mvSeen.push_back({"warning", id, p1}); }
  bool oAskOKCancelOnce(DWORD, DWORD textId, DWORD, bool& dontAskAgain) override {
    mvSeen.push_back({"ok-cancel", textId, {}});
    dontAskAgain = mbTickDontAsk;
    // Draws on the same queue as iAsk(), so mAnswers must follow the order in which the questions
    // come, whatever their kind.
    return iNext(IDOK) == IDOK;
  }
  int iChooseDeleteMode(bool documents) override {
    mvSeen.push_back({"delete dialog", documents ? 1u : 2u, {}});
    return miDeleteChoice;
  }
  bool oChooseStatus(std::int32_t current, DWORD& status) override {
    mvSeen.push_back({"status dialog", static_cast<DWORD>(current), {}});
    // An empty moStatus plays the cancelled dialog and leaves the caller's status untouched.
    if (!moStatus) return false;
    status = *moStatus;
    return true;
  }
  bool oInputText(DWORD titleId, DWORD, DWORD, const FnTextTest&, std::wstring& text) override {
    mvSeen.push_back({"input", titleId, {}});
    text = msInput;
    return mbInputOK;
  }
  bool oChooseProgram(const std::wstring&, std::wstring& program) override {
    mvSeen.push_back({"open with", 0, {}});
    program = msProgram;
    return !program.empty();
  }
  void ShowMissingReferences(const std::vector<int>& fileIds) override {
    mvSeen.push_back({"missing modules", static_cast<DWORD>(fileIds.size()), {}});
  }
  void CopyToClipboard(const std::wstring& text) override { msClipboard = text; }
  void OpenProgress(const SProgressRequest& request) override { mvProgress.push_back(request); }
  void StartWorker(CThreadDocListAction* worker) override { mvStarted.push_back(worker); }

  // Takes the next queued answer, or the caller's fallback once the queue is empty. With {IDNO}
  // the first question gets No and a second one from iAsk() gets Yes.
  int iNext(int fallback) {
    if (mAnswers.empty()) return fallback;
    const int answer = mAnswers.front();
    mAnswers.pop_front();
    return answer;
  }

  std::deque<int> mAnswers;
  std::vector<SUserSeen> mvSeen;
  std::vector<SProgressRequest> mvProgress;
  std::vector<CThreadDocListAction*> mvStarted;
  std::wstring msClipboard, msInput, msProgram;
  std::optional<DWORD> moStatus;
  // The default plays a cancelled delete dialog; 0 chooses to deactivate.
  int miDeleteChoice = -1;
  bool mbTickDontAsk = false, mbInputOK = true;
};

// The sample project's documents, graphics and versions lists in a window.
class CListsTest : public listtest::CSampleServerTest {
 protected:
  // Builds the window with its three lists but leaves them empty; a test fills the ones it needs.
  void SetUp() override {
    CSampleServerTest::SetUp();
    if (HasFatalFailure()) return;
    gProject.msName = L"Sample";
    gsCacheRoot = (mFolder.rPath() / "cache").wstring();
    mpFrame = std::make_unique<QMainWindow>();
    mDocuments = AddList(122, eDocListDocuments, true);
    mGraphics = AddList(123, eDocListGraphics, false);
    mVersions = AddList(124, eDocListVersions, true);
    mPanes.mpDocuments = mDocuments;
    mPanes.mpVersions = mVersions;
    mPanes.mpDocumentsPane = mDocuments->parentWidget();
    mPanes.mpVersionsPane = mVersions->parentWidget();
    mpFrame->resize(1000, 600);
    mpFrame->show();
    // With every flag on, no command is held back by the view; a test clears just the flag it is
    // about.
    mFlags.fill(1);
  }
  void TearDown() override {
    mpFrame.reset();
    gSession = {};
    gUserRights = {};
    gProject = {};
    gsCacheRoot.clear();
    // These settings are global, so a test that changes them would otherwise alter the questions
    // asked in the next one.
    gOptions.mbAutoCheckIn = true;
    gsetDontAskAgain.clear();
  }
  CDocumListCtrl* AddList(int paneId, eDocListKind kind, bool documents) {
    CDocumListCtrl* list = listtest::pAddPaneList(*mpFrame, paneId, kind);
    list->SetDocuments(documents);
    return list;
  }
  std::int64_t iQuery(const std::string& sql) {
    return optest::iQueryValue(mFolder.rPath() / "server.db", sql);
  }
  static int Row(CDocumListCtrl* list, const std::wstring& name) { return listtest::iRowOf(*list, name); }
  static void MarkRows(CDocumListCtrl* list, const std::vector<int>& rows) {
    // SetItemSelected() is called for the wanted rows only, so older marks have to go first.
    list->rGetInner().UnmarkAll();
    for (int row : rows) list->rGetInner().SetItemSelected(row, true);
  }
  static void Mark(CDocumListCtrl* list, const std::vector<std::wstring>& names) { listtest::MarkOnly(*list, names); }
  SDocListCmdState State() const {
    SDocListCmdState state;
    // Points into the fixture's array instead of copying it, so a flag changed later shows through
    // and the state must not outlive the test.
    state.mpFlags = mFlags.data();
    return state;
  }

  std::unique_ptr<QMainWindow> mpFrame;
  CDocumListCtrl* mDocuments = nullptr;
  CDocumListCtrl* mGraphics = nullptr;
  CDocumListCtrl* mVersions = nullptr;
  listtest::CRecordingPanes mPanes;
  listtest::CFakeCache mCache;
  std::array<std::uint8_t, 84> mFlags{};
};

inline const wchar_t* const kMine = L"DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML";  // checked out by author
inline const wchar_t* const kTwoIssues = L"DMC-ZS-A-00-40-00-00A-040A-A_002-00_EN-US.XML";

}  // namespace cmdtest
