// The export page against the sample development server (offscreen): the
// position round trip, quoted literals, the two kinds' separate edits, the
// read-only form and the preview's text.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin_dialog_fixture.h"
#include "quillon/admin/dlg_proj_admin_export.h"
#include "quillon/base/globals.h"
#include "quillon/server/project_calls.h"
#include "rpcmain/free.h"

namespace {

using eSide = CDlgProjAdminExport::eSide;

// Works the export page the way a user would, by combo box, Add and list, then proves the result
// by reading the definitions back through an RPC call and through a second page. Type and Choose
// feed one side, prefix or suffix, and vLines returns the list as displayed. The constructor
// leaves a single document field, id 14, so the combo box entries the tests address by index are
// fixed. The protocol is declared before the page because the page takes it in its constructor.
class ProjAdminExportTest : public admintest::CAdminDialogTest {
 protected:
  ProjAdminExportTest() {
    ClearSampleMetadata();
    Execute("INSERT INTO meta_fields (id, project_id, documents, name, names) VALUES (14, 1, 1, 'Owner', 'Besitzer\x1fOwner')");
  }
  void Type(eSide side, const wchar_t* text) {
    // setEditText leaves the current index alone, so an entry chosen earlier would still count as
    // current next to the typed text.
    mPage.pCombo(side)->setCurrentIndex(-1);
    mPage.pCombo(side)->setEditText(QString::fromWCharArray(text));
    mPage.oAdd(side);
  }
  void Choose(eSide side, int entry) {
    mPage.pCombo(side)->setCurrentIndex(entry);
    mPage.oAdd(side);
  }
  std::vector<std::wstring> vLines(eSide side) {
    std::vector<std::wstring> lines;
    for (int row = 0; row < mPage.pList(side)->count(); ++row)
      lines.push_back(mPage.pList(side)->item(row)->text().toStdWString());
    return lines;
  }
  CProjAdminProtocol mProtocol;
  CDlgProjAdminExport mPage{mProtocol};
};

TEST_F(ProjAdminExportTest, RoundTripQuotesAndPreview) {
  mPage.Load(devtest::kSample, false);
  ASSERT_EQ(mPage.pCombo(eSide::kPrefix)->count(), 3) << "Language, Version, the project's field";
  Type(eSide::kPrefix, L"A");
  // Entry 2 is the field Owner; entry 1, chosen next, is Version. With row 0 selected, Version
  // lands between "A" and Owner.
  Choose(eSide::kPrefix, 2);
  mPage.pList(eSide::kPrefix)->setCurrentRow(0);
  Choose(eSide::kPrefix, 1);  // inserted after the selected line
  Type(eSide::kSuffix, L" rev ");
  Type(eSide::kSuffix, L"a/b");
  EXPECT_EQ(vShown().size(), 1u) << "a reserved character";
  // Empty text adds no line: the suffix list below still holds one element.
  Type(eSide::kSuffix, L"");
  EXPECT_EQ(vLines(eSide::kPrefix), (std::vector<std::wstring>{L"A", L"<Version>", L"<Owner>"}));
  EXPECT_EQ(vLines(eSide::kSuffix), (std::vector<std::wstring>{L"\" rev \""}));
  EXPECT_TRUE(mPage.oKindModified(true));
  EXPECT_FALSE(mPage.oKindModified(false));
  mPage.Save();

  SExportDefList* stored = nullptr;
  ASSERT_TRUE(oRpcExportDefList(gSession, true, nullptr, stored));
  ASSERT_EQ(stored->miCount, 4);
  EXPECT_EQ(stored->pItems()[0].miNumber3, -3);
  // Owner is shown last in the prefix list, yet comes first in the stored one. The suffix element
  // follows the three prefix elements at index 3.
  EXPECT_EQ(stored->pItems()[0].miNumber2, 14) << "the last prefix element at -3";
  EXPECT_EQ(std::wstring(stored->pItems()[3].mpwText), L" rev ") << "stored without quotes";
  FreeRpcExportDefList(stored);

  CDlgProjAdminExport again(mProtocol);
  again.Load(devtest::kSample, true);
  EXPECT_EQ(again.sPreviewPrefix(), L"A<Version><Owner>");
  EXPECT_EQ(again.sPreviewSuffix(), L" rev ");
  EXPECT_FALSE(again.pCombo(eSide::kPrefix)->isEnabled()) << "read-only";
  EXPECT_FALSE(again.pList(eSide::kSuffix)->isEnabled());
  EXPECT_FALSE(again.pAddButton(eSide::kSuffix)->isEnabled());
  EXPECT_TRUE(again.pPreviewButton()->isEnabled());
  CDlgProjAdminExportPreview preview(true, again.sPreviewPrefix(), again.sPreviewSuffix());
  EXPECT_EQ(preview.pGetView()->toPlainText(), QStringLiteral("A<Version><Owner>[Filename] rev .[Fileextension]"));
}

TEST_F(ProjAdminExportTest, KindsKeepTheirEditsUntilApply) {
  mPage.Load(devtest::kSample, false);
  Type(eSide::kPrefix, L"doc");
  mPage.SetGraphics(true);
  EXPECT_TRUE(vLines(eSide::kPrefix).empty());
  // Field 14 is a document definition, so only two of the three entries remain.
  EXPECT_EQ(mPage.pCombo(eSide::kPrefix)->count(), 2) << "graphics have no field";
  Type(eSide::kPrefix, L"img");
  Type(eSide::kPrefix, L"2");
  mPage.pList(eSide::kPrefix)->setCurrentRow(1);
  EXPECT_TRUE(mPage.pUpButton(eSide::kPrefix)->isEnabled());
  EXPECT_FALSE(mPage.pDownButton(eSide::kPrefix)->isEnabled());
  // False moves up: "img", "2" becomes "2", "img".
  mPage.Move(eSide::kPrefix, false);
  EXPECT_EQ(vLines(eSide::kPrefix), (std::vector<std::wstring>{L"2", L"img"}));
  mPage.SetGraphics(false);
  EXPECT_EQ(vLines(eSide::kPrefix), (std::vector<std::wstring>{L"doc"}));
  EXPECT_TRUE(mPage.oKindModified(true) && mPage.oKindModified(false));
  // Stores both kinds, not just the one displayed; the graphics order is checked after the switch
  // below.
  mPage.Save();
  EXPECT_FALSE(mPage.oModified());
  mPage.SetGraphics(true);
  EXPECT_EQ(vLines(eSide::kPrefix), (std::vector<std::wstring>{L"2", L"img"})) << "stored and read back";
}

}  // namespace
