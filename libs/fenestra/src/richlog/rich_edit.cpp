/*
 * A log view on top of QTextEdit that adds coloured messages, lines and pictures and can save and
 * load its contents. Text messages, separator lines and time stamps all end in one LogMessage
 * method, where a "fresh" flag and a start mark decide whether new text replaces the whole
 * document, replaces its tail or is appended. Init must come first, since it sets that state and
 * the language of the message texts. Scrolling after a message is put off to the event loop, so a
 * burst of messages costs one scroll.
 */
#include <QFile>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "fenestra/richlog.h"
#include "fundel/dates.h"
#include "fundel/date_formats.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "startup/qt_text.h"

namespace fenestra_rich_edit {

// A COLORREF holds red in its lowest byte, so the number 255 is pure red.
QColor qColor(unsigned long color) {
  return QColor(GetRValue(static_cast<COLORREF>(color)), GetGValue(static_cast<COLORREF>(color)),
                GetBValue(static_cast<COLORREF>(color)));
}

// Line breaks (CR LF, CR, LF) as the document's paragraph breaks.
QString qsLines(const std::wstring& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  // A CR LF pair counts as one break: "a\r\nb\rc" becomes "a\nb\nc".
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (c == L'\r') {
      if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      out.append(QChar(u'\n'));
    } else if (static_cast<unsigned long>(c) > 0xFFFF) {
      // Reached only where wchar_t is wider than 16 bits; the character then becomes a surrogate
      // pair. With 16-bit wchar_t the pairs are already in the text and pass through unit by unit.
      auto code = static_cast<char32_t>(c);
      out.append(QString::fromUcs4(&code, 1));
    } else {
      out.append(QChar(static_cast<char16_t>(c)));
    }
  }
  return out;
}

// An inch has 1440 twips and is taken as 96 pixels, so a tab at 1200 twips lies at 80 pixels.
constexpr double gdTwipsToPixels = 96.0 / 1440.0;

}  // namespace fenestra_rich_edit

CRichEditCtrlEx::CRichEditCtrlEx(QWidget* parent) : QTextEdit(parent) {
  // With undo on, the document would keep a record of each message for as long as the log lives.
  setUndoRedoEnabled(false);
  document()->setUndoRedoEnabled(false);
}

void CRichEditCtrlEx::Init(eLanguage language) {
  meLanguage = language;
  mbFresh = true;
  miStartMark = -1;
  setReadOnly(true);
}

void CRichEditCtrlEx::ApplyDefaultFormat(const std::vector<int>& tabsTwips) {
  using fenestra_rich_edit::gdTwipsToPixels;
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(8.0);
  font.setStyleHint(QFont::SansSerif);
  document()->setDefaultFont(font);
  QTextOption option = document()->defaultTextOption();
  QList<QTextOption::Tab> tabs;
  for (int twips : tabsTwips) tabs.append(QTextOption::Tab(twips * gdTwipsToPixels, QTextOption::LeftTab));
  option.setTabs(tabs);
  document()->setDefaultTextOption(option);
  document()->setIndentWidth(100 * gdTwipsToPixels);
  QTextCharFormat format;
  format.setForeground(Qt::black);
  format.setFontWeight(QFont::Normal);
  setCurrentCharFormat(format);
  // The margin is set on the blocks that exist now; blocks added later inherit it from the block
  // they follow.
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  QTextBlockFormat block;
  block.setLeftMargin(100 * gdTwipsToPixels);
  all.mergeBlockFormat(block);
}

void CRichEditCtrlEx::InitFormat() {
  QPalette look = palette();
  look.setColor(QPalette::Base, look.color(QPalette::Button));
  setPalette(look);
  ApplyDefaultFormat({400, 800, 1200, 1600});
}

void CRichEditCtrlEx::InitMessage() {
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  // The blank is only a placeholder: mbFresh, set below, makes the next LogMessage overwrite it.
  cursor.insertText(QStringLiteral(" "));
  miStartMark = -1;
  viewport()->update();
  mbFresh = true;
}

// The fresh flag wins over the start mark. With a mark set, each new message replaces what stands
// from the mark to the end, so one line can be updated repeatedly; without it, messages pile up.
void CRichEditCtrlEx::LogMessage(const std::wstring& text, unsigned long color, bool bold, const wchar_t* face) {
  QTextDocument* doc = document();
  QTextCursor cursor(doc);
  // The count includes the final paragraph separator, so one less is the last valid cursor
  // position.
  int end = doc->characterCount() - 1;
  if (mbFresh) {
    cursor.select(QTextCursor::Document);
  } else if (miStartMark >= 0) {
    // The document may have become shorter since the mark was set, so the mark is limited to its
    // end.
    cursor.setPosition(std::min(miStartMark, end));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(end);
  }
  QTextCharFormat format;
  format.setForeground(fenestra_rich_edit::qColor(color));
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontFamilies({face ? qsFromW(face) : doc->defaultFont().family()});
  QString body = fenestra_rich_edit::qsLines(text);
  // The closing break makes the next message start on its own line, and an empty text produces a
  // blank line.
  body.append(QChar(u'\n'));
  cursor.insertText(body, format);
  RequestScrollToEnd();
  mbFresh = false;
}

void CRichEditCtrlEx::LogMessage(UINT messageId, unsigned long color, bool bold) {
  LogMessage(sGetErrorTextW(meLanguage, MsgId{messageId}), color, bold, nullptr);
}

void CRichEditCtrlEx::LogLine(unsigned long color) { LogMessage(std::wstring(56, L'\u2015'), color, false); }

void CRichEditCtrlEx::LogLineDouble(unsigned long color) { LogMessage(std::wstring(112, L'='), color, false); }

void CRichEditCtrlEx::LogTime(unsigned long color) {
  std::wstring line = std::wstring(5, L'\u2015') + L"  " + sGetDateLocW(dGetNowUTC(), 3) + L"  " +
                      std::wstring(41, L'\u2015');
  LogMessage(line, color, false);
}

void CRichEditCtrlEx::LogBitmap(const QImage& bitmap) {
  // Settles the fresh state first, so that the picture is not wiped out together with the old
  // contents. A null picture leaves just this blank line.
  LogMessage(std::wstring(), 0, false);
  if (bitmap.isNull()) return;
  QTextDocument* doc = document();
  // The counter gives each picture its own resource name; a repeated name would replace an earlier
  // picture. Saving as RTF finds the picture again by this name.
  QString name = QStringLiteral("zeran-log-image:%1").arg(++miImageCount);
  doc->addResource(QTextDocument::ImageResource, QUrl(name), bitmap);
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(bitmap.width());
  format.setHeight(bitmap.height());
  cursor.insertImage(format);
  cursor.insertBlock();
  LogMessage(std::wstring(), 0, false);
}

// Unlike the log methods, this replaces everything and shows the beginning of the text.
void CRichEditCtrlEx::ShowMessage(const std::wstring& text) {
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(fenestra_rich_edit::qsLines(text));
  moveCursor(QTextCursor::Start);
  verticalScrollBar()->setValue(0);
  mbFresh = false;
}

void CRichEditCtrlEx::SetStartPos(bool set) { miStartMark = set ? document()->characterCount() - 1 : -1; }

// Counts each line break as two characters to match the CR LF of sGetWindowText: "ab" and "cd" on
// two lines give 5 + 1 = 6.
long CRichEditCtrlEx::lGetLength() const {
  return static_cast<long>(document()->characterCount() - 1) + static_cast<long>(document()->blockCount() - 1);
}

// Paints at once instead of queuing an update, so progress is visible while the caller keeps the
// event loop waiting.
void CRichEditCtrlEx::DisplayBand() { viewport()->repaint(); }

std::wstring CRichEditCtrlEx::sGetWindowText() const {
  std::wstring text;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) text += L"\r\n";
    text += sFromQ(block.text());
  }
  return text;
}

void CRichEditCtrlEx::RequestScrollToEnd() {
  // Caret and view follow once the messages of this turn of the event loop
  // are in: placing the caret lays the document out up to it.
  if (mbScrollPending) return;
  mbScrollPending = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before scrolling, so that a request made meanwhile is queued again and not lost.
        mbScrollPending = false;
        ScrollToEnd();
      },
      Qt::QueuedConnection);
}

void CRichEditCtrlEx::ScrollToEnd() {
  QTextCursor caret = textCursor();
  caret.movePosition(QTextCursor::End);
  setTextCursor(caret);
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool CRichEditCtrlEx::oSaveLOGFile(bool rtf, const wchar_t* file) {
  if (!file || oIsFileLocked(file)) return false;
  QByteArray data;
  if (rtf) {
    data = QByteArray::fromStdString(sDocumentToRtf(*document()));
  } else {
    std::wstring text = sGetWindowText();
    data.reserve(static_cast<qsizetype>(text.size()));
    // Plain text is saved with one byte per character, and anything above 0xFF becomes '?'. That
    // includes the dashes of LogLine and the placeholder Qt keeps in the text for a picture.
    for (wchar_t c : text) data.append(static_cast<unsigned long>(c) > 0xFF ? '?' : static_cast<char>(c));
  }
  QSaveFile out(qsFromW(file));
  // QSaveFile replaces the target only on commit, so an existing file survives a failed write.
  bool written = out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
  if (!written) out.cancelWriting();
  ScrollToEnd();
  return written;
}

bool CRichEditCtrlEx::oReadLOGFile(bool rtf, const wchar_t* file) {
  if (!file) return false;
  QFile in(qsFromW(file));
  if (!in.open(QIODevice::ReadOnly)) return false;
  QByteArray data = in.readAll();
  if (in.error() != QFileDevice::NoError) return false;
  if (rtf) {
    if (!oRtfToDocument(data.toStdString(), *document())) return false;
  } else {
    // An empty plain file counts as a failure and leaves the document as it was.
    if (data.isEmpty()) return false;
    std::wstring text;
    text.reserve(static_cast<std::size_t>(data.size()));
    // The step through unsigned char keeps bytes from 0x80 up as characters 0x80 to 0xFF; a signed
    // char would turn them into negative values.
    for (char byte : data) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(fenestra_rich_edit::qsLines(text));
  }
  ScrollToEnd();
  return true;
}

CRichLogCtrl::CRichLogCtrl(QWidget* parent) : CRichEditCtrlEx(parent) {}

void CRichLogCtrl::Initialize(eLanguage language) {
  Init(language);
  QPalette look = palette();
  look.setColor(QPalette::Base, QColor(248, 248, 248));
  setPalette(look);
  // The extra tab stop at 4500 twips lies at 300 pixels.
  ApplyDefaultFormat({400, 800, 1200, 1600, 4500});
  mbInitialised = true;
}
