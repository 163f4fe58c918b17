// The ready page.
#include <QLabel>
#include <QVBoxLayout>

#include "setup/language.h"
#include "setup/wizard_pages.h"

namespace {
QLabel* pBodyLabel(QWidget& body, QVBoxLayout& layout) {
  auto* label = new QLabel(&body);
  label->setWordWrap(true);
  layout.addWidget(label);
  return label;
}
}  // namespace

CDlgReadyToX::CDlgReadyToX(const std::string& nextKey) : CDlgBase(nextKey) {
  auto* layout = new QVBoxLayout(&rBody());
  mpText2 = pBodyLabel(rBody(), *layout);
  mpText3 = pBodyLabel(rBody(), *layout);
  layout->addStretch(1);
}

void CDlgReadyToX::InitPage() {
  mpText2->setText(sQt(pcGetPageText("Text2")));
  mpText3->setText(sQt(pcGetPageText("Text3")));
}
