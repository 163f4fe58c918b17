/*
 * Drives a property grid and a database dialog as live Qt widgets and checks their in-place
 * editors, header titles, button layouts and one keyboard shortcut. The dialog slots run on a
 * delivery stub that has no data behind it, and the shortcut slot diverts message boxes into a
 * vector so that nothing waits for a click. The interface language is shared state: a slot that
 * needs English texts sets it first and sets German at its end.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemDelegate>
#include <QTest>

#include "dbdialogs/db_dialog.h"
#include "dbdialogs/db_entry.h"
#include "fenestra/messages.h"
#include "fenestra/prop_grid_items.h"
#include "qt/qt_test_runner.h"

namespace fenestra_propgrid_qt {

// Stands in for a database: statements and transactions do nothing, a new primary key is 1 and no
// record set is created. The dialogs below therefore have an empty table, which the last slot sees
// as "0 entries".
class CNoDelivery : public CDataDeliveryBase {
 public:
  void FillIDArray(const std::string&, std::vector<S_ID_StringA>&, bool) override {}
  DWORD uGetNextPrimKey(const std::string&, const std::string&, DWORD) override { return 1; }
  DWORD uGetNextPrimKey(const std::string&, DWORD) override { return 1; }
  void BeginTrans() override {}
  void Commit() override {}
  void Rollback() override {}
  void Execute(const std::string&) override {}
  CDataDelivRecSetBase* pCCreateRS(DWORD) const override { return nullptr; }
  void Select(const std::string&, CDataDelivRecSetBase*) override {}
  std::string sGetSingleRslt(const std::string&) override { return {}; }
  DWORD uGetSingleRslt(const std::string&) override { return 0; }
};

// The using-declarations stand in the public section, so the slots can call the two mode setters
// from outside the class.
class CModesDialog : public CDialogDB {
 public:
  explicit CModesDialog(CDataDeliveryBase& delivery) : CDialogDB(313, 0, delivery, nullptr) {}
  using CDialogDB::SetCloseOnly;
  using CDialogDB::SetSelectOnly;
};

// Grows during the run and is not cleared here, so a check has to look at the last element.
std::vector<std::wstring> gvQtBoxes;
// Answers IDOK at once, so the code under test goes on without a modal box. A null text is stored
// as an empty string, because building a std::wstring from a null pointer is undefined.
int RecordQtBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  gvQtBoxes.push_back(text ? text : L"");
  return IDOK;
}

}  // namespace fenestra_propgrid_qt

class FenestraPropGridQtTest : public QObject {
  Q_OBJECT
 private slots:
  void editorsRefuseTypingWhereRowsOfferChoices() {
    // The order of the AddProperty calls fixes the row numbers used below: 0 Kind, 1 Name, 2 Id, 3
    // Code.
    CPropGridEx grid;
    auto* list = new CMFCPropertyGridProperty(L"Kind", L"Box");
    list->AddOption(L"Box");
    list->AddOption(L"Lamp");
    list->AllowEdit(false);
    grid.AddProperty(list);
    auto* text = new CMFCPropertyGridProperty(L"Name", L"a");
    grid.AddProperty(text);
    auto* disabled = new CMFCPropertyGridProperty(L"Id", L"7");
    disabled->Enable(false);
    grid.AddProperty(disabled);
    grid.AddProperty(new CMFCPropertyGridPropertyUpper(L"Code", L""));
    grid.MarkModifiedProperties(TRUE, TRUE);
    grid.show();

    BOOL defaultFormat = FALSE;
    // The editor is requested directly, without the view, so the unique_ptr is what deletes it.
    std::unique_ptr<QWidget> combo(list->CreateInPlaceEdit(QRect(0, 0, 80, 20), defaultFormat));
    QVERIFY(qobject_cast<QComboBox*>(combo.get()));
    QVERIFY(!qobject_cast<QComboBox*>(combo.get())->isEditable());
    QVERIFY(!(grid.topLevelItem(2)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(grid.topLevelItem(2)->flags() & Qt::ItemIsEnabled));

    // Capitals: typed lower-case letters appear as capitals.
    std::unique_ptr<QWidget> upper(grid.GetProperty(3)->CreateInPlaceEdit(QRect(0, 0, 80, 20), defaultFormat));
    auto* edit = qobject_cast<QLineEdit*>(upper.get());
    QVERIFY(edit);
    QCOMPARE(CWnd::GetDlgCtrlID(edit), 3);
    // Real key events go through the editor's own input handling, which setText would pass by. The
    // digit stays as typed.
    QTest::keyClicks(edit, "ab1c");
    QCOMPARE(edit->text(), QStringLiteral("AB1C"));
    QCOMPARE(uUpperEditStyle(*disabled), 0x50000888u);

    // Both editors must be gone before the view opens its own: findChild below returns a QLineEdit
    // it finds under the viewport, and that has to be the one editItem made.
    combo.reset();
    upper.reset();
    // An edit through the view: the value changes, is marked modified and bold.
    grid.setCurrentItem(grid.topLevelItem(1), 1);
    grid.editItem(grid.topLevelItem(1), 1);
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("b"));
    // setText changes the editor alone. Emitting the delegate's commitData makes the view write
    // the editor's text back into the row, as when a user finishes the edit.
    emit grid.itemDelegate()->commitData(editor);
    QCOMPARE(text->GetValue(), std::wstring(L"b"));
    QVERIFY(text->IsModified());
    QVERIFY(grid.topLevelItem(1)->font(1).bold());
  }

  void headerTitlesFollowTheInterfaceLanguage() {
    CPropGridEx grid;
    grid.AddProperty(new CMFCPropertyGridProperty(L"Name", L"a"));
    // Reads both labels anew on each call, so the same lambda serves before and after a language
    // change.
    const auto titles = [&grid] {
      return std::make_pair(grid.headerItem()->text(0), grid.headerItem()->text(1));
    };
    SetUserLanguage(eLangEnglish, false);
    grid.EnableHeaderCtrl(TRUE);
    grid.show();
    QVERIFY(!grid.isHeaderHidden());
    QCOMPARE(titles(), std::make_pair(QStringLiteral("Data field"), QStringLiteral("Value")));
    // Shown again after the language changed.
    grid.hide();
    // The language changes while the grid is hidden, so the German titles have to come from
    // showing it again.
    SetUserLanguage(eLangGerman, false);
    grid.show();
    QCOMPARE(titles(), std::make_pair(QStringLiteral("Datenfeld"), QStringLiteral("Wert")));
    // A caller's titles stay as given; a missing one is the grid's own.
    grid.EnableHeaderCtrl(TRUE, L"Feld", nullptr);
    // The header was enabled under German, so a default title fixed at that moment would read
    // "Wert". The expected "Value" shows that it is looked up again on showing, while "Feld" is
    // kept.
    SetUserLanguage(eLangEnglish, false);
    grid.hide();
    grid.show();
    QCOMPARE(titles(), std::make_pair(QStringLiteral("Feld"), QStringLiteral("Value")));
    grid.EnableHeaderCtrl(FALSE);
    QVERIFY(grid.isHeaderHidden());
    SetUserLanguage(eLangGerman, false);
  }

  void selectOnlyAndCloseOnly() {
    SetUserLanguage(eLangEnglish, false);
    fenestra_propgrid_qt::CNoDelivery delivery;
    fenestra_propgrid_qt::CModesDialog select(delivery);
    select.show();
    QWidget* cancel = select.GetDlgItem(IDCANCEL);
    // Both places are noted before SetSelectOnly, which moves the buttons: OK takes the place of
    // Cancel, and Cancel that of the hidden button 2008.
    const QPoint cancelPlace = cancel->pos();
    const QPoint applyPlace = select.GetDlgItem(2008)->pos();
    select.SetSelectOnly();
    QVERIFY(select.GetDlgItem(2008)->isHidden());
    QVERIFY(select.GetDlgItem(2003)->isHidden());
    QCOMPARE(select.GetDlgItem(IDOK)->pos(), cancelPlace);
    QCOMPARE(cancel->pos(), applyPlace);
    // OK is off, as the stub's empty table offers no row to select.
    QVERIFY(!select.GetDlgItem(IDOK)->isEnabled());
    select.reject();

    // A new dialog is needed, because the first one has already had its buttons moved and hidden.
    fenestra_propgrid_qt::CModesDialog close(delivery);
    close.show();
    close.SetCloseOnly();
    QVERIFY(close.GetDlgItem(IDOK)->isHidden());
    QCOMPARE(qobject_cast<QPushButton*>(close.GetDlgItem(IDCANCEL))->text(), QStringLiteral("Close"));
    close.reject();
    SetUserLanguage(eLangGerman, false);
  }

  void ctrlShiftIReachesTheDialogFromTheList() {
    // The function set before is kept so that it can be put back once the dialog is closed.
    PFN_MessageBoxExW previous = SetMessageBoxFunction(&fenestra_propgrid_qt::RecordQtBox);
    SetUserLanguage(eLangEnglish, false);
    fenestra_propgrid_qt::CNoDelivery delivery;
    fenestra_propgrid_qt::CModesDialog dialog(delivery);
    dialog.show();
    QWidget* list = dialog.GetDlgItem(2001);
    list->setFocus();
    // The key goes to the list, which has the focus, and not to the dialog. The box appears only
    // if the shortcut gets from the child to the dialog.
    QTest::keyClick(list, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    // Must come before back(), which is undefined on an empty vector.
    QVERIFY(!fenestra_propgrid_qt::gvQtBoxes.empty());
    QCOMPARE(fenestra_propgrid_qt::gvQtBoxes.back(), std::wstring(L"The table currently contains 0 entries."));
    dialog.reject();
    SetMessageBoxFunction(previous);
    SetUserLanguage(eLangGerman, false);
  }
};

// Its constructor runs during static initialization and adds a factory to QtTestClasses(). That
// vector is a function-local static, so it exists on first use whichever source file is
// initialized first.
static SRegisterQtTest<FenestraPropGridQtTest> gRegisterPropGrid;

#include "propgrid_qt_test.moc"
