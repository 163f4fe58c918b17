#include "quillon/tools/dialog_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "fenestra/dialogs.h"
#include "quillon/base/tool_texts.h"

QPushButton* pAddOkCancelRow(CDialogVX* dialog, QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
  auto* cancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), dialog);
  ok->setDefault(true);
  CWnd::SetDlgCtrlID(ok, IDOK);
  CWnd::SetDlgCtrlID(cancel, IDCANCEL);
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->OnOK(); });
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->OnCancel(); });
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  return ok;
}
