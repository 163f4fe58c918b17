/*
 * Builds a small help collection with the real generator and checks which page the viewer shows,
 * which popup text is found and which warnings appear. initTestCase writes the project and its
 * pages, runs the generator, then installs a recorder in place of the message box function. The
 * recorded texts and the help file name are shared by all tests, so they are cleared or put back
 * around each use; the first test relies on the list still being empty.
 */
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "fenestra/dialogs.h"
#include "fenestra/help.h"
#include "fenestra/messages.h"
#include "help/help_viewer.h"
#include "qt/qt_test_runner.h"
#include "temp_folder.h"

namespace {
std::vector<std::wstring> gHelpBoxes;
// Answers 1 (IDOK) at once, so a warning is recorded without a real box blocking the run.
int RecordHelpBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  gHelpBoxes.push_back(text);
  return 1;
}

// The keyword's id ties the context number 4711 to its page. No keyword has the id 815, which the
// test of a missing context relies on.
const char* kProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<QtHelpProject version="1.0">
  <namespace>test.zeran.help</namespace>
  <virtualFolder>doc</virtualFolder>
  <filterSection>
    <keywords>
      <keyword name="Names" id="4711" ref="topic4711.html"/>
    </keywords>
    <files>
      <file>index.html</file>
      <file>topic4711.html</file>
      <file>CntxtHelp.txt</file>
    </files>
  </filterSection>
</QtHelpProject>
)";
}  // namespace

class FenestraHelpQtTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    PutFile(mDir / "help.qhp", kProject);
    PutFile(mDir / "index.html", "<html><body><h1>Start</h1></body></html>");
    PutFile(mDir / "topic4711.html", "<html><body><h1>Names</h1><p>Topic 4711</p></body></html>");
    // Each ".topic" line carries a popup id, and the text after it belongs to that id.
    PutFile(mDir / "CntxtHelp.txt", ".topic 20448233\nThe name of the item.\n.topic 501\nKeeps the input.\n");
    QProcess generator;
    generator.start(ZERAN_QHELPGENERATOR, {QString::fromStdString(mDir / "help.qhp"), "-o",
                                           QString::fromStdString(mDir / "help.qch")});
    // The exit code means something only once the process has ended, so the wait, limited to 30
    // seconds, comes first.
    QVERIFY(generator.waitForFinished(30000));
    QCOMPARE(generator.exitCode(), 0);
    mpPrevious = SetMessageBoxFunction(RecordHelpBox);
    SetHelpFilename((mDir / "help.qch").c_str());
  }
  void cleanupTestCase() {
    HtmlHelpCloseAll();
    SetMessageBoxFunction(mpPrevious);
    SetHelpFilename(nullptr);
  }

  void f1OpensTheContextOfTheDialogsHelpId() {
    CDialogVX dialog(312, 4711, 0xFFFFFFFFu, nullptr);
    dialog.Create(312, nullptr);
    QTest::keyClick(&dialog, Qt::Key_F1);
    CHelpViewer* viewer = pGetHelpViewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->source().fileName(), QStringLiteral("topic4711.html"));
    QVERIFY(viewer->toPlainText().contains("Topic 4711"));
    QVERIFY(gHelpBoxes.empty());
    dialog.reject();
  }

  void missingContextWarnsThenShowsTheDefaultTopic() {
    gHelpBoxes.clear();
    // 815 has no page, so exactly one warning naming "#815" is recorded before the viewer falls
    // back to index.html.
    ShowHelp(815);
    QCOMPARE(gHelpBoxes.size(), std::size_t(1));
    QVERIFY(QString::fromStdWString(gHelpBoxes[0]).contains("#815"));
    QCOMPARE(pGetHelpViewer()->source().fileName(), QStringLiteral("index.html"));
    gHelpBoxes.clear();
    // 0xFFFFFFFF stands for no help context: unlike an unknown number, it gives no warning.
    ShowHelp(0xFFFFFFFFu);
    QVERIFY(gHelpBoxes.empty());
  }

  void popupsOfTheFileAndMissingFile() {
    CDialogVX dialog(312, 4711, 0xFFFFFFFFu, nullptr);
    auto* edit = new QLineEdit(&dialog);
    CWnd::SetDlgCtrlID(edit, 1001);
    HELPINFO info;
    info.iCtrlId = 1001;
    info.hItemHandle = edit;
    dialog.OnHelpInfo(&info);
    DWORD id = 0;
    std::wstring text;
    QVERIFY(oGetLastPopup(id, text));
    // The popup id joins the dialog id and the control id: 312 * 65536 + 1001 = 20448233.
    QCOMPARE(id, DWORD(20448233));
    QCOMPARE(QString::fromStdWString(text), QStringLiteral("The name of the item."));

    gHelpBoxes.clear();
    SetHelpFilename("");
    ShowHelp(4711);
    // The name is put back before the comparisons, because a failing one returns from the function
    // and would leave the changed name to later code.
    SetHelpFilename((mDir / "help.qch").c_str());
    QCOMPARE(gHelpBoxes.size(), std::size_t(1));
    QCOMPARE(QString::fromStdWString(gHelpBoxes[0]), QStringLiteral("Die Datei '%1' wurde nicht gefunden."));
  }

 private:
  CTempFolder mDir;
  PFN_MessageBoxExW mpPrevious = nullptr;
};

static SRegisterQtTest<FenestraHelpQtTest> gRegisterHelp;

#include "help_qt_test.moc"
