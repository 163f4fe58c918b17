// CDialogVX: modal or modeless, window icon, kept size.
#include <QGuiApplication>
#include <QScreen>

#include "fenestra/dialogs.h"
#include "fundel/registry.h"

// Adds a window icon, modal and modeless running and a size kept in the registry to the embedded
// dialog. Create marks the dialog modeless, and OnOK and OnCancel then destroy it; otherwise they
// end the modal loop with their code. RestoreDlgSize reads the kept size, showEvent applies it,
// and OnDestroy writes the current one on both ways out. With an empty msSizeKey nothing is read
// or written.
CDialogVX::CDialogVX(UINT templateId, DWORD helpId, DWORD iconId, CWnd* parent)
    : CDialogEmbedded(templateId, helpId, parent), muIconID(iconId) {}

BOOL CDialogVX::OnInitDialog() {
  CDialogEmbedded::OnInitDialog();
  if (muIconID != 0xFFFFFFFFu) {
    QIcon icon = hGetIconRes(muIconID);
    if (!icon.isNull()) setWindowIcon(icon);
  }
  return TRUE;
}

BOOL CDialogVX::Create(UINT /*templateId*/, CWnd* parent) {
  moModeless = true;
  // setParent without flags would turn the dialog into a plain child widget, so its window flags
  // are passed along.
  if (parent && parent->GetWidget() && parentWidget() != parent->GetWidget())
    setParent(parent->GetWidget(), windowFlags());
  mpParent = parent;
  setModal(false);
  EnsureInitDialog();
  show();
  return TRUE;
}

int CDialogVX::DoModal() {
  int code = CDialogEmbedded::DoModal();
  OnDestroy();
  return code;
}

void CDialogVX::OnOK() {
  if (moModeless)
    DestroyWindow();
  else
    QDialog::done(IDOK);
}

void CDialogVX::OnCancel() {
  if (moModeless)
    DestroyWindow();
  else
    QDialog::done(IDCANCEL);
}

void CDialogVX::DestroyWindow() {
  OnDestroy();
  hide();
  // The window is gone: the parent forgets the dialog, which then goes too.
  if (mpParent) mpParent->SendMessage(WM_DIALOG_GONE, reinterpret_cast<WPARAM>(static_cast<CWnd*>(this)), 0);
  // Deferred, because this can run inside the click handler of one of the dialog's own buttons. A
  // modeless dialog must therefore live on the heap.
  deleteLater();
}

std::wstring CDialogVX::sGetFullRegKey() const { return sGetProfileKey(msSizeKey); }

void CDialogVX::RestoreDlgSize(const std::wstring& sizeKey) {
  msSizeKey = sizeKey;
  if (msSizeKey.empty()) return;
  std::wstring value;
  if (!oGetRegValue(HKEY_CURRENT_USER, sGetFullRegKey().c_str(), L"DlgSize", value)) return;
  QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->virtualGeometry() : QRect();
  DWORD w = 0, h = 0;
  if (!oParseDlgSize(value, screen.width(), screen.height(), w, h)) return;
  // The value is the frame's size: applied once the frame is known.
  mPendingFrameSize = QSize(static_cast<int>(w), static_cast<int>(h));
  // A visible dialog has its showEvent behind it, so the size is applied at once.
  if (isVisible()) ApplyPendingSize();
}

void CDialogVX::ApplyPendingSize() {
  if (!mPendingFrameSize.isValid()) return;
  // resize takes the size without the frame: a kept 800 x 600 with a frame of 16 x 39 gives 784 x
  // 561.
  QSize frame = frameGeometry().size() - geometry().size();
  resize(mPendingFrameSize - frame);
  // Cleared, so that a later show keeps the size the user has chosen since.
  mPendingFrameSize = QSize();
}

void CDialogVX::showEvent(QShowEvent* event) {
  CDialogEmbedded::showEvent(event);
  ApplyPendingSize();
}

void CDialogVX::OnDestroy() {
  if (msSizeKey.empty()) return;
  QSize size = frameGeometry().size();
  // The key is opened, not created: without it nothing is written.
  oSetRegValue(HKEY_CURRENT_USER, sGetFullRegKey().c_str(), L"DlgSize",
               sFormatDlgSize(static_cast<DWORD>(size.width()), static_cast<DWORD>(size.height())));
}

QRect CDialogVX::SGetWindowRect(const QWidget& control) const {
  // The control must be a descendant of the dialog, as mapTo demands.
  QPoint topLeft = control.mapTo(this, QPoint(0, 0));
  return QRect(topLeft, control.size());
}
