// The base of every wizard page: heading icon, title line, first text line
// and the Back, Next and Cancel buttons, all texts looked up by key.
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "description/language.h"
#include "pages/wizard_frame.h"
#include "text/text.h"

// Made on each call, never kept in a static: a QFont that outlived the
// application (which lives on the user-interface thread) would be destroyed
// among the process's exit handlers, after Qt's font caches are gone.
QFont gCFontTitle() {
  QFont title("Arial");
  title.setPixelSize(18);
  title.setBold(true);
  return title;
}

QFont gCFontTitle2() { return gCFontTitle(); }

QFont gCFontFixed() {
  QFont fixed("Courier");
  fixed.setStyleHint(QFont::Monospace);
  fixed.setPixelSize(10);
  return fixed;
}

QString sQt(const char* text) { return QString::fromLatin1(text ? text : ""); }

QString sQtValue(const std::string& text) {
  return oIsUtf8(text) ? QString::fromStdString(text) : QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string sValueText(const QString& text) { return text.toStdString(); }

namespace {
// Labels drawn on the page's own background.
QLabel* pTransparentLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAutoFillBackground(false);
  label->setWordWrap(true);
  return label;
}
}  // namespace

CDlgBase::CDlgBase(const std::string& nextKey) : mcNextKey(nextKey.empty() ? "DlgButtonNext" : nextKey) {
  mpHeadingIcon = new QLabel(this);
  mpHeadingIcon->setFixedSize(24, 24);
  mpTitle = pTransparentLabel(this);
  mpTitle->setFont(gCFontTitle());
  mpText1 = pTransparentLabel(this);
  mpBody = new QWidget(this);
  mpBack = new QPushButton(this);
  mpNext = new QPushButton(this);
  mpCancel = new QPushButton(this);
  mpNext->setDefault(true);

  auto* heading = new QHBoxLayout;
  heading->addWidget(mpTitle, 1);
  heading->addWidget(mpHeadingIcon);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(mpBack);
  buttons->addWidget(mpNext);
  buttons->addSpacing(12);
  buttons->addWidget(mpCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(heading);
  layout->addWidget(mpText1);
  layout->addWidget(mpBody, 1);
  layout->addLayout(buttons);

  connect(mpNext, &QPushButton::clicked, this, [this] { OnNext(); });
  connect(mpBack, &QPushButton::clicked, this, [this] { LeavePage("Prev"); });
  connect(mpCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CDlgBase::ShowPage(const SPageRef& record) {
  SetCurrentPage(record);
  if (miIcon != 0) {
    mpHeadingIcon->setPixmap(gGetSetupIcon(miIcon).pixmap(24, 24));
    mpHeadingIcon->show();
  } else {
    mpHeadingIcon->hide();
  }
  SetBaseTexts();
  if (goDisablePrev) {
    mpBack->setEnabled(false);
    goDisablePrev = false;
  }
  InitPage();
}

void CDlgBase::SetBaseTexts() {
  setWindowTitle(sQt(pcGetText("DlgTitelMain")));
  mpTitle->setText(sQt(pcGetPageText("Title")));
  mpText1->setText(sQt(pcGetPageText("Text1")));
  mpCancel->setText(sQt(pcGetText("DlgButtonCancel")));
  mpBack->setText(sQt(pcGetText("DlgButtonPrev")));
  mpNext->setText(sQt(pcGetText(mcNextKey)));
}

void CDlgBase::MakeCloseTheDefault() {
  mpNext->setDefault(false);
  mpCancel->setDefault(true);
}

namespace {
bool oIsUsable(const QPushButton* button) { return button && !button->isHidden() && button->isEnabled(); }
}  // namespace

QPushButton* CDlgBase::pReturnButton() const {
  if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
      oIsUsable(focused) && isAncestorOf(focused))
    return focused;
  for (QPushButton* button : {mpNext, mpCancel, mpBack})
    if (button->isDefault() && oIsUsable(button)) return button;
  return nullptr;
}

void CDlgBase::FocusTheDefaultButton() {
  // A field that the page gave the focus keeps it.
  if (QWidget* focused = focusWidget(); focused && !qobject_cast<QPushButton*>(focused)) return;
  for (QPushButton* button : {mpNext, mpCancel})
    if (button->isDefault() && oIsUsable(button)) return button->setFocus();
}

void CDlgBase::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // A page is no dialog, so Qt gives its default button no key of its own.
    if (QPushButton* button = pReturnButton()) button->click();
    return;
  }
  if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
  if (mpCancel->isEnabled()) OnCancel();
}

void CDlgBase::LeavePage(const std::string& button) {
  const QRect area = geometry();
  LeavePageFlow(button, {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
  if (auto* frame = dynamic_cast<setup::CMainFrame*>(pGetWizardHost())) frame->DropPage(this);
}
