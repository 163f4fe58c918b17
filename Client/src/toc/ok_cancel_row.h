// The row of OK (default) and Cancel at the foot of the publishing dialogs;
// extra widgets go in front of the stretch.
#pragma once

#include <QHBoxLayout>
#include <QPushButton>

#include <initializer_list>

#include "fenestra/dialogs.h"
#include "toc/toc_text.h"

namespace quillon {

inline QHBoxLayout* pOkCancelRow(CDialogVX& dialog, std::initializer_list<QWidget*> before = {}) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : before) row->addWidget(widget);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  auto* cancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.OnOK(); });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.OnCancel(); });
  row->addStretch(), row->addWidget(ok), row->addWidget(cancel);
  return row;
}

}  // namespace quillon
