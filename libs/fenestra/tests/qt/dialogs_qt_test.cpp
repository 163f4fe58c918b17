/*
 * Drives the dialogs and input boxes with synthetic keys and clicks, and checks their end codes,
 * stored sizes and popup handling. DoModal blocks until the box ends, so a test first queues its
 * input with OnModal and compares the captured results after DoModal returns. Modeless dialogs are
 * opened with Create and ended directly with reject. initTestCase sets the registry folder and the
 * application names before any test reads or writes a stored size.
 */
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "fenestra/dialogs.h"
#include "fenestra/input_dialogs.h"
#include "fenestra/menus.h"
#include "fenestra/message_ids.h"
#include "fundel/registry.h"
#include "qt/modal_helper.h"
#include "qt/qt_test_runner.h"
#include "temp_folder.h"

namespace {
// A parent window that forgets its modeless dialog when told.
struct SDialogOwner : CWnd {
  QWidget window;
  CWnd* pDialog = nullptr;
  int iGone = 0;
  SDialogOwner() : CWnd(&window) {
    SetOwnerCallback([this](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
      // wParam carries the dialog as a CWnd pointer. A notice from another dialog changes nothing,
      // and a repeated one for the same dialog isn't counted, because pDialog is already null by
      // then.
      if (message == WM_DIALOG_GONE && reinterpret_cast<CWnd*>(wParam) == pDialog) {
        pDialog = nullptr;
        ++iGone;
      }
      return 0;
    });
  }
};

class CSizedDialog : public CDialogVX {
 public:
  CSizedDialog() : CDialogVX(312, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr) { SetTemplateSize(100, 60); }
  BOOL OnInitDialog() override {
    CDialogVX::OnInitDialog();
    // The short name resolves below the organisation and application names set in initTestCase,
    // giving Software\ZeranTest\FenestraQt\SizeTest, the key that the round trip test opens.
    RestoreDlgSize(L"SizeTest");
    return TRUE;
  }
};
}  // namespace

class FenestraDialogsQtTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QCoreApplication::setOrganizationName("ZeranTest");
    QCoreApplication::setApplicationName("FenestraQt");
    qputenv("ZERAN_REGISTRY_DIR", mRegistry.Path().c_str());
  }

  void modelessClosedByCancelTellsItsParentAndGoes() {
    SDialogOwner owner;
    auto* dialog = new CDialogVX(312, 0xFFFFFFFFu, 0xFFFFFFFFu, &owner);
    owner.pDialog = dialog;
    // A QPointer turns null when its object is destroyed, so the deletion can be observed without
    // touching a dangling pointer.
    QPointer<QDialog> alive(dialog);
    dialog->Create(312, &owner);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->oIsModeless());
    dialog->reject();  // Cancel
    // Checked without running the event loop: the parent has to be told during reject itself. The
    // deletion may come later, hence the polling check at the end.
    QCOMPARE(owner.iGone, 1);
    QVERIFY(owner.pDialog == nullptr);
    QTRY_VERIFY(alive.isNull());
  }

  void modalStaysAndTellsNobody() {
    SDialogOwner owner;
    CDialogVX dialog(312, 0xFFFFFFFFu, 0xFFFFFFFFu, &owner);
    // Set although no notice is expected: a stray one would clear the pointer and raise iGone, and
    // both are checked below.
    owner.pDialog = &dialog;
    OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QCOMPARE(owner.iGone, 0);
    QVERIFY(owner.pDialog == &dialog);
  }

  void dlgSizeRoundTripOpensTheKeyWithoutCreatingIt() {
    const std::wstring key = L"Software\\ZeranTest\\FenestraQt\\SizeTest";
    {
      // The inner scope destroys the dialog before the key is looked up, so a save made as late as
      // the destructor would be noticed too.
      CSizedDialog dialog;
      OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
      dialog.DoModal();
    }
    QVERIFY(!oRegKeyExists(HKEY_CURRENT_USER, key.c_str()));

    // From here on the key exists, and closing the dialog is expected to write to it; in the run
    // above, without the key, closing had to leave the registry as it was.
    QVERIFY(oCreateRegKey(HKEY_CURRENT_USER, key.c_str()));
    QVERIFY(oSetRegValue(HKEY_CURRENT_USER, key.c_str(), L"DlgSize", std::wstring(L"320,240")));
    QSize opened;
    {
      CSizedDialog dialog;
      OnModal([&](QWidget* w) {
        opened = w->frameGeometry().size();
        // Growing the widget turns the restored 320 by 240 into 320 + 30 = 350 and 240 + 10 = 250,
        // the "350,250" expected in the registry after closing.
        w->resize(w->width() + 30, w->height() + 10);
        QTest::keyClick(w, Qt::Key_Escape);
      });
      dialog.DoModal();
    }
    QCOMPARE(opened, QSize(320, 240));
    std::wstring value;
    QVERIFY(oGetRegValue(HKEY_CURRENT_USER, key.c_str(), L"DlgSize", value));
    QCOMPARE(QString::fromStdWString(value), QStringLiteral("350,250"));
  }

  void clickClosesTheOpenPopupMenu() {
    CDialogVX dialog(312, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr);
    auto* button = new QPushButton("x", &dialog);
    dialog.Create(312, nullptr);
    QMenu menu;
    menu.addAction("one");
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY(CMFCPopupMenuEx::oIsMenu());
    // The press is sent straight to the button. Qt delivers real mouse input to the open popup
    // first, so the button would not be the receiver.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QVERIFY(!CMFCPopupMenuEx::oIsMenu());
    CMFCPopupMenuEx::DestroyMenu();  // nothing open: nothing happens
    dialog.reject();
  }

  void inputDialogOKRulesAndTrimmedTexts() {
    // Static, so that the lambda passed to SetTestFctn can write to it without capturing anything.
    static std::wstring tested;
    CDlgInput2 dialog(eLangEnglish, 0xFFFFFFFFu, fenestra_msg::kSearch38115, 39077, 39078, 0xFFFFFFFFu, 10, 100);
    dialog.SetData(L"", L"");
    dialog.SetTestFctn([](const CWnd*, const std::wstring& name, const std::wstring&) {
      // The brackets tell an empty name from a callback that never ran: three typed blanks are
      // trimmed to nothing and give "[]", while no call would leave the string empty.
      tested = L"[" + name + L"]";
      return true;
    });
    bool okAtStart = true, okAfterBlanks = false;
    QString title;
    OnModal([&](QWidget* w) {
      auto& d = static_cast<CDlgInput2&>(*w);
      title = w->windowTitle();
      okAtStart = d.GetDlgItem(IDOK)->isEnabled();
      auto* name = qobject_cast<QLineEdit*>(d.GetDlgItem(1311));
      QTest::keyClicks(name, "   ");
      // Blanks alone enable OK, since the trimming shows only in the text handed to the test
      // function.
      okAfterBlanks = d.GetDlgItem(IDOK)->isEnabled();
      static_cast<QPushButton*>(d.GetDlgItem(IDOK))->click();
    });
    QCOMPARE(dialog.DoModal(), IDOK);
    QCOMPARE(title, QStringLiteral("Search"));
    QVERIFY(!okAtStart);
    QVERIFY(okAfterBlanks);
    QCOMPARE(QString::fromStdWString(tested), QStringLiteral("[]"));

    CDlgInput line(eLangGerman, 0xFFFFFFFFu, fenestra_msg::kSearch38115, 38116, 0xFFFFFFFFu, 0);
    line.msText = L"vorher";
    line.SetUpperCase();
    bool lineOkAtStart = true;
    OnModal([&](QWidget* w) {
      auto& d = static_cast<CDlgInput&>(*w);
      // OK is disabled at first even though the field already holds "vorher", so a preset text
      // alone doesn't enable it.
      lineOkAtStart = d.GetDlgItem(IDOK)->isEnabled();
      // " neu " replaces the selected "vorher", loses its outer blanks and is turned to upper
      // case, which leaves "NEU" in msText.
      QTest::keyClicks(d.GetDlgItem(1309), " neu ");
      QTest::keyClick(d.GetDlgItem(1309), Qt::Key_Return);
    });
    QCOMPARE(line.DoModal(), IDOK);
    QVERIFY(!lineOkAtStart);
    // The field starts with its text selected: typing replaces it.
    QCOMPARE(QString::fromStdWString(line.msText), QStringLiteral("NEU"));
  }

 private:
  // A member rather than a local of initTestCase, because ZERAN_REGISTRY_DIR names this folder for
  // all the tests.
  CTempFolder mRegistry;
};

static SRegisterQtTest<FenestraDialogsQtTest> gRegisterDialogs;

#include "dialogs_qt_test.moc"
