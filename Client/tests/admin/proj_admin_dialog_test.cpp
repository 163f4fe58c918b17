// The project administration dialog and its pages against the sample
// development server.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>

#include "admin_dialog_fixture.h"
#include "quillon/admin/dlg_proj_admin.h"
#include "quillon/admin/dlg_proj_admin_attach.h"
#include "quillon/admin/dlg_proj_admin_general.h"
#include "quillon/admin/dlg_proj_admin_group.h"
#include "quillon/admin/dlg_proj_admin_s1000d.h"
#include "quillon/base/globals.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/review_calls.h"
#include "quillon/shell/frame_services.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

// Runs the project administration dialog with its pages and follows changes from the widgets to
// the stored rows. The fixture adds project 8 with an S1000D DTD, and tests add further rows
// before they call show(). Callbacks given to SetInput replace the text entry, and Answer queues
// the replies to questions, so both must be set before the command that needs them. Results are
// read from the widgets, from the shared state behind rGetProtocol(), or from the server.
class ProjAdminDialog : public admintest::CAdminDialogTest {
 protected:
  // Members are initialized before this body runs, so the dialog object already exists when the
  // rows go in; it has to read them later, when it is shown. The DTD kind 65540 is 4 | 0x10000.
  ProjAdminDialog() {
    // An S1000D DTD; a second project with groups.
    Execute("INSERT INTO dtds (id, name, kind) VALUES (20, 'S1000D', 65540);"
            "INSERT INTO projects (id, name, dtd_id, settings1) VALUES (8, 'Fleet', 20, 4264);"
            "INSERT INTO group_rights (group_id, project_id, administration, level1) VALUES (1, 8, 1, 0);");
  }
  // Sorted, so that comparisons do not depend on the order of the list.
  std::vector<std::wstring> vNames() {
    std::vector<std::wstring> names;
    for (int row = 0; row < mDialog.rGetList().GetItemCount(); ++row)
      names.push_back(mDialog.rGetList().GetItemText(row, 0));
    std::sort(names.begin(), names.end());
    return names;
  }
  // Finds the row by name, as the list may be filtered or sorted. An id unknown to sName gives
  // "?", which matches no row here and leaves the selection alone.
  void Select(int projectId) {
    for (int row = 0; row < mDialog.rGetList().GetItemCount(); ++row)
      if (mDialog.rGetList().GetItemText(row, 0) == sName(projectId)) mDialog.pGetView()->selectRow(row);
    QApplication::processEvents();
  }
  static std::wstring sName(int projectId) { return projectId == 1 ? L"Sample" : projectId == 8 ? L"Fleet" : L"?"; }
  int iSelectedId() const {
    const SProject* project = mDialog.pSelectedRecord();
    return project ? project->miId : 0;
  }
  // Asks the server and not the dialog, so it shows what was really stored. The project is set in
  // a copy of the session, which leaves gSession on the open project.
  int iStoredSettings(int projectId) {
    SSessionContext context = gSession;
    context.miProjectId = projectId;
    int flags = -1, dtd = -1, responsible = -1;
    SIdKindTextList* dtds = nullptr;
    EXPECT_TRUE(oRpcProjectSettings(context, flags, dtd, responsible, dtds));
    RpcFreeValue(dtds);
    return flags;
  }
  int iAttachTypes(int projectId) {
    SSessionContext context = gSession;
    context.miProjectId = projectId;
    SAttachTypeList* types = nullptr;
    EXPECT_TRUE(oRpcAttachTypeList(context, nullptr, types));
    // A missing list gives -1, which keeps it apart from an empty one.
    const int count = types ? types->miCount : -1;
    FreeRpcAttachTypes(types);
    return count;
  }

  // Made after the server's rows and the log-on of the fixture.
  CDlgProjAdmin& mDialog = *new CDlgProjAdmin;
  // Deletes the dialog that mDialog refers to. It has to stay declared below mDialog, because
  // members are initialized in the order of their declaration.
  std::unique_ptr<CDlgProjAdmin> mOwner{&mDialog};
};

TEST_F(ProjAdminDialog, NewProjectSwitchesItsClassAndGroupFilterOn) {
  mDialog.show();
  EXPECT_EQ(iSelectedId(), 1) << "the open project is selected";
  // With this class off, a new project without DTD would be hidden.
  mDialog.pClassButton(1)->click();  // "without DTD" off
  ASSERT_FALSE(mDialog.uClassMask() & 1);
  mDialog.SetInput([](DWORD titleId, CDlgProjAdmin::SProjectTexts& texts) {
    EXPECT_EQ(titleId, 50740u);
    texts = {L"Brand new", L"a\r\nb", L""};
    return true;
  });
  mDialog.OnNew();
  // The new project has neither DTD nor groups, so both filters have to let it through before it
  // can be selected.
  EXPECT_TRUE(mDialog.uClassMask() & 1);
  EXPECT_TRUE(mDialog.oWithoutGroups());
  const SProject* selected = mDialog.pSelectedRecord();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(rpcmain::sTextOf(selected->mpwName), L"Brand new");
  EXPECT_TRUE(mDialog.rGetProtocol().iFlags() & kSetPreviews) << "previews preset for Apply";
}

TEST_F(ProjAdminDialog, FailedStoreIsNotRepeated) {
  // The log-on comes before show(), so the dialog opens with the author's rights.
  LogOn(L"author");  // no server administration: the store is refused
  mDialog.show();
  const std::vector<std::wstring> before = vNames();
  mDialog.SetInput([](DWORD, CDlgProjAdmin::SProjectTexts& texts) {
    texts = {L"Twice?", L"", L""};
    return true;
  });
  // Reading the messages also empties the recorder, so the count below covers OnNew alone.
  vShown();
  mDialog.OnNew();
  EXPECT_EQ(vShown().size(), 1u) << "one refusal, no second store";
  EXPECT_EQ(vNames(), before);
  EXPECT_EQ(mDialog.pSelectedRecord(), nullptr);
}

TEST_F(ProjAdminDialog, CopyOffersTheSourceAndTestsOtherNames) {
  mDialog.show();
  Select(8);
  mDialog.SetInput([this](DWORD titleId, CDlgProjAdmin::SProjectTexts& texts) {
    EXPECT_EQ(titleId, 50739u);
    EXPECT_EQ(texts.msName, L"Fleet");
    // The checks run inside the callback, while the copy is under way: only then is the source row
    // left out. The two refused names give the two messages expected below, in this order.
    EXPECT_TRUE(mDialog.oCheckProjectName(L"FLEET")) << "the source row is skipped";
    EXPECT_FALSE(mDialog.oCheckProjectName(L"sample"));
    EXPECT_FALSE(mDialog.oCheckProjectName(L"a/b"));
    texts.msName = L"Fleet 2";
    return true;
  });
  vShown();
  mDialog.OnCopy();
  EXPECT_EQ(vShown(), (std::vector<std::wstring>{
                          L"A project with this name already exists.",
                          L"The project name must not contain any of the following characters:\n     \\ / : * ? \" < > |"}));
  ASSERT_NE(mDialog.pSelectedRecord(), nullptr);
  EXPECT_EQ(rpcmain::sTextOf(mDialog.pSelectedRecord()->mpwName), L"Fleet 2");
  EXPECT_EQ(mDialog.pSelectedRecord()->miDtdKind, 65540) << "the copy keeps the DTD";
}

TEST_F(ProjAdminDialog, DeleteRemovesTheProjectAndEmptiesThePages) {
  mDialog.show();
  Select(8);
  // The reply has to be queued before OnDelete asks.
  Answer({IDYES});
  mDialog.OnDelete();
  EXPECT_EQ(vNames(), (std::vector<std::wstring>{L"Handbook", L"Sample"}));  // the sample's two are left
  EXPECT_EQ(mDialog.rGetProtocol().iLoadedProject(), 0);
  EXPECT_FALSE(mDialog.pShowButton()->isEnabled());
}

TEST_F(ProjAdminDialog, CancelledSaveQuestionKeepsTheRowAndItsChanges) {
  mDialog.show();
  Select(8);
  // One unsaved change is enough to make leaving the row ask.
  mDialog.pGeneral()->pSuggestMetadata()->click();
  ASSERT_TRUE(mDialog.pApplyButton()->isEnabled());
  vShown();
  Answer({IDCANCEL});
  // Cancel puts the selection back on project 8; the event loop runs again so that a repeated
  // question would be counted.
  Select(1);
  QApplication::processEvents();
  EXPECT_EQ(vShown().size(), 1u) << "asked once";
  EXPECT_EQ(iSelectedId(), 8);
  EXPECT_TRUE(mDialog.pGeneral()->oModified());

  // The refusal is remembered after Cancel, so it is cleared before the second attempt.
  mDialog.rGetProtocol().ClearRefusal();  // the next click
  Answer({IDYES});
  Select(1);
  EXPECT_EQ(iSelectedId(), 1);
  // The stored word is the old one plus the single changed bit.
  EXPECT_EQ(iStoredSettings(8), 4264 | kSetSuggestMetadata) << "Yes stored the change";
}

TEST_F(ProjAdminDialog, PlainDtdClearsTheS1000DBitsAndReloadsThatPage) {
  // Kind 2 lacks 0x10000, so this DTD is not an S1000D one.
  Execute("INSERT INTO dtds (id, name, kind) VALUES (21, 'Plain', 2);");
  mDialog.show();
  Select(8);
  CDlgProjAdminS1000D& s1000d = *mDialog.pS1000D();
  EXPECT_TRUE(s1000d.pBox(kSetStrict)->isEnabled());
  EXPECT_FALSE(s1000d.pBox(kSetCheckDmc)->isEnabled()) << "0x80 loaded: the check-in boxes are locked";
  EXPECT_TRUE(s1000d.pBox(kSetCheckDmc)->isChecked());
  QComboBox* dtd = mDialog.pGeneral()->pDtdCombo();
  dtd->setCurrentIndex(dtd->findText(QStringLiteral("Plain")));
  // The bits go as soon as the DTD is chosen, before Apply; the server gets the reduced word only
  // with OnApply.
  EXPECT_EQ(mDialog.rGetProtocol().iFlags(), 4264 & ~kSetS1000DOnly);
  EXPECT_TRUE(mDialog.pApplyButton()->isEnabled());
  EXPECT_FALSE(s1000d.pBox(kSetStrict)->isEnabled()) << "the page reloaded in its other form";
  EXPECT_FALSE(s1000d.pBox(kSetStrict)->isChecked());
  mDialog.OnApply();
  EXPECT_EQ(iStoredSettings(8), 4264 & ~kSetS1000DOnly);
}

TEST_F(ProjAdminDialog, ParsedFilesRefuseTheDtdChange) {
  mDialog.show();
  Select(1);  // the sample holds documents
  QComboBox* dtd = mDialog.pGeneral()->pDtdCombo();
  const int before = dtd->currentIndex();
  vShown();
  // Setting the index acts like a user's choice: the page refuses it, goes back to the old entry
  // and must not count that as a change.
  dtd->setCurrentIndex(dtd->findText(QStringLiteral("S1000D")));
  EXPECT_EQ(vShown(), (std::vector<std::wstring>{L"The DTD cannot be changed as the project contains parsed files."}));
  EXPECT_EQ(dtd->currentIndex(), before);
  EXPECT_FALSE(mDialog.pGeneral()->oModified());
}

TEST_F(ProjAdminDialog, NoDtdProjectAndTheRetiredDtd) {
  Execute("INSERT INTO dtds (id, name, kind) VALUES (22, 'S1000D-XML', 65538);"
          "INSERT INTO projects (id, name) VALUES (9, 'Bare');"
          "INSERT INTO group_rights (group_id, project_id, administration, level1) VALUES (1, 9, 1, 0);");
  mDialog.show();
  // Selected by hand because sName knows only projects 1 and 8.
  for (int row = 0; row < mDialog.rGetList().GetItemCount(); ++row)
    if (mDialog.rGetList().GetItemText(row, 0) == L"Bare") mDialog.pGetView()->selectRow(row);
  QApplication::processEvents();
  QComboBox* dtd = mDialog.pGeneral()->pDtdCombo();
  EXPECT_EQ(dtd->currentIndex(), -1);
  EXPECT_FALSE(mDialog.rGetProtocol().oS1000D());
  EXPECT_FALSE(mDialog.rGetProtocol().oDtdChosen());
  vShown();
  dtd->setCurrentIndex(dtd->findText(QStringLiteral("S1000D-XML")));
  EXPECT_EQ(vShown(), (std::vector<std::wstring>{
                          L"The DTD 'S1000D-XML' is no longer supported.\nPlease choose another DTD."}));
  // The combo returns to no selection, not to its first entry, since the project had no DTD
  // before.
  EXPECT_EQ(dtd->currentIndex(), -1);
  EXPECT_FALSE(mDialog.pGeneral()->oModified());
}

TEST_F(ProjAdminDialog, PreviewQuestionAndStrictMode) {
  mDialog.show();
  Select(8);
  QCheckBox* previews = mDialog.pGeneral()->pPreviews();
  // Cancel has to undo the click in both places, the box and the flag word.
  Answer({IDCANCEL});
  previews->click();
  EXPECT_FALSE(previews->isChecked());
  EXPECT_FALSE(mDialog.rGetProtocol().iFlags() & kSetPreviews);
  Answer({IDOK});
  previews->click();
  EXPECT_TRUE(previews->isChecked());
  EXPECT_FALSE(previews->isEnabled()) << "the job runs: the box stays checked";
  EXPECT_TRUE(mDialog.rGetProtocol().iFlags() & kSetPreviews);

  CDlgProjAdminS1000D& s1000d = *mDialog.pS1000D();
  s1000d.pBox(kSetStrict)->click();  // off: the five unlock, still checked
  EXPECT_TRUE(s1000d.pBox(kSetCheckIcn)->isEnabled());
  EXPECT_TRUE(s1000d.pBox(kSetCheckIcn)->isChecked());
  // Switching strict mode off removes its own bit and leaves the two check bits that were loaded.
  EXPECT_EQ(mDialog.rGetProtocol().iFlags() & kSetS1000DOnly, kSetCheckIcn | kSetCheckDmc) << "only 0x80 went";
  s1000d.pBox(kSetCheckIcn)->click();
  // Switching it on again sets every S1000D bit, including the one just cleared by hand.
  s1000d.pBox(kSetStrict)->click();  // on: all set and locked
  EXPECT_TRUE(s1000d.pBox(kSetCheckIcn)->isChecked());
  EXPECT_FALSE(s1000d.pBox(kSetCheckIcn)->isEnabled());
  EXPECT_EQ(mDialog.rGetProtocol().iFlags() & kSetS1000DOnly, kSetS1000DOnly);
}

TEST_F(ProjAdminDialog, ReadOnlyProjectStoresNothing) {
  // No group administers project 8 any more, but the row for group 2 keeps it visible to the
  // author.
  Execute("UPDATE group_rights SET administration = 0 WHERE project_id = 8;"
          "INSERT INTO group_rights (group_id, project_id, level1) VALUES (2, 8, 4);");
  LogOn(L"author", 8);
  mDialog.show();
  ASSERT_EQ(iSelectedId(), 8);
  EXPECT_FALSE(mDialog.pGeneral()->pRemoveDtd()->isEnabled());
  EXPECT_FALSE(mDialog.pGeneral()->pDtdCombo()->isEnabled());
  EXPECT_FALSE(mDialog.pS1000D()->pBox(kSetStrict)->isEnabled());
  EXPECT_FALSE(mDialog.pAttach()->pNewButton()->isEnabled());
  // Loading and locking the pages must not mark anything as changed.
  EXPECT_FALSE(mDialog.rGetProtocol().oAnyModified());
}

TEST_F(ProjAdminDialog, AttachmentTypesSendOnlyChangesAndRuleTheCommands) {
  // Apply updates the command list and gProject for the open project, so project 8 has to be the
  // open one here.
  gSession.miProjectId = 8;  // the open project
  mDialog.show();
  Select(8);
  CDlgProjAdminAttach& attach = *mDialog.pAttach();
  // Each OnNew takes one name from the front, so there must be as many names as calls.
  std::vector<std::wstring> names = {L"Photo", L"Scrap"};
  attach.SetInput([&](DWORD, std::wstring& name, std::wstring& description, int) {
    name = names.front();
    names.erase(names.begin());
    description = L"kind";
    return true;
  });
  attach.OnNew();
  attach.OnNew();
  Answer({IDYES});
  // Scrap was never stored, so only Photo reaches the server and the count is 1.
  attach.OnDelete();  // "Scrap", selected after its creation
  mDialog.OnApply();
  EXPECT_EQ(iAttachTypes(8), 1);
  // A reference to the live list, so the counts after the second Apply see its new content.
  const auto& forbidden = rGetNonPermittedCommands();
  EXPECT_EQ(std::count(forbidden.begin(), forbidden.end(), 32933u), 0);
  EXPECT_TRUE(gProject.miOptions2 & 1);

  attach.rGetList().SelectItem(0);
  QApplication::processEvents();
  // Returning false acts as Cancel: only the name check matters, and the type stays as it was.
  attach.SetInput([&](DWORD, std::wstring&, std::wstring&, int except) {
    EXPECT_TRUE(attach.oCheckName(L"PHOTO", except)) << "an edit keeps its own name";
    return false;
  });
  attach.OnEdit();
  Answer({IDYES});
  attach.OnDelete();
  mDialog.OnApply();
  EXPECT_EQ(iAttachTypes(8), 0);
  // With the last type gone both commands are forbidden, and bit 1 of miOptions2 is cleared.
  EXPECT_EQ(std::count(forbidden.begin(), forbidden.end(), 32933u), 1);
  EXPECT_EQ(std::count(forbidden.begin(), forbidden.end(), 32934u), 1);
  EXPECT_FALSE(gProject.miOptions2 & 1);
  // The command lists are global, so they are rebuilt here to keep the two forbidden commands out
  // of later tests.
  InitCommandLists();
}

}  // namespace

namespace {

// Group 1 from the fixture is the only one assigned to project 8. Once its removal is saved, the
// project would drop out of the list with the filter off, so the dialog switches the filter on and
// keeps the row selected.
TEST_F(ProjAdminDialog, SavingDownToNoGroupSwitchesTheNoGroupFilterOn) {
  mDialog.show();
  Select(8);
  ASSERT_EQ(iSelectedId(), 8);
  EXPECT_FALSE(mDialog.oWithoutGroups());
  CDlgProjAdminGroup& groups = *mDialog.pGroups();
  ASSERT_EQ(groups.pAssignedList()->count(), 1);
  groups.pAssignedList()->setCurrentRow(0);
  groups.OnRemove();
  mDialog.OnApply();
  EXPECT_TRUE(mDialog.oWithoutGroups()) << "the project stays listed";
  // The loaded record is brought up to date as well, not only the server's rows.
  EXPECT_EQ(mDialog.pLoadedRecord()->miAssignedGroups, 0);
  EXPECT_EQ(iSelectedId(), 8);
}

}  // namespace
