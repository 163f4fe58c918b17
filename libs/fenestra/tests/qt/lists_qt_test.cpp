/*
 * Exercises the filter list in a window that is really shown: header editors, sorting, focus
 * changes, tooltips, cell painting and column widths. SListWindowQt sets up the list, which holds
 * the data, the view that displays it and a line edit as a rival for the focus. Tests send input
 * to the view or its header, then compare the list's state and the notifications recorded from its
 * owner callback. They wait for the window to be exposed first, since focus and painting depend on
 * it.
 */
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "fenestra/list_view.h"
#include "qt/qt_test_runner.h"

namespace {

// A window with a filter list view and a field outside it; the owner's notifications are recorded.
struct SListWindowQt {
  CFilterListCtrl list{250};  // outlives the window and its view
  QWidget window;
  // The view and the line edit are created with the window as parent, so the window deletes them
  // and these pointers own nothing.
  CSortListView* view = nullptr;
  QLineEdit* other = nullptr;
  std::vector<UINT> codes;
  std::vector<UINT> keys;

  SListWindowQt() {
    list.SetOwnerCallback([this](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      // Only the notification code is kept, in order of arrival, so tests can compare whole
      // sequences.
      if (message == WM_NOTIFY) codes.push_back(reinterpret_cast<const SFilterNotify*>(lParam)->code);
      if (message == WM_KEYDOWN) keys.push_back(static_cast<UINT>(wParam));
      return 0;
    });
    list.iAddColumn(L"Name", 120, eFilterEdit, eSortText);
    list.iAddColumn(L"Plain", 80, eFilterNone, eSortText);
    list.iAddColumn(L"Kind", 120, eFilterCombo, eSortText);
    for (int c = 0; c < 3; ++c) list.pCGetFilterHeader()->SetFilterText(c, L"*");
    list.pCGetFilterHeader()->SetComboValues(2, 0, {L"*", L"older"});
    // Added as "b" then "a", so an ascending sort by name visibly swaps the rows.
    list.AddItem({L"b", L"x", L"k1"});
    list.AddItem({L"a", L"y", L"k2"});
    auto* layout = new QHBoxLayout(&window);
    view = new CSortListView(list, &window);
    other = new QLineEdit(&window);
    layout->addWidget(view);
    layout->addWidget(other);
    window.resize(600, 300);
    window.show();
    // Qt gives keyboard focus only to widgets of the active window; without this the focus checks
    // would wait in vain.
    QApplication::setActiveWindow(&window);
  }
  CSortHeaderView* header() const { return view->pGetHeader(); }
  QPoint filterPoint(int column) const {
    // The filter field covers just part of the header section. Its centre is clicked because a
    // click on the title above it sorts instead.
    SListRect area = list.pCGetFilterHeader()->SGetFilterArea(column);
    return QPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  }
  QWidget* openEditor(int column) {
    QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, filterPoint(column));
    return header()->pGetEditor();
  }
};

}  // namespace

class FenestraListsQtTest : public QObject {
  Q_OBJECT
 private slots:
  void filterFieldOpensEditorTitleSorts() {
    SListWindowQt w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(w.header()->height() >= w.list.pCGetFilterHeader()->iGetHeaderHeight());
    QWidget* editor = w.openEditor(0);
    QVERIFY(editor != nullptr);
    // Opening the editor must not sort: 0xFFFFFFFF is the value while no sort column is set.
    QCOMPARE(w.list.uGetSortCol(), 0xFFFFFFFFu);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(w.header()->pGetEditor() == nullptr);
    // Three pixels from the top lies in the title part of column 0, above its filter field.
    QTest::mouseClick(w.header()->viewport(), Qt::LeftButton, {}, QPoint(20, 3));
    QCOMPARE(w.list.uGetSortCol(), 0u);
    QCOMPARE(w.list.GetItemText(0, 0), std::wstring(L"a"));
  }

  void editorKeysAndFocusLoss() {
    SListWindowQt w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    CFilterHeaderCtrl& header = *w.list.pCGetFilterHeader();
    QTRY_VERIFY(w.view->hasFocus());
    // Drops what was recorded while the window was set up and took the focus, so the sequence
    // below starts with the edit.
    w.codes.clear();
    QWidget* editor = w.openEditor(0);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(header.sGetFilterText(0), std::wstring(L"abc"));
    // The whole edit gives one TEXTCHANGING and one TEXTCHANGED, not one per typed character, and
    // the focus notice comes after the end of the edit.
    QCOMPARE(w.codes, (std::vector<UINT>{FLN_BEGINEDIT, FLN_TEXTCHANGING, FLN_TEXTCHANGED, FLN_ENDEDIT, FLN_SETFOCUS}));
    QTRY_VERIFY(w.view->hasFocus());

    // Esc keeps the text; Tab walks to the next filter field, skipping the plain column.
    editor = w.openEditor(0);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, "zz");
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(header.sGetFilterText(0), std::wstring(L"abc"));
    editor = w.openEditor(0);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(header.iGetCurrentColumn(), 2);
    // The editor has to be fetched again: Tab has left column 0's field, and column 2 uses a combo
    // box.
    auto* combo = qobject_cast<QComboBox*>(w.header()->pGetEditor());
    QVERIFY(combo);
    QTRY_VERIFY(combo->hasFocus());

    // Focus to another window field: the text is dropped, the phase ends, the list has the focus.
    w.codes.clear();
    combo->setEditText("typed");
    w.other->setFocus();
    QTRY_VERIFY(w.header()->pGetEditor() == nullptr);
    QCOMPARE(header.sGetFilterText(2), std::wstring(L"*"));
    // With ENDEDIT as the first code, no text change was announced before it, which confirms that
    // "typed" was dropped rather than stored.
    QCOMPARE(w.codes.front(), FLN_ENDEDIT);
    // The focus ends in the list view although the line edit had asked for it.
    QTRY_VERIFY(w.view->hasFocus());
  }

  void toolTipOfCutOffCell() {
    SListWindowQt w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.list.SetItemText(0, 0, std::wstring(100, L'x'));
    w.view->viewport()->update();
    QRect cell = w.view->visualRect(w.view->model()->index(0, 0));
    QHelpEvent help(QEvent::ToolTip, cell.center(), w.view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(w.view->viewport(), &help);
    // The tip is shortened to 80 characters: of the 100 in the cell, 77 are kept and three dots
    // follow.
    QTRY_COMPARE(QToolTip::text(), QString(77, QLatin1Char('x')) + "...");
    QToolTip::hideText();
    // A text that fits has no tip.
    QCOMPARE(w.list.sGetToolTip(1, 0), std::wstring());
  }

  void darkCellsHaveWhiteText() {
    SListWindowQt w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Broad letters, because the check needs at least one pure white pixel and antialiased edges
    // blend with the background.
    w.list.SetItemText(0, 1, L"WWWW");
    w.list.SetCellColor(0, 1, RGB(0, 0, 80));
    QImage image = w.view->viewport()->grab().toImage();
    QRect cell = w.view->visualRect(w.view->model()->index(0, 1));
    bool white = false, dark = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x) {
        // The grabbed image may have more pixels than the viewport on a scaled display. With a
        // factor of 2, x = 40 in the view reads image column 80.
        QColor c = image.pixelColor(x * image.width() / w.view->viewport()->width(),
                                    y * image.height() / w.view->viewport()->height());
        white = white || c == QColor(255, 255, 255);
        dark = dark || c == QColor(0, 0, 80);
      }
    QVERIFY(dark);
    QVERIFY(white);
  }

  void deleteGoesToTheParentAndAutoWidth() {
    SListWindowQt w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.view->setFocus();
    QTest::keyClick(w.view, Qt::Key_Delete);
    // The list doesn't act on Delete itself; the owner callback receives it as WM_KEYDOWN with
    // VK_DELETE.
    QCOMPARE(w.keys, std::vector<UINT>{VK_DELETE});

    w.list.SetItemText(1, 0, L"a\nwwwwwwwwwwwwwwwwwwww");
    // One line per row: the list leaves the double click to the header.
    QVERIFY(!w.list.oAutoSizeColumn(0));
    w.list.SetLinesPerRow(2);
    // With two lines per row the widest line decides: the 20 letters of the second line plus 6
    // pixels, not the "a" of the first.
    const int expected = w.view->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('w'))) + 6;
    // The last pixel of section 0, where a header takes a double click as one on the column's
    // divider.
    const int edge = w.header()->sectionSize(0) - 1;
    QTest::mouseDClick(w.header()->viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
    QCOMPARE(w.list.iGetColumnWidth(0), expected);
    // The list knows the new width at once, whereas the header section is given time to follow.
    QTRY_COMPARE(w.header()->sectionSize(0), expected);
    // Ctrl with the keypad plus sizes every column.
    w.list.SetItemText(0, 1, L"x\nwwwwwwwwwwwwwwwwwwwwwwwwwwwwww");
    QTest::keyClick(w.view, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(w.list.iGetColumnWidth(1), w.view->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('w'))) + 6);
  }
};

static SRegisterQtTest<FenestraListsQtTest> gRegisterLists;

#include "lists_qt_test.moc"
