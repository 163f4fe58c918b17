// The master/slave page against the sample development server (offscreen):
// the rule dialog's duplicate test through the page, provisional ids sent as
// 0, the 33rd rule, the regenerating command of the open project only.
#include <QPushButton>

#include "admin_dialog_fixture.h"
#include "quillon/admin/dlg_proj_admin_masl.h"
#include "quillon/admin/project_content.h"
#include "quillon/base/globals.h"
#include "quillon/server/project_calls.h"
#include "rpcmain/free.h"

namespace {

// Adds and deletes master/slave rules on the page and checks the stored rules and the content bits
// in the open project's options word. The constructor replaces the rule dialog with a callback
// that takes its input from mNext but still runs the duplicate test against the rules the page
// hands over. oAdd fills mNext, triggers New and reports whether a row appeared, so a refusal by
// the dialog and one by the page look alike to it.
class ProjAdminMaSlTest : public admintest::CAdminDialogTest {
 protected:
  ProjAdminMaSlTest() {
    mPage.SetRuleDialog([this](const IMasterSlaveRules& rules, SMasterSlaveMapping& rule) {
      // An empty master extension plays the cancelled dialog.
      if (mNext.msMasterExt.empty()) return false;
      const SMasterSlaveEntry entry{rule.miId, mNext.moDocuments, !mNext.moDocuments, false, mNext.msMasterExt,
                                    mNext.msSlaveExt, L""};
      if (CheckMasterSlaveEntry(entry, &rules).muMessage != 0) return false;  // the dialog refuses its OK
      rule.msMasterExt = mNext.msMasterExt, rule.msSlaveExt = mNext.msSlaveExt, rule.moDocuments = mNext.moDocuments;
      return true;
    });
  }
  bool oAdd(const wchar_t* master, const wchar_t* slave, bool documents) {
    mNext = SMasterSlaveMapping{0, 0, master, slave, documents, false, 0};
    const auto before = mPage.rGetList().GetItemCount();
    mPage.OnNew();
    return mPage.rGetList().GetItemCount() > before;
  }
  CProjAdminProtocol mProtocol;
  CDlgProjAdminMaSl mPage{mProtocol};
  SMasterSlaveMapping mNext;
};

TEST_F(ProjAdminMaSlTest, DuplicatesProvisionalIdsAndTheCommandWord) {
  // A bit unrelated to rules is set beforehand, to show that saving changes only the two rule
  // bits.
  gProject.miOptions2 = kContentAttachTypes;
  mPage.Load(devtest::kSample, false);
  EXPECT_TRUE(oAdd(L"cgm", L"png", true));
  EXPECT_TRUE(oAdd(L"cgm", L"png", false)) << "the same extensions for graphics";
  EXPECT_FALSE(oAdd(L"CGM", L"PNG", true)) << "refused by the rule dialog";
  EXPECT_EQ(mPage.rGetCopy().vItems()[1].mRule.miId, 3) << "provisional: highest + 1";
  mPage.rGetList().SelectItem(0);
  mPage.rGetList().SortAgain(0, true);
  EXPECT_EQ(mPage.rGetList().GetItemText(0, 6), L"0") << "document rules first by the icon column";
  mPage.Save();
  SMasterSlaveRuleList* rules = nullptr;
  ASSERT_TRUE(oRpcMasterSlaveRules(gSession, nullptr, rules));
  EXPECT_EQ(rules->miCount, 2);
  FreeRpcMasterSlaveRules(rules);
  // One rule of each kind is stored, so both rule bits join the existing one.
  EXPECT_EQ(gProject.miOptions2, kContentAttachTypes | kContentDocumentRules | kContentGraphicRules)
      << "the open project's bits";

  // From the bottom up, so that a deletion does not shift the rows still to be visited.
  for (int row = mPage.rGetList().GetItemCount() - 1; row >= 0; --row) {
    mPage.rGetList().SelectItem(row);
    Answer({IDYES});
    mPage.OnDelete();
  }
  EXPECT_TRUE(oAdd(L"cgm", L"png", true)) << "deleted, unsaved rules no longer block";
  mPage.Save();
  // Only the new document rule is left, so the graphics bit goes.
  EXPECT_EQ(gProject.miOptions2, kContentAttachTypes | kContentDocumentRules);
}

TEST_F(ProjAdminMaSlTest, LimitReadOnlyAndOtherProjects) {
  // Counts i from 1 to 32 and stores the masters m1 to m32, filling project 8 to the limit without
  // using the page.
  Execute("INSERT INTO projects (id, name) VALUES (8, 'Other');"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32)"
          " INSERT INTO master_slave_rules (project_id, master, slave) SELECT 8, 'm' || i, 's' FROM n;");
  mPage.Load(8, false);
  EXPECT_EQ(mPage.rGetList().GetItemCount(), 32);
  // Drops earlier messages, so the count below covers only the 33rd rule. Its extensions match no
  // existing rule, which leaves the limit as the reason.
  vShown();
  EXPECT_FALSE(oAdd(L"tif", L"png", false));
  ASSERT_EQ(vShown().size(), 1u);
  mPage.rGetList().SelectItem(0);
  Answer({IDYES});
  mPage.OnDelete();
  mPage.Save();
  EXPECT_EQ(gProject.miOptions2, 0) << "another project leaves the open one's word";

  mPage.Load(8, true);
  // With a row selected, Edit and Delete can be off only because of the read-only form.
  mPage.rGetList().SelectItem(0);
  EXPECT_FALSE(mPage.pNewButton()->isEnabled());
  EXPECT_FALSE(mPage.pEditButton()->isEnabled());
  EXPECT_FALSE(mPage.pDeleteButton()->isEnabled());
}

}  // namespace
