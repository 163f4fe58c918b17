// Delete, deactivate and reactivate of the document-list action worker
// against the development server: the graphics only the removed documents
// used, offered in a second pass; the labels question that ends a pass; the
// TOC shown in the TOC pane read again afterwards.
#include "../tools/box_recorder.h"
#include "../tools/qt_app.h"
#include "doc_list_action_fixture.h"
#include "quillon/base/message_ids.h"
#include "quillon/toc/toc_ctrl.h"
#include "server_sql.h"

namespace actiontest {
namespace {

// Sample references: module 1002 uses graphic 2001, 1003 uses 2002.
struct SRemoveCase {
  const char* pcName;
  const char* pcSql;  // the state beside the sample
  bool bMainDocuments;  // else a versions list
  std::int32_t iMode;  // 0 delete, 1 deactivate
  // Also the expected content and order of the rows removed from the list, so each document named
  // here has to succeed.
  std::vector<std::int32_t> vDocuments;
  std::int32_t iAnswer;  // to the graphics question
  std::int32_t iQuestion;  // the graphics question asked, 0 none
  std::vector<std::int32_t> vGraphicsRemoved;
  // One entry per pass. On the main documents list each document counts two steps, so two
  // documents and one graphic give {4, 1}; on a versions list two documents give {2}.
  std::vector<std::int64_t> vStepCounts;
};
// GoogleTest finds this by its name and argument type and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const SRemoveCase& c, std::ostream* out) { *out << c.pcName; }

class RemoveActionTest : public CDocListActionTest, public ::testing::WithParamInterface<SRemoveCase> {};

TEST_P(RemoveActionTest, TheGraphicsOnlyTheRemovedDocumentsUsed) {
  const SRemoveCase& c = GetParam();
  if (*c.pcSql != '\0') operations_test::RunSql(mFolder.rPath(), c.pcSql);
  CTestList documents(c.bMainDocuments ? eDocListDocuments : eDocListVersions), mainDocuments(eDocListDocuments),
      graphics(eDocListGraphics);
  std::vector<CDocumAction> rows;
  for (const std::int32_t id : c.vDocuments) rows.push_back(Row(id, true, L"D.XML"));
  mFrame.miAnswer = c.iAnswer;
  // Counted before the run, because the SQL of a case may have changed the sample. The filter on
  // deactivated makes the same count serve both modes: a deactivated graphic drops out of it just
  // like a deleted one.
  const std::int64_t graphicRows = iQuery("SELECT COUNT(*) FROM files WHERE kind = 1 AND deactivated = 0");
  // A documents list is its own main list, so the same object is passed twice; a versions list
  // gets a separate one. That difference decides whether graphics are collected as candidates.
  Run(&documents, c.iMode == 0 ? kActionDelete : kActionDeactivate, rows, 0,
      c.bMainDocuments ? &documents : &mainDocuments, &graphics);
  EXPECT_EQ(documents.mvRemoved, c.vDocuments);
  // Deleting and deactivating ask under different message ids. Both are checked, so the wrong
  // question fails as well as a missing one, and 0 demands that neither is asked.
  EXPECT_EQ(mFrame.oAsked(50371), c.iQuestion == 50371);
  EXPECT_EQ(mFrame.oAsked(50356), c.iQuestion == 50356);
  EXPECT_EQ(graphics.mvRemoved, c.vGraphicsRemoved);
  EXPECT_EQ(mFrame.vStepCounts(), c.vStepCounts);
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE kind = 1 AND deactivated = 0"),
            graphicRows - static_cast<std::int64_t>(c.vGraphicsRemoved.size()))
      << "one version of each graphic offered and accepted goes";
  // One pair on the documents list, even when a second pass over the graphics follows.
  EXPECT_EQ(documents.mvReactions, (std::vector<bool>{false, true}));
}

// In the shared case 1003 is redirected to 2001, so both documents lead to the same graphic and
// the second pass has one step, not two. In the third case 1102 also uses 2001 and so keeps it. In
// the last the additional user, 1105, is deactivated and does not count. The test names use the
// index because GoogleTest accepts no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveActionTest,
    ::testing::Values(
        SRemoveCase{"a versions list makes no candidates", "", false, 0, {kDoc1002, kDoc1003}, IDYES, 0, {}, {2}},
        SRemoveCase{"a graphic two documents share is offered once",
                    "UPDATE file_references SET target_file_id = 2001 WHERE source_file_id = 1003", true, 0,
                    {kDoc1002, kDoc1003}, IDYES, 50371, {kImg2001}, {4, 1}},
        SRemoveCase{"a graphic another document still uses is not offered",
                    "INSERT INTO file_references (source_file_id, target_file_id, kind) VALUES (1102, 2001, 1)", true, 0,
                    {kDoc1002}, IDYES, 0, {}, {2}},
        SRemoveCase{"No leaves the graphics", "", true, 0, {kDoc1002}, IDNO, 50371, {}, {2}},
        SRemoveCase{"a deactivated document holds no graphic against a deactivation",
                    "INSERT INTO file_references (source_file_id, target_file_id, kind) VALUES (1105, 2001, 1)", true, 1,
                    {kDoc1002}, IDYES, 50356, {kImg2001}, {2, 1}}),
    [](const ::testing::TestParamInfo<SRemoveCase>& info) { return "Case" + std::to_string(info.index); });

using LabelledRemoveTest = CDocListActionTest;

// Module 1002 carries a label: Cancel at the server's question ends the
// pass over the documents; the graphics of what was deleted are still
// offered.
TEST_F(LabelledRemoveTest, CancelAtTheLabelsQuestionEndsOnlyThatPass) {
  operations_test::RunSql(mFolder.rPath(),
                          "INSERT INTO labels (id, project_id, name) VALUES (9, 1, 'Delivered');"
                          " INSERT INTO label_files SELECT 9, id FROM files WHERE file_id = 1002");
  CTestList documents(eDocListDocuments), graphics(eDocListGraphics);
  // Answers are used up in the order of the questions: Cancel goes to the labels question for
  // 1002, Yes to the graphics question that follows.
  mFrame.mvAnswers = {IDCANCEL, IDYES};
  // The order matters: 1003 is deleted before the question comes up, 1002 raises it, and 1102
  // would be deleted next if Cancel did not end the pass.
  Run(&documents, kActionDelete,
      {Row(kDoc1003, true, L"C.XML"), Row(kDoc1002, true, L"B.XML"), Row(1102, true, L"E.XML")}, 0, &documents,
      &graphics);
  EXPECT_EQ(documents.mvRemoved, std::vector<std::int32_t>{kDoc1003});
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE file_id IN (1002, 1102)"), 2) << "the pass ended at 1002";
  const std::vector<std::wstring> questions = mFrame.vTexts(kReportQuestion);
  // Two questions must exist before they are indexed; a third would mean the pass had gone on
  // after Cancel.
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[0].find(L"'B.XML' has one or more labels"), std::wstring::npos);
  EXPECT_TRUE(mFrame.oAsked(50371));
  EXPECT_EQ(graphics.mvRemoved, std::vector<std::int32_t>{kImg2002}) << "2001 is still used by 1002";
}

// Whether the TOC pane's TOC was read again: the entry of module 1001 is
// renamed on the server before each action.
class TocReloadTest : public CDocListActionTest {
 protected:
  void SetUp() override {
    CDocListActionTest::SetUp();
    if (HasFatalFailure()) return;
    EnsureQtApp();
    giDocLanguage = 2;
    mpToc = std::make_unique<quillon::CTocCtrl>();
    // The actions reach the pane through this global pointer, so it has to be set before a worker
    // runs.
    quillon::gpTocCtrl = mpToc.get();
    mpToc->SetToc(1, true);
    mpToc->LoadToc(false);
    // Shows that the tree was loaded with its original title, without which a later missing title
    // would say nothing about a reload.
    ASSERT_TRUE(oShows(L"Data module 1"));
  }
  void TearDown() override {
    // The global is cleared before the control is destroyed, so it never points to a deleted
    // object.
    quillon::gpTocCtrl = nullptr;
    mpToc.reset();
    giDocLanguage = 0;
    CDocListActionTest::TearDown();
  }
  // The entry whose label begins with the text (a label goes on with the
  // document's name), null for none.
  quillon::STocNode* pFind(const std::wstring& label) const {
    // A lambda cannot name itself, so it is handed to itself as the first argument to recurse.
    const auto find = [&](const auto& self, quillon::STocNode* node) -> quillon::STocNode* {
      // rfind with position 0 tests for a prefix only. The null check also covers a TOC without a
      // root, which then yields null like a failed search.
      if (node == nullptr || node->msLabel.rfind(label, 0) == 0) return node;
      for (const auto& child : node->mvChildren)
        if (quillon::STocNode* found = self(self, child.get())) return found;
      return nullptr;
    };
    return find(find, mpToc->rEditor().pGetRoot());
  }
  bool oShows(const std::wstring& label) const { return pFind(label) != nullptr; }
  std::unique_ptr<quillon::CTocCtrl> mpToc;
};

TEST_F(TocReloadTest, AfterDocumentsWereRemovedOrCameBack) {
  struct SCase {
    const char* pcName;
    eDocListAction eAction;
    std::int32_t iKind;
    CDocumAction row;
    bool bReloaded;
  };
  const SCase cases[] = {
      {"graphics deactivated", kActionDeactivate, eDocListGraphics, Row(kImg2002, false, L"G.CGM"), false},
      {"a document deleted", kActionDelete, eDocListDocuments, Row(kDoc1003, true, L"C.XML"), true},
      {"a document reactivated", kActionReactivate, eDocListDeactivated, Row(1105, true, L"F.XML"), true},
  };
  for (const SCase& c : cases) {
    // The title changes only on the server, so the pane can show it only after reading the TOC
    // again. Each case writes its own name, so a reload in one case cannot pass for a reload in
    // the next.
    operations_test::RunSql(mFolder.rPath(),
                            std::string("UPDATE toc_items SET title = '") + c.pcName + "' WHERE file_id = 1001");
    CTestList list(c.iKind), main(c.iKind == eDocListGraphics ? eDocListGraphics : eDocListDocuments);
    Run(&list, c.eAction, {c.row}, 0, &main, &main);
    const std::string name(c.pcName);
    EXPECT_EQ(oShows(std::wstring(name.begin(), name.end())), c.bReloaded) << c.pcName;
    // The reports are not cleared between the cases, so this also covers the runs before it.
    EXPECT_TRUE(mFrame.vTexts(kReportErrorLine).empty()) << c.pcName;
  }
}

TEST_F(TocReloadTest, UnsavedTocChangesAreAskedAboutFirst) {
  // No has to come first: it drops the rename, so "Data module 2" can be found again in the second
  // round. After Yes the entry is stored under its new name.
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
    tools_test::CToolBoxes boxes(answer);
    mpToc->rEditor().EndLabelEdit(pFind(L"Data module 2"), L"Renamed here", false);
    ASSERT_TRUE(mpToc->rEditor().rGetFlags().moModified);
    CTestList list(eDocListDocuments);
    // Each round needs a document that still exists: 1003 is deleted in the first, so the second
    // takes 1102.
    Run(&list, kActionDelete, {Row(answer == IDNO ? kDoc1003 : 1102, true, L"C.XML")}, 0, &list);
    EXPECT_TRUE(boxes.oShown(quillon_msg::kTOCModifiedSaveChanges));
    EXPECT_EQ(oShows(L"Renamed here"), answer == IDYES) << "Yes saves the change, No drops it";
    EXPECT_EQ(iQuery("SELECT COUNT(*) FROM toc_items WHERE title = 'Renamed here'") > 0, answer == IDYES);
    // Either answer ends with an unmodified TOC: it was saved, or replaced by the server's state.
    EXPECT_FALSE(mpToc->rEditor().rGetFlags().moModified);
  }
}

}  // namespace
}  // namespace actiontest
