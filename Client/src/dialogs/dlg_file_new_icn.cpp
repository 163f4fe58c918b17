// The new-graphic-with-ICN dialog.
#include "quillon/dialogs/dlg_file_new_icn.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "fenestra/messages.h"
#include "fundel/clipboard.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

namespace {

// Lets the user complete an ICN, shown as a read-only prefix, nine editable parts and a file
// extension. oSetFromFileName splits the template name into mParts and has to run before
// OnInitDialog, which copies mParts into the fields. OnOK collects the fields into a fresh
// SIcnParts and has it checked; an accepted ICN goes to the clipboard and its file name to
// msResult.
constexpr UINT kIcnTemplate = 527;
constexpr DWORD kIcnHelp = 142;
constexpr int kControls[10] = {1515, 1516, 1519, 1520, 1521, 1522, 1523, 1524, 1525, 1526};
// Parallel to kControls, kTips and mpEdits by index, so an entry must be added or moved in all of
// them. The limit also drives the layout: index 1 takes 14 characters and gets a minimum width of
// 16 + 9 * 14 = 142 and a stretch of 14.
constexpr int kLimits[10] = {3, 14, 4, 8, 1, 5, 5, 1, 2, 1};
constexpr DWORD kTips[10] = {0, 50639, 50642, 50644, 50641, 50640, 50638, 50645, 50646, 50643};

}  // namespace

CDlgFileNewICN::CDlgFileNewICN(const std::wstring& templateFileName, CWnd* parent)
    : CDialogVX(kIcnTemplate, kIcnHelp, 0, parent), msTemplate(templateFileName) {
  setWindowTitle(qsTemplateText(L"Neue Grafik mit ICN anlegen", L"Create new Graphic with ICN"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  for (std::size_t i = 0; i < mpEdits.size(); ++i) {
    if (i > 0) row->addWidget(new QLabel(QStringLiteral("-"), this));
    mpEdits[i] = new QLineEdit(this);
    SetDlgCtrlID(mpEdits[i], kControls[i]);
    mpEdits[i]->setMaxLength(kLimits[i]);
    mpEdits[i]->setMinimumWidth(16 + 9 * kLimits[i]);
    if (kTips[i] != 0) mpEdits[i]->setToolTip(qsToolText(kTips[i]));
    row->addWidget(mpEdits[i], kLimits[i]);
  }
  mpEdits[0]->setReadOnly(true);
  row->addWidget(new QLabel(QStringLiteral("."), this));
  mpExtension = new QComboBox(this);
  mpExtension->setEditable(true);
  SetDlgCtrlID(mpExtension, 1527);
  row->addWidget(mpExtension, 3);
  layout->addLayout(row);
  pAddOkCancelRow(this, layout);
  SetTemplateSize(420, 50);
}

bool CDlgFileNewICN::oSetFromFileName() { return oParseIcnFileName(msTemplate, mParts); }

BOOL CDlgFileNewICN::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpExtension->clear();
  for (const wchar_t* extension : {L"cgm", L"fax", L"gif", L"iso", L"jpg", L"pdf", L"png", L"tif"})
    mpExtension->addItem(QString::fromWCharArray(extension));
  // The combo box is editable, so an extension that is not in the list above still appears.
  mpExtension->setEditText(QString::fromStdWString(mParts.msExtension));
  mpEdits[0]->setText(QString::fromStdWString(mParts.msPrefix));
  // Edit 0 holds the prefix, so part i belongs to edit i + 1.
  for (std::size_t i = 0; i < 9; ++i) mpEdits[i + 1]->setText(QString::fromStdWString(mParts.mvParts[i]));
  return TRUE;
}

void CDlgFileNewICN::OnOK() {
  SIcnParts parts;
  parts.msPrefix = mpEdits[0]->text().toStdWString();
  for (std::size_t i = 0; i < 9; ++i) parts.mvParts[i] = mpEdits[i + 1]->text().toStdWString();
  parts.msExtension = mpExtension->currentText().toStdWString();
  // Zero means accepted. Refusals 37035 to 37044 get the ICN composed without its prefix as
  // message text, the others get no argument. Returning before the base OnOK keeps the dialog open
  // with the input intact.
  if (const DWORD refusal = uCheckIcnParts(parts); refusal != 0) {
    SIcnParts bare = parts;
    bare.msPrefix.clear();
    if (refusal >= 37035 && refusal <= 37044)
      oErrorMsg(MsgId{refusal}, sComposeIcn(bare));
    else
      oErrorMsg(MsgId{refusal});
    return;
  }
  oClipboardCopyTo(sComposeIcn(parts));
  msResult = sIcnFileName(parts);
  CDialogVX::OnOK();
}

}  // namespace quillon
