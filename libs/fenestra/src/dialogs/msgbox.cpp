// CDlgMsgBox over the toolkit: Qt layouts size the box to its text.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fundel/messages.h"
#include "shell_dialogs/startup.h"
#include "startup/qt_text.h"

namespace {
// Shows a message box made from a template number and returns the end code of the button or key
// that closed it. DoModal builds the widgets once, runs the box and, when the check box is ticked,
// adds the message number to the caller's set. oDontAskAgain has to come before DoModal, because
// Build makes the check box only when there is a set. The icon follows the id, then the given
// icon, then a default for the template.
QIcon MsgBoxIcon(DWORD iconId, const QIcon& given, UINT templateId) {
  QStyle* style = QApplication::style();
  switch (iconId) {
    case 996: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case 997: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case 998: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case 999: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 0: break;
    default: return hGetIconRes(iconId);  // an id that does not load leaves the field empty
  }
  if (!given.isNull()) return given;
  return hGetIconRes(templateId == 305 || templateId == 307 || templateId == 308 ? 335 : 303);
}
}  // namespace

CDlgMsgBox::CDlgMsgBox(eLanguage language, UINT templateId, const std::wstring& title, const std::wstring& text,
                       const QIcon& icon)
    : QDialog(nullptr), CWnd(this), muTemplateID(templateId), msTitle(title), msText(text), mIcon(icon),
      meLanguage(language), mKeyMap(MsgBoxKeyMap(templateId, language)) {}

CDlgMsgBox::CDlgMsgBox(eLanguage language, UINT templateId, DWORD titleNumber, const std::wstring& text,
                       DWORD iconId)
    : QDialog(nullptr), CWnd(this), muTemplateID(templateId), muTitleNumber(titleNumber), msText(text),
      muIconID(iconId), meLanguage(language), mKeyMap(MsgBoxKeyMap(templateId, language)) {}

bool CDlgMsgBox::oDontAskAgain(DWORD messageNumber, std::set<DWORD>* remembered) {
  // The pointer is kept, so the set must live until DoModal has returned. Null turns the check box
  // and the remembering off.
  mpRemembered = remembered;
  muMessageNumber = messageNumber;
  return remembered && remembered->count(messageNumber) > 0;
}

void CDlgMsgBox::Build() {
  // Built on the first DoModal and not in the constructor, when mpRemembered is not yet known.
  if (mbBuilt) return;
  mbBuilt = true;
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // A title number goes first, then the given title; the standard title fills in for an empty one.
  if (muTitleNumber != 0)
    setWindowTitle(qsFromW(sGetErrorTextW(meLanguage, MsgId{muTitleNumber})));
  else
    setWindowTitle(qsFromW(msTitle.empty() ? std::wstring(pcGetMsgBoxTitle()) : msTitle));

  auto* icon = new QLabel(this);
  SetDlgCtrlID(icon, 1308);
  QIcon shown = MsgBoxIcon(muIconID, mIcon, muTemplateID);
  if (!shown.isNull()) icon->setPixmap(shown.pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);

  mpText = new QLabel(this);
  SetDlgCtrlID(mpText, 1305);
  // Otherwise Qt could take a message with "<b>" in it for rich text.
  mpText->setTextFormat(Qt::PlainText);
  mpText->setWordWrap(true);
  QFontMetrics metrics(mpText->font());
  QScreen* screen = QGuiApplication::primaryScreen();
  // Pixels across the whole virtual desktop less a margin: 1920 gives 1820, and without a screen
  // the limit is 924.
  const int limit = (screen ? screen->virtualGeometry().width() : 1024) - 100;
  // QLabel wraps between words only, so the text first goes through sWrapWideWords, which gets the
  // limit and a measure in the label's own font.
  mpText->setText(qsFromW(sWrapWideWords(msText, limit, [&metrics](const std::wstring& s) {
    return metrics.horizontalAdvance(qsFromW(s));
  })));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const int returnCode = iMsgBoxReturnCode(muTemplateID);
  for (const SMsgBoxButton& def : MsgBoxButtons(muTemplateID)) {
    auto* button = new QPushButton(qsFromW(meLanguage == eLangGerman ? def.pcGerman : def.pcEnglish), this);
    SetDlgCtrlID(button, def.iCtrlId);
    button->setAutoDefault(false);
    // Enter goes to the button whose end code is the template's return code.
    if (def.iEndCode == returnCode) button->setDefault(true);
    const int code = def.iEndCode;
    // Cancel takes the same way through reject as the frame's close button.
    if (code == IDCANCEL)
      connect(button, &QPushButton::clicked, this, [this] { reject(); });
    else
      connect(button, &QPushButton::clicked, this, [this, code] { done(code); });
    buttons->addWidget(button);
  }
  buttons->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(mpText, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  if (mpRemembered && oMsgBoxHasCheckBox(muTemplateID)) {
    mpCheck = new QCheckBox(
        meLanguage == eLangGerman ? QStringLiteral("Meldung nicht mehr anzeigen") : QStringLiteral("Don't show this message again"),
        this);
    SetDlgCtrlID(mpCheck, 1314);
    connect(mpCheck, &QCheckBox::toggled, this, [this](bool on) { OnDontAskAgain(on); });
    layout->addWidget(mpCheck);
  }
  layout->addLayout(buttons);
  // The box keeps to the size its layout asks for, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The focused button gets a key press before the box does, so the children are filtered for the
  // answer keys. This has to follow the making of all widgets.
  const auto children = findChildren<QWidget*>();
  for (QWidget* child : children) child->installEventFilter(this);
}

void CDlgMsgBox::OnDontAskAgain(bool ticked) {
  mbTicked = ticked;
  // A template without a Cancel button gives null here, and then there is nothing to switch.
  if (QWidget* cancel = GetDlgItem(IDCANCEL)) cancel->setEnabled(!ticked);
}

int CDlgMsgBox::DoModal() {
  SetThreadLang(meLanguage);
  CResHandle resources(gpcDllNameFenestra);
  Build();
  int code = exec();
  // The frame's close button can still end a ticked box with IDCANCEL, and that end is not
  // remembered.
  if (mpRemembered && mbTicked && code != IDCANCEL) mpRemembered->insert(muMessageNumber);
  return code;
}

void CDlgMsgBox::reject() {
  // A Yes/No box has no Cancel: its frame's close button does nothing.
  if (muTemplateID == 306) return;
  done(IDCANCEL);
}

// Empty before Build; afterwards the text as wrapped for the label, which can differ from msText.
QString CDlgMsgBox::sGetShownText() const { return mpText ? mpText->text() : QString(); }

bool CDlgMsgBox::oHandleKey(int key) {
  int code = iMsgBoxKeyEnd(muTemplateID, mKeyMap, key);
  // Zero means that the key ends nothing here, so the callers pass it on to Qt.
  if (code == 0) return false;
  done(code);
  return true;
}

bool CDlgMsgBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys with Alt or Ctrl are left to Qt. Shift is not tested, as Qt reports the same key code
    // for a letter with or without it.
    if (!(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) && oHandleKey(key->key())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CDlgMsgBox::keyPressEvent(QKeyEvent* event) {
  // The same test for keys that arrive at the box itself, which its own event filter does not see.
  if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) && oHandleKey(event->key())) return;
  QDialog::keyPressEvent(event);
}
