/*
 * Checks the log control, its text and RTF files and the RTF reader by comparing window text,
 * character formats and bytes on disk. QTest calls init and cleanup around each slot, so every
 * slot works in a temporary directory of its own. The window text joins lines with CR LF, while
 * the document behind it counts them as blocks from 0; the checks use whichever view shows the
 * point. Failing reads and saves are followed by a check that the old content is still there.
 */
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fenestra/richlog.h"
#include "qt/qt_test_runner.h"

namespace {

// The formats of the text of a block, fragment by fragment.
QTextCharFormat FenestraFirstFormat(const QTextDocument& doc, int blockNumber) {
  // Gives the format of the block's first fragment alone, so a change of format later in the line
  // goes unnoticed.
  QTextBlock block = doc.findBlockByNumber(blockNumber);
  return block.begin().fragment().charFormat();
}

std::string sFenestraLogRead(const std::string& path) {
  // Binary mode keeps CR LF and bytes such as 0xE4 as they are on disk. A file that can't be
  // opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

class FenestraRichLogQtTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/fenestra-log-XXXXXX";
    QVERIFY(mkdtemp(pattern));
    msDir = pattern;
  }
  void cleanup() {
    // remove_all needs write and search rights on a directory to delete what is in it, so the
    // owner's rights are set first.
    std::filesystem::permissions(msDir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(msDir);
  }

  void freshReplacesThenAppends() {
    CRichLogCtrl log;
    log.Initialize(eLangEnglish);
    QVERIFY(log.oIsInit());
    QVERIFY(log.isReadOnly());
    log.InitMessage();
    // The initial message leaves a single space. The first logged line replaces it; later lines
    // are appended.
    QCOMPARE(log.sGetWindowText(), std::wstring(L" "));
    log.LogMessageINI(L"first");
    QCOMPARE(log.sGetWindowText(), std::wstring(L"first\r\n"));
    log.LogMessageWARNING(L"ends in a break\n");
    // The message's own \n becomes CR LF and the line end added by the log follows it, hence two
    // breaks in a row.
    QCOMPARE(log.sGetWindowText(), std::wstring(L"first\r\nends in a break\r\n\r\n"));
    // The length counts CR and LF as two characters: 7 for the first line and 19 for the second
    // give 26.
    QCOMPARE(log.lGetLength(), static_cast<long>(log.sGetWindowText().size()));
  }

  void markReplacesTheProgressLine() {
    CRichLogCtrl log;
    log.Initialize(eLangEnglish);
    log.LogMessageINI(L"before");
    // Sets the mark behind "before". Until it is lifted, each message replaces what follows the
    // mark, so "20 %" takes the place of "10 %".
    log.SetStartPos(true);
    QVERIFY(log.oIsStartPos());
    log.LogMessageINI(L"10 %");
    log.LogMessageINI(L"20 %");
    QCOMPARE(log.sGetWindowText(), std::wstring(L"before\r\n20 %\r\n"));
    // Lifting the mark keeps the last progress line, and the next message is appended again.
    log.SetStartPos(false);
    log.LogMessageINI(L"after");
    QCOMPARE(log.sGetWindowText(), std::wstring(L"before\r\n20 %\r\nafter\r\n"));
  }

  void levelsLinesAndColours() {
    CRichLogCtrl log;
    log.Initialize(eLangEnglish);
    // Each call fills one block, and the checks go by that order: 0 critical, 1 error, 2 major, 3
    // double line, 4 single line, 5 time.
    log.LogMessageCRITICAL(L"critical");
    log.LogMessageERROR(L"error");
    log.LogMessageMAJOR(L"major");
    log.LogLineDouble(0);
    log.LogLine(0);
    log.LogTime(0);
    QTextDocument& doc = *log.document();
    QCOMPARE(FenestraFirstFormat(doc, 0).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(FenestraFirstFormat(doc, 0).fontWeight(), static_cast<int>(QFont::Bold));
    // Error and major share the darker red in normal weight; critical alone is bright red and
    // bold.
    for (int block : {1, 2}) {
      QCOMPARE(FenestraFirstFormat(doc, block).foreground().color(), QColor(191, 0, 0));
      QCOMPARE(FenestraFirstFormat(doc, block).fontWeight(), static_cast<int>(QFont::Normal));
    }
    QCOMPARE(doc.findBlockByNumber(3).text(), QString(112, QLatin1Char('=')));
    QCOMPARE(doc.findBlockByNumber(4).text(), QString(56, QChar(0x2015)));
    QString time = doc.findBlockByNumber(5).text();
    QVERIFY(time.startsWith(QString(5, QChar(0x2015)) + "  "));
    QVERIFY(time.endsWith("  " + QString(41, QChar(0x2015))));
    // The fixed parts take 5 + 2 + 2 + 41 = 50 characters, so more than 58 in all means at least 9
    // for the time. Its text depends on the clock and is not compared.
    QVERIFY(time.size() > 5 + 2 + 2 + 41 + 8);
  }

  void textFilesAreLatin1WithCrLf() {
    CRichEditCtrlEx edit;
    edit.Init(eLangGerman);
    std::string file = msDir + "/in.txt";
    // The literal is split because "\x0Ab" would be read as one longer hex escape. The lone line
    // feed has to appear as CR LF in the window.
    std::ofstream(file, std::ios::binary) << "\xE4\x0A" "b";
    // Widening byte by byte works because this path is plain ASCII.
    QVERIFY(edit.oReadLOGFile(false, std::wstring(file.begin(), file.end()).c_str()));
    QCOMPARE(edit.sGetWindowText(), std::wstring(L"\u00E4\r\nb"));
    std::ofstream(msDir + "/empty.txt");
    std::wstring empty = std::filesystem::path(msDir + "/empty.txt").wstring();
    // An empty file counts as a failed read, just like a missing one.
    QVERIFY(!edit.oReadLOGFile(false, empty.c_str()));
    QVERIFY(!edit.oReadLOGFile(false, L"/nonexistent/zeran.txt"));
    QCOMPARE(edit.sGetWindowText(), std::wstring(L"\u00E4\r\nb"));  // untouched
    edit.LogMessage(L"\u00E4 \u20AC x", 0, false);  // still fresh: replaces the content
    std::wstring out = std::filesystem::path(msDir + "/out.txt").wstring();
    QVERIFY(edit.oSaveLOGFile(false, out.c_str()));
    // Latin-1 has the umlaut as the byte E4 but no euro sign, which is written as "?".
    QCOMPARE(sFenestraLogRead(msDir + "/out.txt"), std::string("\xE4 ? x\r\n"));
  }

  void rtfRoundTripAndFailures() {
    CRichLogCtrl log;
    log.Initialize(eLangEnglish);
    log.LogMessageCRITICAL(L"Kritisch {\\} \u00E4\u20AC\U0001F600");
    log.LogMessage(L"courier\tnext", RGB(0, 0, 255), false, L"Courier New");
    // Unequal sides, so that exchanged width and height would show in the size check.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    log.LogBitmap(image);
    std::wstring file = std::filesystem::path(msDir + "/log.rtf").wstring();
    QVERIFY(log.oSaveLOGFile(true, file.c_str()));
    CRichLogCtrl copy;
    copy.Initialize(eLangEnglish);
    QVERIFY(copy.oReadLOGFile(true, file.c_str()));
    QCOMPARE(copy.sGetWindowText(), log.sGetWindowText());
    QTextDocument& doc = *copy.document();
    QCOMPARE(FenestraFirstFormat(doc, 0).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(FenestraFirstFormat(doc, 0).fontWeight(), static_cast<int>(QFont::Bold));
    QCOMPARE(FenestraFirstFormat(doc, 1).foreground().color(), QColor(0, 0, 255));
    QCOMPARE(FenestraFirstFormat(doc, 1).fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    // Blocks 0 and 1 hold the two messages. The picture is expected in block 3, so block 2 lies
    // between them.
    QTextCharFormat picture = FenestraFirstFormat(doc, 3);
    QVERIFY(picture.isImageFormat());
    // The character format carries just the image's name; the pixels are fetched from the
    // document's resources by that name.
    QImage back = doc.resource(QTextDocument::ImageResource, QUrl(picture.toImageFormat().name())).value<QImage>();
    QCOMPARE(back.size(), QSize(3, 2));
    QCOMPARE(back.pixelColor(1, 1), QColor(Qt::green));

    // Failures are reported and leave the content.
    std::string bad = msDir + "/bad.rtf";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(bad) << "{\\rtf1 unbalanced {\\b text}";
    QVERIFY(!copy.oReadLOGFile(true, std::filesystem::path(bad).wstring().c_str()));
    std::ofstream(bad) << "plain text";
    QVERIFY(!copy.oReadLOGFile(true, std::filesystem::path(bad).wstring().c_str()));
    QVERIFY(!copy.oReadLOGFile(true, L"/nonexistent/zeran.rtf"));
    QCOMPARE(copy.sGetWindowText(), log.sGetWindowText());
    // A file another holder keeps locked is left as it is.
    std::string held = msDir + "/held.rtf";
    std::ofstream(held) << "before";
    int fd = open(held.c_str(), O_RDWR);
    // An flock lock belongs to the open file description, not to the process, so it also stands
    // against another open of the same file from within this test. Closing fd releases it.
    QVERIFY(fd >= 0 && flock(fd, LOCK_EX) == 0);
    QVERIFY(!log.oSaveLOGFile(true, std::filesystem::path(held).wstring().c_str()));
    QVERIFY(!log.oSaveLOGFile(false, std::filesystem::path(held).wstring().c_str()));
    close(fd);
    QCOMPARE(sFenestraLogRead(held), std::string("before"));
    std::filesystem::create_directory(msDir + "/ro");
    std::filesystem::permissions(msDir + "/ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root may write into a directory without write permission, so the two saves can't be expected
    // to fail there and are left out.
    bool rootUser = geteuid() == 0;
    if (!rootUser) {
      QVERIFY(!log.oSaveLOGFile(true, std::filesystem::path(msDir + "/ro/x.rtf").wstring().c_str()));
      QVERIFY(!log.oSaveLOGFile(false, std::filesystem::path(msDir + "/ro/x.txt").wstring().c_str()));
    }
    std::filesystem::permissions(msDir + "/ro", std::filesystem::perms::owner_all);
    QVERIFY(!std::filesystem::exists(msDir + "/ro/x.rtf"));
  }

  void rtfReaderSubset() {
    QTextDocument doc;
    QVERIFY(oRtfToDocument("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                           "{\\*\\unknown skipped}\\f0\\cf1 a\\'e4\\u8364?b\\par\\b c\\b0 d}",
                           doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("a\u00E4\u20ACb\ncd"));
    QCOMPARE(FenestraFirstFormat(doc, 0).foreground().color(), QColor(1, 2, 3));
    // 2000 groups opened and none closed, first without and then with the RTF header. Both are
    // refused, and the last check shows that the document keeps its earlier text.
    QVERIFY(!oRtfToDocument(std::string(2000, '{'), doc));
    QVERIFY(!oRtfToDocument("{\\rtf1 " + std::string(2000, '{'), doc));
    QVERIFY(!oRtfToDocument("", doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("a\u00E4\u20ACb\ncd"));
  }

 private:
  // Set by init without a trailing slash, so file names are added as "/name".
  std::string msDir;
};

static SRegisterQtTest<FenestraRichLogQtTest> gRegisterRichLog;

#include "richlog_qt_test.moc"
