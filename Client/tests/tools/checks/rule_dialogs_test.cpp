// The master/slave rule dialog's validation and the status change dialog's
// state table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "../box_recorder.h"
#include <QtTest/QTest>

#include "../qt_app.h"
#include "fundel/message_ids.h"
#include "quillon/tools/dlg_master_slave.h"
#include "quillon/tools/dlg_status_change.h"

namespace {

// The page holds one graphics rule "tif" to "png" with id 5.
class COneRule : public IMasterSlaveRules {
 public:
  // Excluding id 5 keeps the rule from counting as a duplicate of itself: "tif" to "png" is taken
  // for an entry with id 0, giving message 37027, but free when rule 5 itself is edited. The
  // extensions are compared exactly, and document rules are not found at all.
  bool oMappingExists(int id, const std::wstring& master, const std::wstring& slave, bool documents) const override {
    return id != 5 && !documents && master == L"tif" && slave == L"png";
  }
};

}  // namespace

TEST(MasterSlaveEntry, TheTestsInTheirOrder) {
  const COneRule page;
  struct SCase {
    const char* pName;
    SMasterSlaveEntry mEntry;
    DWORD muMessage;
    SMasterSlaveVerdict::eField meField;
    int miDpi;
  };
  using V = SMasterSlaveVerdict;
  // An entry gets one verdict: a message id, or 0 if accepted, plus the field at fault. The two
  // flags after the id choose documents or graphics, and the third asks for generation. With it
  // set, "29", "3001" and an empty resolution all give 39053 on the dpi field, while cgm to gif at
  // "300" passes that test and fails on the pair with 50237. Without it the same pair is accepted.
  const SCase cases[] = {
      {"no kind", {0, false, false, false, L"cgm", L"png", L""}, 50234, V::kNone, 0},
      {"an empty slave", {0, false, true, false, L"cgm", L"", L""}, 39144, V::kNone, 0},
      {"a dot in the master", {0, false, true, false, L"c.gm", L"png", L""}, 50174, V::kMaster, 0},
      {"a blank in the slave", {0, false, true, false, L"cgm", L"p g", L""}, 50174, V::kSlave, 0},
      {"equal but for case, before the duplicate", {0, false, true, false, L"TIF", L"tif", L""}, 50235, V::kNone, 0},
      {"a duplicate of another rule", {0, false, true, false, L"tif", L"png", L""}, 37027, V::kNone, 0},
      {"the same rule edited", {5, false, true, false, L"tif", L"png", L""}, 0, V::kNone, 0},
      {"generated at 300 dpi", {0, false, true, true, L"cgm", L"png", L"300"}, 0, V::kNone, 300},
      {"generated at 29 dpi", {0, false, true, true, L"cgm", L"png", L"29"}, 39053, V::kDpi, 0},
      {"generated at 3001 dpi", {0, false, true, true, L"cgm", L"png", L"3001"}, 39053, V::kDpi, 0},
      {"no number", {0, false, true, true, L"cgm", L"svg", L""}, 39053, V::kDpi, 0},
      {"a pair that cannot be generated", {0, false, true, true, L"cgm", L"gif", L"300"}, 50237, V::kNone, 0},
      {"the same pair not generated", {0, true, false, false, L"cgm", L"gif", L""}, 0, V::kNone, 0},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pName);
    const SMasterSlaveVerdict verdict = CheckMasterSlaveEntry(test.mEntry, &page);
    EXPECT_EQ(verdict.muMessage, test.muMessage);
    EXPECT_EQ(verdict.meField, test.meField);
    // The resolution is handed back only for an accepted, generated rule; the refused entries and
    // those without generation expect 0.
    EXPECT_EQ(verdict.miDpi, test.miDpi);
  }
}

TEST(MasterSlaveDialog, CapitalsBecomeLowerCaseAndAStoredRuleKeepsItsKind) {
  EnsureQtApp();
  // Replaces the message box function, so that the refusal in OnOK() is recorded and answered
  // without anyone clicking.
  tools_test::CToolBoxes boxes;
  const COneRule page;
  CDlgMasterSlave dialog(&page);
  SMasterSlaveMapping rule;
  rule.miId = 9;
  rule.moDocuments = false;
  dialog.SetMapping(rule);
  dialog.show();
  EXPECT_EQ(dialog.uGetHelpID(), 131u);
  // Once a stored rule is loaded its kind is fixed: the documents button is greyed out and the
  // graphics button stays chosen.
  EXPECT_FALSE(dialog.pGetKindButton(true)->isEnabled());
  EXPECT_TRUE(dialog.pGetKindButton(false)->isChecked());
  QLineEdit* master = dialog.pGetEdit(SMasterSlaveVerdict::kMaster);
  QLineEdit* dpi = dialog.pGetEdit(SMasterSlaveVerdict::kDpi);
  dialog.pGetAutoGenerate()->click();
  // Sent as key presses, so the text takes the way of a user's typing, where capitals are turned
  // into lower case.
  QTest::keyClicks(master, "CGM");
  EXPECT_EQ(master->text(), "cgm");
  EXPECT_TRUE(dpi->isEnabled());
  QTest::keyClicks(dialog.pGetEdit(SMasterSlaveVerdict::kSlave), "PNG");
  dpi->setText("29");
  // With "29" in the field OnOK() shows the range message and leaves the result unset, so the same
  // dialog can be corrected and confirmed below.
  dialog.OnOK();
  EXPECT_TRUE(boxes.oShown(fundel_msg::kEnterValueBetween));
  EXPECT_NE(dialog.result(), IDOK);
  dpi->setText("300");
  dialog.OnOK();
  EXPECT_EQ(dialog.result(), IDOK);
  SMasterSlaveMapping out;
  dialog.GetMapping(out);
  EXPECT_EQ(out.msMasterExt, L"cgm");
  EXPECT_EQ(out.msSlaveExt, L"png");
  EXPECT_TRUE(out.moAutoGenerate);
  EXPECT_FALSE(out.moDocuments);
  EXPECT_EQ(out.miDpi, 300);
  // The second click switches generation off, which both disables the dpi field and empties it. It
  // comes after GetMapping(), so the 300 checked above is not affected.
  dialog.pGetAutoGenerate()->click();
  EXPECT_FALSE(dpi->isEnabled());
  EXPECT_TRUE(dpi->text().isEmpty());
}

TEST(StatusChange, TheStateTable) {
  struct SCase {
    const char* pName;
    DWORD muStatus;
    bool mbSetEnabled, mbRemoveEnabled;
    DWORD muOffered, muCurrent;
    std::int64_t miResult;
  };
  // The result joins the chosen status with a remove flag. Status 8 offers 16 and yields 16, while
  // 16 | 8 counts as 16, offers nothing and yields 0x80000000 | 16 = 0x80000010. Status 4 allows
  // neither action and yields -1. The result is 64 bits wide so that -1 stays distinct from a
  // value with the top bit set.
  const SCase cases[] = {
      {"no status", 0, true, false, 8, 0, 8},
      {"released", 8, true, true, 16, 8, 16},
      {"in review", 4, false, false, 0, 0, -1},
      {"invalid", 16 | 8, false, true, 0, 16, 0x80000010},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pName);
    const CStatusChangeCore core(1, test.muStatus);
    EXPECT_EQ(core.oSetEnabled(), test.mbSetEnabled);
    EXPECT_EQ(core.oRemoveEnabled(), test.mbRemoveEnabled);
    EXPECT_EQ(core.uOffered(), test.muOffered);
    EXPECT_EQ(core.uCurrent(), test.muCurrent);
    EXPECT_EQ(core.iResult(), test.miResult);
    EXPECT_FALSE(core.oLabelsEnabled());
  }
  // Status 8 allows both actions and starts with setting. Choosing removal changes the result from
  // 16 to 0x80000000 | 8, and the current status becomes the active field in place of the combo
  // box.
  CStatusChangeCore released(1, 8);
  released.ChooseRemove();
  EXPECT_EQ(released.iResult(), 0x80000008);
  EXPECT_TRUE(released.oCurrentEnabled());
  EXPECT_FALSE(released.oComboEnabled());
}

TEST(StatusChange, TheLabelFieldsOfATocOnlyInSetMode) {
  EnsureQtApp();
  struct SCase {
    std::int32_t miKind;
    bool mbRemove;
    bool mbLabels;
  };
  const SCase cases[] = {{4, false, true}, {4, true, false}, {1, false, false}, {1, true, false}};
  for (const SCase& test : cases) {
    CDlgStatusChange dialog(test.miKind, 8);
    dialog.show();
    // Argument false fetches the remove button, true the set button. Without this click the dialog
    // stays in set mode.
    if (test.mbRemove) dialog.pGetRadio(false)->click();
    EXPECT_EQ(dialog.pGetLabelName()->isEnabled(), test.mbLabels) << test.miKind << test.mbRemove;
    EXPECT_EQ(dialog.pGetLabelText()->isEnabled(), test.mbLabels);
    // setText() works on a disabled line edit as well, so "L1" comes back in all four cases. The
    // enabled state only governs what the user can type.
    dialog.pGetLabelName()->setText("L1");
    dialog.OnOK();
    DWORD status = 0;
    std::wstring name, text;
    ASSERT_TRUE(dialog.oGetStatus(status, name, text));
    EXPECT_EQ(status, test.mbRemove ? 0x80000008u : 16u);
    EXPECT_EQ(name, L"L1");
  }
  CDlgStatusChange review(1, 4);
  review.show();
  EXPECT_FALSE(review.pGetRadio(true)->isEnabled());
  EXPECT_FALSE(review.pGetRadio(false)->isEnabled());
  // Confirming with status 4 still gives no status: neither action is possible, and oGetStatus()
  // answers false.
  review.OnOK();
  DWORD status = 0;
  std::wstring name, text;
  EXPECT_FALSE(review.oGetStatus(status, name, text));
  // With status 16 nothing can be set, so the combo box is empty and the dialog confirms a removal
  // without the remove button being clicked.
  CDlgStatusChange invalid(4, 16);
  invalid.show();
  EXPECT_FALSE(invalid.pGetRadio(true)->isEnabled());
  EXPECT_EQ(invalid.pGetCombo()->count(), 0);
  invalid.OnOK();
  ASSERT_TRUE(invalid.oGetStatus(status, name, text));
  EXPECT_EQ(status, 0x80000010u);
}
