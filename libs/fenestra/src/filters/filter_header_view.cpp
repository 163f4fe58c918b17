// The list's header widget: sort arrow, filter row, filter editors.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QTimer>

#include "fenestra/list_view.h"
#include "startup/qt_text.h"

namespace fenestra_header {

QRect qRect(const SListRect& r) { return QRect(r.left, r.top, r.iWidth(), r.iHeight()); }

Qt::Alignment eTitleAlign(int align) {
  return align == HDF_CENTER ? Qt::AlignHCenter : align == HDF_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
}

}  // namespace fenestra_header

CSortHeaderView::CSortHeaderView(CSortListCtrl& list, CSortListView* view)
    : QHeaderView(Qt::Horizontal, view), mrList(list), mpView(view) {
  setSectionsClickable(true);
  setSectionsMovable(list.uGetExtendedStyle() & LVS_EX_HEADERDRAGDROP);
  setHighlightSections(false);
  setMouseTracking(true);
  if (CFilterHeaderCtrl* header = pFilterHeader()) {
    header->Init(style() != nullptr);
    header->CalcFontHeight(fontMetrics().height());
    header->SetHost(this);
    header->SetItemRectFunction([this](int column) { return SItemRect(column); });
  }
}

CSortHeaderView::~CSortHeaderView() {
  if (CFilterHeaderCtrl* header = pFilterHeader()) {
    header->SetHost(nullptr);
    header->SetItemRectFunction(nullptr);
  }
}

CFilterHeaderCtrl* CSortHeaderView::pFilterHeader() const {
  return dynamic_cast<CFilterHeaderCtrl*>(mrList.pCGetHeader());
}

QWidget* CSortHeaderView::pGetEditor() const {
  if (mpEdit) return mpEdit;
  return mpCombo;
}

SListRect CSortHeaderView::SItemRect(int column) const {
  int left = sectionViewportPosition(column);
  return SListRect{left, 0, left + sectionSize(column), height()};
}

QSize CSortHeaderView::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  if (CFilterHeaderCtrl* header = pFilterHeader(); header && header->oFilterAllowed())
    size.setHeight(header->iGetHeaderHeight());
  return size;
}

void CSortHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  CFilterHeaderCtrl* header = pFilterHeader();
  if (!header || !header->oDrawSelf()) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  const bool sortColumn = header->iGetSortColumn() == logicalIndex;
  const QPoint cursor = mapFromGlobal(QCursor::pos());
  const bool under = rect.contains(cursor) && underMouse();
  const int state = iFilterItemState(under, false, QGuiApplication::mouseButtons() & Qt::LeftButton, sortColumn);
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.rect = rect;
  option.section = logicalIndex;
  option.text.clear();
  option.sortIndicator = QStyleOptionHeader::None;
  if (state == 2) option.state |= QStyle::State_MouseOver;
  if (state == 3) option.state |= QStyle::State_Sunken;
  painter->save();
  style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

  const eFilterType kind = header->eGetFilterType(logicalIndex);
  const QString title = qsFromW(mrList.sGetColumnText(logicalIndex));
  SListRect item{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  SFilterItemLayout layout = SLayoutFilterItem(item, kind != eFilterNone, state, sortColumn,
                                               mrList.iGetColumnFormat(logicalIndex),
                                               fontMetrics().horizontalAdvance(title));
  QRect titleRect = fenestra_header::qRect(layout.rcTitle);
  painter->setPen(palette().color(QPalette::ButtonText));
  if (!titleRect.isEmpty())
    painter->drawText(titleRect, static_cast<int>(fenestra_header::eTitleAlign(layout.iAlign) | Qt::AlignVCenter),
                      fontMetrics().elidedText(title, Qt::ElideRight, titleRect.width()));
  if (sortColumn) {
    QStyleOptionHeader arrow;
    arrow.initFrom(this);
    arrow.rect = fenestra_header::qRect(layout.rcArrow);
    arrow.sortIndicator = header->oGetAscending() ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
    style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
  }
  if (kind != eFilterNone) {
    const std::wstring text = header->sGetFilterText(logicalIndex);
    const COLORREF fill = uFilterFieldColor(text);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = fenestra_header::qRect(SFilterFieldFrame(layout.rcFilter));
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    frame.palette.setColor(QPalette::Base, QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, painter, this);
    if (fill != RGB(255, 255, 255))
      painter->fillRect(frame.rect.adjusted(1, 1, -1, -1), QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
    QRect textRect = fenestra_header::qRect(SFilterFieldText(layout.rcFilter, state == 3));
    painter->setPen(Qt::black);
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(qsFromW(text), Qt::ElideRight, textRect.width()));
  }
  painter->restore();
}

void CSortHeaderView::mousePressEvent(QMouseEvent* event) {
  CFilterHeaderCtrl* header = pFilterHeader();
  if (header && event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    if (header->oOnLButtonDown(at.x(), at.y())) {
      moPressOpenedEditor = true;
      event->accept();
      return;
    }
  }
  QHeaderView::mousePressEvent(event);
}

void CSortHeaderView::mouseReleaseEvent(QMouseEvent* event) {
  // The click that opened an editor neither sorts nor tracks.
  if (moPressOpenedEditor) {
    moPressOpenedEditor = false;
    event->accept();
    return;
  }
  QHeaderView::mouseReleaseEvent(event);
}

void CSortHeaderView::mouseDoubleClickEvent(QMouseEvent* event) {
  const int x = event->position().toPoint().x();
  const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
  int nearest = -1, distance = 10;
  for (int c = 0; c < count(); ++c) {
    int d = std::abs(sectionViewportPosition(c) + sectionSize(c) - x);
    if (d < distance) {
      distance = d;
      nearest = c;
    }
  }
  if (nearest >= 0 && distance <= grip && mrList.oAutoSizeColumn(nearest)) {
    event->accept();
    return;
  }
  QHeaderView::mouseDoubleClickEvent(event);
}

void CSortHeaderView::changeEvent(QEvent* event) {
  QHeaderView::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  if (CFilterHeaderCtrl* header = pFilterHeader()) header->CalcFontHeight(fontMetrics().height());
  updateGeometry();
}

void CSortHeaderView::OpenEditor(int column, CFilterHeaderCtrl::eEditor kind, const SListRect& rect) {
  CFilterHeaderCtrl* header = pFilterHeader();
  if (!header) return;
  const CFilterHeaderCtrl::CFilterInfo* record = header->pCGetFilter(column);
  const int limit = header->iGetEditorLimit(column);
  QWidget* editor;
  if (kind == CFilterHeaderCtrl::eEditor::Combo) {
    auto* combo = new QComboBox(viewport());
    const bool editable = record->eType == eFilterCombo;
    combo->setEditable(editable);
    for (const std::wstring& value : record->vValues) combo->addItem(qsFromW(value));
    combo->setCurrentIndex(header->iGetEditorSelection());
    if (editable) {
      combo->setEditText(qsFromW(header->rsGetEditorText()));
      if (limit != -1) combo->lineEdit()->setMaxLength(limit);
      combo->lineEdit()->installEventFilter(this);
      connect(combo, &QComboBox::editTextChanged, this,
              [header](const QString& text) { header->SetEditorText(sFromQ(text)); });
    } else {
      connect(combo, &QComboBox::currentTextChanged, this,
              [header](const QString& text) { header->SetEditorText(sFromQ(text)); });
    }
    connect(combo, &QComboBox::currentIndexChanged, this, [header](int index) { header->SetEditorSelection(index); });
    connect(combo, &QComboBox::activated, this, [this, header](int index) {
      header->OnComboPicked(index);
      // Committed once the combo's own handling of the pick is over.
      QPointer<QComboBox> picked = mpCombo;
      QTimer::singleShot(0, this, [picked, header] {
        if (picked && header->eGetEditor() == CFilterHeaderCtrl::eEditor::Combo) header->CommitPick();
      });
    });
    mpCombo = combo;
    editor = combo;
    editor->setGeometry(rect.left, rect.top, rect.iWidth(), rect.iHeight() - 200);
  } else {
    auto* edit = new QLineEdit(viewport());
    edit->setMaxLength(limit > 0 ? limit : 32767);
    edit->setText(qsFromW(header->rsGetEditorText()));
    edit->selectAll();
    connect(edit, &QLineEdit::textChanged, this, [header](const QString& text) { header->SetEditorText(sFromQ(text)); });
    mpEdit = edit;
    editor = edit;
    editor->setGeometry(fenestra_header::qRect(rect));
  }
  editor->setFont(font());
  editor->installEventFilter(this);
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
}

void CSortHeaderView::CloseEditor() {
  QWidget* editor = pGetEditor();
  mpEdit = nullptr;
  mpCombo = nullptr;
  if (!editor) return;
  editor->removeEventFilter(this);
  if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
    combo->lineEdit()->removeEventFilter(this);
  mpView->SetQuietFocus(true);
  editor->hide();
  mpView->SetQuietFocus(false);
  editor->deleteLater();
}

void CSortHeaderView::FocusEditor() {
  if (QWidget* editor = pGetEditor()) editor->setFocus(Qt::OtherFocusReason);
}

void CSortHeaderView::FocusList() {
  if (mpView->hasFocus()) {
    if (auto* filter = dynamic_cast<CFilterListCtrl*>(&mrList)) filter->OnSetFocus();
    return;
  }
  mpView->setFocus(Qt::OtherFocusReason);
}

void CSortHeaderView::Redraw() { viewport()->update(); }

bool CSortHeaderView::oEditorKey(QKeyEvent* key) {
  CFilterHeaderCtrl* header = pFilterHeader();
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      header->OnEditorKey(CFilterHeaderCtrl::eKey::Enter, false);
      return true;
    case Qt::Key_Escape:
      header->OnEditorKey(CFilterHeaderCtrl::eKey::Escape, false);
      return true;
    case Qt::Key_Tab:
      header->OnEditorKey(CFilterHeaderCtrl::eKey::Tab, key->modifiers() & Qt::ShiftModifier);
      return true;
    case Qt::Key_Backtab:
      header->OnEditorKey(CFilterHeaderCtrl::eKey::Tab, true);
      return true;
    case Qt::Key_F5:
      return true;
    default:
      return false;
  }
}

bool CSortHeaderView::eventFilter(QObject* watched, QEvent* event) {
  QWidget* editor = pGetEditor();
  CFilterHeaderCtrl* header = pFilterHeader();
  const bool ours = editor && header &&
                    (watched == editor || (mpCombo && mpCombo->lineEdit() && watched == mpCombo->lineEdit()));
  if (!ours) return QHeaderView::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) return oEditorKey(static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::FocusOut) {
    auto* focus = static_cast<QFocusEvent*>(event);
    QWidget* next = QApplication::focusWidget();
    const bool inside = next && (next == editor || editor->isAncestorOf(next));
    if (focus->reason() != Qt::PopupFocusReason && !inside) header->OnEditorKillFocus();
  }
  return QHeaderView::eventFilter(watched, event);
}
