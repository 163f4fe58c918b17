/*
 * Runs each kind of message box in German and English and checks captions, title, text and end
 * codes, then the "don't show again" tick and a question asked from a worker thread. Since DoModal
 * blocks, OnModal queues an action that inspects the box and answers it; what it captures is
 * compared afterwards. The table-driven test runs every row twice, once ended by a key and once by
 * a click on a control. The tick test shares one set of remembered ids between two boxes.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <set>
#include <thread>

#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "qt/modal_helper.h"
#include "qt/qt_test_runner.h"
#include "startup/qt_text.h"

namespace {
// Picks the box class by dialog id. Any id outside 302 to 307 gives the plain OK box, which is how
// the rows for 308 get theirs.
std::unique_ptr<CDlgMsgBox> MakeBox(UINT id, eLanguage language) {
  // The ampersand must come out unchanged in the shown text and not be taken as the mark of a
  // shortcut letter.
  const std::wstring text = L"Text & more";
  switch (id) {
    case 302: return std::make_unique<CDlgYesNoCancel>(language, 38114, text, 996);
    case 303: return std::make_unique<CDlgYesAllNoCancel>(language, 38114, text, 0);
    case 304: return std::make_unique<CDlgYesAllNoAllCancel>(language, 38114, text, 999);
    case 305: return std::make_unique<CDlgOKAllCancel>(language, 38114, text, 998);
    case 306: return std::make_unique<CDlgYesNo>(language, 38114, text, 0);
    case 307: return std::make_unique<CDlgOKCancel>(language, 38114, text, 997);
    default: return std::make_unique<CDlgOK>(language, 38114, text, 0);
  }
}

QStringList Captions(QWidget* box) {
  QStringList captions;
  // The buttons come in the order of the child list, so comparing the captions checks their
  // sequence as well as their wording.
  const auto buttons = box->findChildren<QPushButton*>();
  for (QPushButton* b : buttons) captions << b->text();
  return captions;
}
}  // namespace

class FenestraMsgBoxQtTest : public QObject {
  Q_OBJECT
 private slots:
  void everyBoxInBothLanguages_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("clicked");  // control id clicked in a second run; its end code follows
    QTest::addColumn<int>("clickCode");
    // The values must be streamed in the order and with the types of the columns above, hence the
    // cast of the language to int.
    auto row = [](const char* name, int box, eLanguage l, QStringList captions, int key, int code, int clicked,
                  int clickCode) {
      QTest::newRow(name) << box << static_cast<int>(l) << captions << key << code << clicked << clickCode;
    };
    // Read as: J ends the first box with 6 (Yes), and in a second box a click on control 1300 ends
    // it with 7 (No).
    row("302 de", 302, eLangGerman, {"&Ja", "&Nein", "Abbrechen"}, Qt::Key_J, 6, 1300, 7);
    row("302 en", 302, eLangEnglish, {"&Yes", "&No", "Cancel"}, Qt::Key_Escape, 2, 1303, 6);
    row("303 de", 303, eLangGerman, {"&Ja", "Ja, für &alle", "&Nein", "Abbrechen"}, Qt::Key_A, 10, 2, 2);
    row("303 en", 303, eLangEnglish, {"&Yes", "Yes for &all", "&No", "Cancel"}, Qt::Key_N, 7, 1304, 10);
    // Here the "for all" captions carry no shortcut letter, unlike those of box 303. Return gives
    // 6, the answer of the Yes button.
    row("304 de", 304, eLangGerman, {"&Ja", "Ja, für alle", "&Nein", "Nein, für alle", "Abbrechen"},
        Qt::Key_Return, 6, 1301, 12);
    row("304 en", 304, eLangEnglish, {"&Yes", "Yes for all", "&No", "No for all", "Cancel"}, Qt::Key_Y, 6, 1304,
        10);
    row("305 de", 305, eLangGerman, {"OK", "OK, für &alle", "Abbrechen"}, Qt::Key_Return, 1, 1302, 11);
    row("305 en", 305, eLangEnglish, {"OK", "OK for &all", "Cancel"}, Qt::Key_A, 11, 1, 1);
    // There is no Cancel button, so Escape counts as No and gives 7.
    row("306 de", 306, eLangGerman, {"&Ja", "&Nein"}, Qt::Key_Escape, 7, 1303, 6);
    row("306 en", 306, eLangEnglish, {"&Yes", "&No"}, Qt::Key_Y, 6, 1300, 7);
    row("307 de", 307, eLangGerman, {"OK", "Abbrechen"}, Qt::Key_Return, 1, 2, 2);
    row("307 en", 307, eLangEnglish, {"OK", "Cancel"}, Qt::Key_Escape, 2, 1, 1);
    row("308 de", 308, eLangGerman, {"OK"}, Qt::Key_Return, 1, 1, 1);
    // Escape ends even the box with a single OK button with 2, while Return or a click on OK gives
    // 1.
    row("308 en", 308, eLangEnglish, {"OK"}, Qt::Key_Escape, 2, 1, 1);
  }
  void everyBoxInBothLanguages() {
    QFETCH(int, box);
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    QFETCH(int, key);
    QFETCH(int, code);
    QFETCH(int, clicked);
    QFETCH(int, clickCode);
    const auto lang = static_cast<eLanguage>(language);

    auto byKey = MakeBox(static_cast<UINT>(box), lang);
    QStringList shown;
    QString title, text;
    // Capturing locals by reference works because DoModal doesn't return before the box has ended.
    // The texts are read before the key is sent, since that key ends the box.
    OnModal([&](QWidget* w) {
      shown = Captions(w);
      title = w->windowTitle();
      text = static_cast<CDlgMsgBox*>(w)->sGetShownText();
      // The key goes to the focused control, as a real keystroke would, and to the box itself if
      // nothing has the focus.
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, static_cast<Qt::Key>(key));
    });
    QCOMPARE(byKey->DoModal(), code);
    QCOMPARE(shown, captions);
    QCOMPARE(title, lang == eLangGerman ? QStringLiteral("Die Daten wurden verändert. Sollen sie gespeichert werden?")
                                        : QStringLiteral("The data has been changed. Should they be stored?"));
    QCOMPARE(text, QStringLiteral("Text & more"));

    // A fresh box, because the first has already been ended by the key.
    auto byClick = MakeBox(static_cast<UINT>(box), lang);
    OnModal([&](QWidget* w) {
      if (auto* b = qobject_cast<QPushButton*>(static_cast<CDlgMsgBox*>(w)->GetDlgItem(clicked))) b->click();
    });
    QCOMPARE(byClick->DoModal(), clickCode);
  }

  void wrongLanguageLetterAndFrameCloseDoNothing() {
    CDlgYesNo box(eLangEnglish, 0, L"Question", 0);
    OnModal([&](QWidget* w) {
      QTest::keyClick(w, Qt::Key_J);  // German Yes: nothing in an English box
      w->close();                     // the frame's close does nothing either
      // N arrives 50 ms later, when the box must still be open. The result 7 shows that N ended
      // it; had J been accepted, the result would have been 6.
      QTimer::singleShot(50, [w] { QTest::keyClick(w, Qt::Key_N); });
    });
    QCOMPARE(box.DoModal(), 7);
  }

  void tickedThenCancelStoresNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("stored");
    QTest::newRow("escape") << static_cast<int>(Qt::Key_Escape) << 2 << false;
    QTest::newRow("return") << static_cast<int>(Qt::Key_Return) << 1 << true;
  }
  void tickedThenCancelStoresNothing() {
    QFETCH(int, key);
    QFETCH(int, code);
    QFETCH(bool, stored);
    // The box gets a pointer to this set and adds to it when it ends, so the set has to outlive
    // the DoModal call.
    std::set<DWORD> remembered;
    CDlgOKCancel box(eLangEnglish, 0, L"Delete?", 0);
    // False, since 4711 isn't remembered yet and the question still has to be asked.
    QVERIFY(!box.oDontAskAgain(4711, &remembered));
    bool cancelDisabled = false;
    QString checkText;
    OnModal([&](QWidget* w) {
      auto* check = qobject_cast<QCheckBox*>(static_cast<CDlgMsgBox*>(w)->GetDlgItem(1314));
      QVERIFY(check);
      checkText = check->text();
      check->setChecked(true);
      // Ticking disables the Cancel button (id 2), yet Escape still ends the box with 2, and then
      // the id is not stored.
      cancelDisabled = !static_cast<CDlgMsgBox*>(w)->GetDlgItem(2)->isEnabled();
      QTest::keyClick(w, static_cast<Qt::Key>(key));
    });
    QCOMPARE(box.DoModal(), code);
    QVERIFY(cancelDisabled);
    QCOMPARE(checkText, QStringLiteral("Don't show this message again"));
    QCOMPARE(remembered.count(4711) == 1, stored);
    CDlgOKCancel again(eLangEnglish, 0, L"Delete?", 0);
    // A new box with the same set reports whether the earlier tick was kept: true after Return,
    // false after Escape.
    QCOMPARE(again.oDontAskAgain(4711, &remembered), stored);
  }

  void yesNoBoxArmsNothing() {
    std::set<DWORD> remembered;
    CDlgYesNo box(eLangGerman, 0, L"Frage", 0);
    // A Yes/No box ignores the request: it gets no check box (control 1314), and the set stays
    // empty after Yes.
    box.oDontAskAgain(5, &remembered);
    bool hasCheck = true;
    OnModal([&](QWidget* w) {
      hasCheck = static_cast<CDlgMsgBox*>(w)->GetDlgItem(1314) != nullptr;
      QTest::keyClick(w, Qt::Key_J);
    });
    QCOMPARE(box.DoModal(), 6);
    QVERIFY(!hasCheck);
    QVERIFY(remembered.empty());
  }

  void standardBoxOffTheUiThreadRunsOnIt() {
    // iErrorAsk takes no language, so the user language decides the captions, and the search for
    // "&No" below depends on English.
    SetUserLanguage(eLangEnglish, false);
    QStringList captions;
    OnModal([&](QWidget* w) {
      captions = Captions(w);
      QTest::keyClick(w, Qt::Key_Escape);  // ignored: a Yes/No box cannot be escaped
      // The delay gives a wrongly accepted Escape time to show; No is clicked only afterwards.
      QTimer::singleShot(20, [w] {
        for (QPushButton* b : w->findChildren<QPushButton*>())
          if (b->text() == QLatin1String("&No")) b->click();
      });
    });
    int answer = 0;
    // This thread has to keep handling events while the worker waits for its answer. Joining right
    // away would block the very thread that shows the box.
    std::thread worker([&] { answer = iErrorAsk(fenestra_msg::kReallyWantDeleteAllSelected); });
    while (answer == 0) QTest::qWait(10);
    worker.join();
    // Switched to German before the comparisons, as a failing one returns and would leave English
    // on for later tests.
    SetUserLanguage(eLangGerman, false);
    QCOMPARE(answer, 7);
    QCOMPARE(captions, (QStringList{"&Yes", "&No"}));
  }
};

static SRegisterQtTest<FenestraMsgBoxQtTest> gRegisterMsgBox;

#include "msgbox_qt_test.moc"
