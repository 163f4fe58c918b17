// The edit fields over the toolkit.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QScrollBar>
#include <QUrl>

#include "fenestra/edits.h"
#include "startup/qt_text.h"

namespace {
QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF RefOf(const QColor& c) {
  return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}
COLORREF SystemColor(QPalette::ColorRole role) {
  return RefOf(QApplication::palette().color(QPalette::Active, role));
}
}  // namespace

CEditColor::CEditColor(QWidget* parent)
    : QLineEdit(parent), muTextColor(SystemColor(QPalette::Text)), muBkColor(SystemColor(QPalette::Base)) {}

COLORREF CEditColor::uGetReadOnlyColor() {
  // Read once, at the first call, so later palette changes do not alter it; the application object
  // must exist by then.
  static const COLORREF face = SystemColor(QPalette::Button);
  return face;
}

void CEditColor::ApplyColors() {
  QPalette p = palette();
  // The read-only colour only covers muBkColor, which is kept and shown again when the field
  // becomes writable. Without a colour group, setColor changes the active, inactive and disabled
  // state alike.
  p.setColor(QPalette::Base, ColorOf(mbReadOnly ? uGetReadOnlyColor() : muBkColor));
  p.setColor(QPalette::Text, ColorOf(muTextColor));
  setPalette(p);
  update();
}

void CEditColor::SetBkColor(COLORREF color) {
  muBkColor = color;
  ApplyColors();
}

void CEditColor::SetTextColor(COLORREF color) {
  muTextColor = color;
  ApplyColors();
}

BOOL CEditColor::SetReadOnly(BOOL readOnly) {
  // Has to be set before ApplyColors, which picks the background by it.
  mbReadOnly = readOnly != FALSE;
  ApplyColors();
  setReadOnly(mbReadOnly);
  return TRUE;
}

COLORREF CEditColor::uGetShownBkColor() const { return RefOf(palette().color(QPalette::Base)); }
COLORREF CEditColor::uGetShownTextColor() const { return RefOf(palette().color(QPalette::Text)); }

CEditColorChg::CEditColorChg(QWidget* parent)
    : CEditColor(parent), muUnchangedText(muTextColor), muUnchangedBk(muBkColor),
      muChgTextColor(SystemColor(QPalette::Text)), muChgBkColor(SystemColor(QPalette::ToolTipBase)) {
  connect(this, &QLineEdit::textChanged, this, [this] { OnChange(); });
}

// Stores the text to compare with but does not put it into the field. The colours in force at this
// call become those of the unchanged state, so custom colours have to be set beforehand.
void CEditColorChg::SetInitialText(const wchar_t* text) {
  muUnchangedText = muTextColor;
  muUnchangedBk = muBkColor;
  msReference = text ? text : L"";
  mbTracking = true;
  OnChange();
}

BOOL CEditColorChg::OnChange() {
  // Texts set before the first SetInitialText leave the colours alone.
  if (!mbTracking) return FALSE;
  const bool changed = sFromQ(text()) != msReference;
  // SetTextColor and SetBkColor overwrite the current colours, which is why the unchanged pair is
  // kept separately. Typing the reference text again brings that pair back.
  SetTextColor(changed ? muChgTextColor : muUnchangedText);
  SetBkColor(changed ? muChgBkColor : muUnchangedBk);
  return FALSE;
}

// A line edit takes drops by default; they stay off until Init.
CEditDrop::CEditDrop(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(false); }

void CEditDrop::Init(eFileType type) {
  // The type is stored on each call, even when the field is already registered and Init() returns
  // at once.
  meFileType = type;
  Init();
}

void CEditDrop::Init() {
  if (mbRegistered) return;
  mbRegistered = true;
  setAcceptDrops(true);
}

namespace {
// The local paths of a file list; false when the data carries none.
bool oDroppedFiles(const QMimeData* data, std::vector<std::wstring>& files) {
  if (!data || !data->hasUrls()) return false;
  const QList<QUrl> urls = data->urls();
  for (const QUrl& url : urls) {
    // One remote address rejects the whole list. Paths gathered so far may remain in files, so
    // callers must heed the result.
    if (!url.isLocalFile()) return false;
    files.push_back(sFromQ(url.toLocalFile()));
  }
  return !files.empty();
}
}  // namespace

eDropAnswer CEditDrop::CheckDrop(const QMimeData* data) const {
  std::vector<std::wstring> files;
  bool haveFiles = oDroppedFiles(data, files);
  // A missing list becomes Defer at best, which the event handlers treat as a refusal because they
  // accept only Copy.
  return DropCheck(mbRegistered, meFileType, mcSeparator, mExtensions, haveFiles ? &files : nullptr);
}

// Data without a file list is refused, as an edit field does.
void CEditDrop::dragEnterEvent(QDragEnterEvent* event) {
  if (CheckDrop(event->mimeData()) == eDropAnswer::Copy) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void CEditDrop::dragMoveEvent(QDragMoveEvent* event) {
  if (CheckDrop(event->mimeData()) == eDropAnswer::Copy) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void CEditDrop::dropEvent(QDropEvent* event) {
  // Checked anew, since files may have appeared or vanished since the last move event.
  if (CheckDrop(event->mimeData()) != eDropAnswer::Copy) {
    event->ignore();
    return;
  }
  std::vector<std::wstring> files;
  // The result needs no test: Copy is only possible when this same reading has just succeeded.
  oDroppedFiles(event->mimeData(), files);
  setText(qsFromW(sJoinDroppedFiles(files, mcSeparator)));
  // Reporting a copy tells a source that also offered a move that its files are to stay.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

CEditHScroll::CEditHScroll(QWidget* parent) : QPlainTextEdit(parent) {
  // Without wrapping, a long line runs past the viewport, which is what CheckScrolling measures.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { CheckScrolling(sFromQ(toPlainText())); });
}

void CEditHScroll::SetWindowTextW(const wchar_t* text) {
  CheckScrolling(text ? text : L"");
  setPlainText(qsFromW(text));
}

void CEditHScroll::CheckScrolling(const std::wstring& text) {
  QFontMetrics metrics(font());
  const bool needed = oNeedsHScroll(text, viewport()->width(), [&metrics](const std::wstring& line) {
    return metrics.horizontalAdvance(qsFromW(line));
  });
  if (needed == mbScrollBarShown) return;
  // Set before the policy, because showing or hiding the bar can resize the viewport and lead back
  // here through resizeEvent; the nested call then finds nothing to change.
  mbScrollBarShown = needed;
  setHorizontalScrollBarPolicy(needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Otherwise the view could stay shifted to the right with no bar to move it back.
  if (!needed) horizontalScrollBar()->setValue(0);
}

void CEditHScroll::keyPressEvent(QKeyEvent* event) {
  // Control+A selects everything; with Shift or Alt added the key goes to the base class.
  if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier) &&
      !(event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
    selectAll();
    ensureCursorVisible();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CEditHScroll::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  // The same text may fit or overflow at the new width.
  CheckScrolling(sFromQ(toPlainText()));
}
