/*
 * Runs the buttons, icons, tool tips and edit fields as live Qt widgets. Focus and scroll bar
 * tests need a window that is active or exposed, so they activate or show one and wait before
 * checking. The icon test changes the process-wide icon theme and sets it back at its end. A
 * static object at the end registers the class with the shared test runner.
 */
#include <QIcon>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/edits.h"
#include "qt/qt_test_runner.h"

class FenestraControlsQtTest : public QObject {
  Q_OBJECT
 private slots:
  void disablingTheFocusedButtonKeepsTheFocusInTheDialog() {
    CDialogVX dialog(312, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr);
    auto* focused = new CMFCButtonVX("a", &dialog);
    auto* other = new CButtonVX("b", &dialog);
    auto* edit = new QLineEdit(&dialog);
    dialog.Create(312, nullptr);
    // A widget gets keyboard focus only in the active window, and the change may arrive late,
    // hence the waiting check after setFocus.
    QApplication::setActiveWindow(&dialog);
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    focused->EnableWindow(FALSE);
    QVERIFY(!focused->isEnabled());
    QWidget* now = QApplication::focusWidget();
    // isAncestorOf is false for the widget itself, so the dialog has to be compared separately.
    // Which control gets the focus is left open, as long as it stays inside the dialog.
    QVERIFY(now == &dialog || (now && dialog.isAncestorOf(now)));
    QVERIFY(now != focused);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Disabling a button that has no focus must not move it away from the edit.
    other->EnableWindow(FALSE);
    QVERIFY(!other->isEnabled());
    QVERIFY(edit->hasFocus());
    dialog.reject();
  }

  void buttonKindsSetIconsAndTips() {
    CDialogVX dialog(312, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr);
    CToolTipCtrl tips;
    // The tool tip control is tied to the dialog before a button registers its tip there.
    QVERIFY(oInitToolTips(&dialog, tips));
    QPushButton button("x", &dialog);
    QVERIFY(oAddButtonITT(&button, eButDiagnostics, &tips, eLangEnglish));
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.toolTip(), QStringLiteral("Collect Diagnostic Data"));
    QPushButton plain("y", &dialog);
    // Codes 69 and 51 yield no icon here: the calls return false and leave the button without one,
    // as does a null button.
    QVERIFY(!oAddButtonITT(&plain, static_cast<eButCode>(69), &tips, eLangEnglish));
    QVERIFY(!oChangeButIcon(&plain, static_cast<eButCode>(51)));
    QVERIFY(plain.icon().isNull());
    QVERIFY(!oAddButtonITT(nullptr, eButNew, &tips, eLangEnglish));
    QVERIFY(!hGetIconRes(303).isNull());
    QVERIFY(!hGetIconRes16(335).isNull());
    // An unknown resource number gives a null icon, not the generic picture.
    QVERIFY(hGetIconRes(4242).isNull());
  }

  // New, Edit and Delete show a drawn image, not the blank generic one: with
  // no icon theme and with one that has "document-edit" only as a symbolic icon.
  void standardButtonsShowARealIconWithAndWithoutATheme() {
    // Theme name and search paths belong to the whole process, so they are saved here for the
    // tests that follow.
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    const QImage blank = QIcon(QStringLiteral(":/fenestra/icons/generic.svg")).pixmap(16, 16).toImage();
    for (const QString& name : {QStringLiteral("no-such-theme"), QStringLiteral("Adwaita")}) {
      // Built from the saved paths, so the extra directory is not added twice on the second round.
      QIcon::setThemeSearchPaths(paths + QStringList{QStringLiteral("/usr/share/icons")});
      QIcon::setThemeName(name);
      CDialogVX dialog(312, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr);
      CToolTipCtrl tips;
      QPushButton add("", &dialog), edit("", &dialog), remove("", &dialog);
      QVERIFY(oInitStandardButtonITT(&add, &edit, &remove, &dialog, eLangEnglish, &tips));
      for (QPushButton* button : {&add, &edit, &remove}) {
        QVERIFY2(!button->icon().isNull(), qPrintable(name));
        // A non-null icon proves little, since the generic one is non-null too; therefore the
        // drawn pixels are compared with it.
        QImage shown = button->icon().pixmap(16, 16).toImage();
        QVERIFY2(!shown.isNull() && shown != blank, qPrintable(name + " " + button->toolTip()));
      }
      QCOMPARE(edit.toolTip(), QStringLiteral("Edit"));
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
  }

  void colourChangeShowsAgainstTheReference() {
    CEditColorChg edit;
    edit.SetBkColor(RGB(255, 255, 255));
    edit.SetTextColor(RGB(0, 0, 0));
    edit.SetChgBkColor(RGB(255, 255, 200));
    edit.SetChgTextColor(RGB(200, 0, 0));
    edit.setText("abc");
    // Sets the text that later input is compared with. It equals the current text, so the normal
    // colours show at first.
    edit.SetInitialText(L"abc");
    QCOMPARE(edit.uGetShownBkColor(), RGB(255, 255, 255));
    QTest::keyClick(&edit, Qt::Key_D);
    QCOMPARE(edit.uGetShownBkColor(), RGB(255, 255, 200));
    QCOMPARE(edit.uGetShownTextColor(), RGB(200, 0, 0));
    // Back at "abc" the normal colours return: what counts is the difference from the reference,
    // not that a key was pressed.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.uGetShownBkColor(), RGB(255, 255, 255));
    QCOMPARE(edit.uGetShownTextColor(), RGB(0, 0, 0));
    // The read-only colour replaces the normal background while the state lasts, and the set
    // colour is still there afterwards.
    edit.SetReadOnly(TRUE);
    QCOMPARE(edit.uGetShownBkColor(), CEditColor::uGetReadOnlyColor());
    edit.SetReadOnly(FALSE);
    QCOMPARE(edit.uGetShownBkColor(), RGB(255, 255, 255));
  }

  void horizontalBarOnlyWhileALineIsTooWide() {
    CEditHScroll edit;
    edit.resize(200, 100);
    edit.show();
    // The text is measured against the visible width, so the edit needs its real size first.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.SetWindowTextW(L"short");
    QVERIFY(!edit.oIsScrollBarShown());
    // Only the second line, 200 letters in a field 200 pixels wide, is too long; one such line is
    // enough.
    edit.SetWindowTextW((std::wstring(L"short\n") + std::wstring(200, L'w')).c_str());
    QVERIFY(edit.oIsScrollBarShown());
    QCOMPARE(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    edit.SetWindowTextW(L"short again");
    QVERIFY(!edit.oIsScrollBarShown());
    // When the bar goes, the view must be back at the left edge, or the short text could stay
    // scrolled out of sight with no bar to reach it.
    QCOMPARE(edit.horizontalScrollBar()->value(), 0);
  }
};

// The constructor of this static object registers the class before main starts. The moc include
// below is needed because the Q_OBJECT class is defined in a source file.
static SRegisterQtTest<FenestraControlsQtTest> gRegisterControls;

#include "controls_qt_test.moc"
