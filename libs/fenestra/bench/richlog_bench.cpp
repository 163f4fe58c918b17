// The log view against bare cursor inserts with the same formats into the
// document of a text edit of the same kind.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdlib>
#include <string>
#include <vector>

#include "fenestra/richlog.h"

namespace {

// The static initialiser creates the application on the first call, and later calls do nothing. It
// is never deleted, so it lasts until the process ends. The offscreen platform is set first and
// replaces any value from the environment.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "Fenestra_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  (void)app;
}

struct SLine {
  std::wstring sText;
  QColor color;
  bool bold;
};

// A log's mix: every tenth line an error, every fiftieth critical.
std::vector<SLine> vLines(int count) {
  std::vector<SLine> lines;
  for (int i = 0; i < count; ++i) {
    std::wstring text = L"Data module DMC-ZRN-A-00-00-00-00A-040A-D_" + std::to_wstring(i) + L" checked";
    if (i % 50 == 0) lines.push_back({text, QColor(255, 0, 0), true});
    else if (i % 10 == 0) lines.push_back({text, QColor(191, 0, 0), false});
    else lines.push_back({text, QColor(0, 61, 124), false});
  }
  return lines;
}

// The look of a line selects the call: bold means critical, and the dark red must equal the one
// vLines uses, or errors would be logged as ordinary lines.
void LogLines(CRichLogCtrl& log, const std::vector<SLine>& lines) {
  for (const SLine& line : lines) {
    if (line.bold) log.LogMessageCRITICAL(line.sText);
    else if (line.color == QColor(191, 0, 0)) log.LogMessageERROR(line.sText);
    else log.LogMessageINI(line.sText);
  }
}

// Sets colour, weight and family explicitly for each line, so nothing carries over from the line
// before. The trailing newline starts the next paragraph.
void BareLines(QTextEdit& edit, const std::vector<SLine>& lines) {
  QTextCursor cursor(edit.document());
  QString family = edit.document()->defaultFont().family();
  for (const SLine& line : lines) {
    QTextCharFormat format;
    format.setForeground(line.color);
    format.setFontWeight(line.bold ? QFont::Bold : QFont::Normal);
    format.setFontFamilies({family});
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromStdWString(line.sText) + QChar(u'\n'), format);
  }
}

void BM_RichLogLines(benchmark::State& state) {
  EnsureApplication();
  std::vector<SLine> lines = vLines(20000);
  for (auto _ : state) {
    // A new log per iteration keeps the document from growing across iterations; its construction
    // and initialisation are therefore timed too.
    CRichLogCtrl log;
    log.Initialize(eLangEnglish);
    LogLines(log, lines);
    // Work that the inserts have queued as events runs here, inside the measured time.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(log.document()->characterCount());
  }
}
BENCHMARK(BM_RichLogLines)->Unit(benchmark::kMillisecond);

void BM_BareCursorLines(benchmark::State& state) {
  EnsureApplication();
  std::vector<SLine> lines = vLines(20000);
  for (auto _ : state) {
    CRichLogCtrl edit;  // the same widget and default format, written past its interface
    edit.Initialize(eLangEnglish);
    BareLines(edit, lines);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(edit.document()->characterCount());
  }
}
BENCHMARK(BM_BareCursorLines)->Unit(benchmark::kMillisecond);

void BM_RichLogProgress(benchmark::State& state) {
  EnsureApplication();
  std::vector<SLine> before = vLines(200);
  for (auto _ : state) {
    CRichLogCtrl log;
    log.Initialize(eLangEnglish);
    LogLines(log, before);
    log.SetStartPos(true);
    // i / 10 shows each percentage from 0 to 99 ten times in a row.
    for (int i = 0; i < 1000; ++i) log.LogMessageINI(L"Progress " + std::to_wstring(i / 10) + L" %");
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(log.document()->characterCount());
  }
}
BENCHMARK(BM_RichLogProgress)->Unit(benchmark::kMillisecond);

void BM_BareCursorProgress(benchmark::State& state) {
  EnsureApplication();
  std::vector<SLine> before = vLines(200);
  for (auto _ : state) {
    CRichLogCtrl edit;
    edit.Initialize(eLangEnglish);
    BareLines(edit, before);
    QTextDocument* doc = edit.document();
    // characterCount includes the final paragraph separator, so the last valid cursor position is
    // one less: an empty document has count 1 and mark 0.
    int mark = doc->characterCount() - 1;
    QTextCursor cursor(doc);
    QTextCharFormat format;
    format.setForeground(QColor(0, 61, 124));
    format.setFontWeight(QFont::Normal);
    format.setFontFamilies({doc->defaultFont().family()});
    for (int i = 0; i < 1000; ++i) {
      // Selects everything from the mark to the end, and insertText replaces that selection. The
      // first pass selects nothing and just inserts; afterwards the 200 lines are followed by a
      // single progress line however often it is updated.
      cursor.setPosition(mark);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      cursor.insertText(QStringLiteral("Progress %1 %\n").arg(i / 10), format);
    }
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(doc->characterCount());
  }
}
BENCHMARK(BM_BareCursorProgress)->Unit(benchmark::kMillisecond);

}  // namespace
