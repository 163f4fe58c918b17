// The TOC dialogs offscreen against the sample development server: the
// variables dialog (pilcrow round trip, label view, result 3), the
// administration's name check and Enter, and the checks host's pages.
#include "toc_test_support.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <QApplication>

#include <memory>
#include "junctor/message_ids.h"
#include "quillon/toc/dlg_checks.h"
#include "quillon/toc/dlg_toc_admin.h"
#include "quillon/toc/dlg_toc_prop.h"
#include "quillon/toc/dlg_toc_var.h"
#include "rpcmain/records_toc.h"

namespace toc_test {
namespace {

// The application lives for one test only: a QApplication left behind
// makes later tests' worker reports wait for an event loop.
class TocDialogsTest : public CTocServerTest {
 protected:
  // When an application already exists, the constructor leaves mpApplication null, so this fixture
  // destroys only an application it made itself.
  TocDialogsTest() {
    if (QApplication::instance() != nullptr) return;
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that; a value already in the environment wins.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life, hence static storage
    // rather than locals of this constructor.
    static int argc = 1;
    static char name[] = "QuillonApp_tests";
    static char* argv[] = {name, nullptr};
    mpApplication = std::make_unique<QApplication>(argc, argv);
  }
  std::unique_ptr<QApplication> mpApplication;
};

TEST_F(TocDialogsTest, AValueOfTwoLinesShowsOnePilcrowAndIsStoredBackWithCrLf) {
  CDlgTocVar dialog(kManual, L"Service manual", nullptr);
  // The record only points into these strings, so they are non-const and must outlive each call
  // that takes it.
  std::wstring name = L"Remarks", value = L"one\r\ntwo";
  const STocVar record{0, name.data(), 0, value.data()};
  ASSERT_TRUE(dialog.oStoreAndReload(&record));
  ASSERT_EQ(dialog.rGetList().topLevelItemCount(), 1);
  EXPECT_EQ(dialog.rGetList().topLevelItem(0)->text(1), QString::fromUtf8("one\u00b6two"));
  // The edit hands back the displayed text; the pilcrow has to become CR LF again, or merely
  // leaving the cell would alter the value.
  ASSERT_TRUE(dialog.oEndValueEdit(0, L"one\u00b6two"));  // unchanged in place
  EXPECT_EQ(dialog.rvGetVariables().front().msValue, L"one\r\ntwo");
  mBoxes.Clear();
  // Row -1 exempts no entry, so REMARKS collides with Remarks; passing the variable's own row
  // below lets it keep its name.
  EXPECT_FALSE(dialog.oCheckTocVarInput(L"REMARKS", L"x", -1));
  EXPECT_TRUE(mBoxes.oShown(junctor_msg::kCurrentTOCContainsVariableSame));
  EXPECT_TRUE(dialog.oCheckTocVarInput(L"remarks", L"x", dialog.iIndexOfRow(0))) << "its own name";

  std::wstring empty;
  const STocVar refused{0, empty.data(), 0, value.data()};
  EXPECT_FALSE(dialog.oStoreAndReload(&refused)) << "a refused store is no success";
  EXPECT_EQ(dialog.rGetList().topLevelItemCount(), 1) << "the list was read again";
}

TEST_F(TocDialogsTest, ALabelViewMakesTheVariablesReadOnlyAndAGoneTocEndsWithThree) {
  // The label is active only while the dialog is constructed; the read-only state must survive the
  // reset that follows.
  gActiveLabel.miId = 7;
  CDlgTocVar labelView(kManual, L"Service manual", nullptr);
  gActiveLabel.miId = 0;
  EXPECT_TRUE(labelView.oIsReadOnly());
  mBoxes.Clear();
  CDlgTocVar gone(999, L"Gone", nullptr);
  EXPECT_EQ(gone.DoModal(), 3);
  CDlgTocProp properties(999, L"Gone", false, nullptr);
  EXPECT_EQ(properties.DoModal(), 3);
}

TEST_F(TocDialogsTest, TheAdministrationRefusesTakenNamesInAnyCaseAndEnterDoesNotClose) {
  CDlgTocAdmin dialog(nullptr);
  dialog.show();
  ASSERT_GE(dialog.rvGetRecords().size(), 3u);
  mBoxes.Clear();
  // Id 0 matches no existing TOC, so the name counts as taken; with kPublication the same name
  // belongs to the record being edited.
  EXPECT_FALSE(dialog.oCheckTocName(L"sample PUBLICATION", 0));
  EXPECT_TRUE(mBoxes.oShown(junctor_msg::kTOCAlreadyExistsProject));
  EXPECT_TRUE(dialog.oCheckTocName(L"Sample Publication", kPublication)) << "its own name when edited";
  EXPECT_FALSE(dialog.oCheckTocName(L"", kPublication));
  ASSERT_TRUE(dialog.oSelectById(kManual));
  EXPECT_EQ(dialog.iGetSelectedTocId(), kManual);
  // A QDialog normally answers Return by clicking its default button, which could close the
  // window.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&dialog, &enter);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(TocDialogsTest, TheChecksHostShowsExternalOnlyForATocOfAnS1000DProject) {
  struct SCase {
    std::int32_t kind, flags, tabs;
  };
  // Neither kind 4 nor flag 0x10000 is enough alone: {4, 0} and {1, 0x10000} give one tab, {4,
  // 0x10000} gives two.
  const SCase cases[] = {{4, 0, 1}, {4, 0x10000, 2}, {1, 0x10000, 1}, {2, 0x10000, 1}};
  const std::vector<int> ids{kPublication};
  for (const SCase& c : cases) {
    gProject.miFlags = c.flags;
    CDlgChecks dialog(c.kind, &ids, nullptr);
    EXPECT_EQ(dialog.rGetTabs().count(), c.tabs) << c.kind << " " << c.flags;
  }
  gProject.miFlags = 0;
}

}  // namespace
}  // namespace toc_test
