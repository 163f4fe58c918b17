// The language choice dialog.
#include "quillon/dialogs/dlg_file_lang_sel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "quillon/tools/client_resources.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

namespace {

// Lets the user pick one document language, optionally with a neutral entry. OnInitDialog builds a
// CLanguageChoice from the fetched languages and lists its rows in the same order, so a list row
// number is also a row number of the choice. OnOK relies on this to turn the selected row into id,
// name and code, which oGetLanguage then hands out.
constexpr UINT kLangSelTemplate = 523;
constexpr DWORD kLangSelHelp = 84;

}  // namespace

CDlgFileLangSel::CDlgFileLangSel(bool offerNeutral, CWnd* parent)
    : CDialogVX(kLangSelTemplate, kLangSelHelp, 0, parent), moOfferNeutral(offerNeutral) {
  setWindowTitle(qsTemplateText(L"Dokumentsprache \u00e4ndern", L"Change Document Language"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qsTemplateText(L"Sprachen:", L"Languages:"), this));
  mpList = new QListWidget(this);
  SetDlgCtrlID(mpList, 1299);
  mpList->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(mpList, 1);
  mpOk = pAddOkCancelRow(this, layout);
  mpOk->setEnabled(false);
  connect(mpList, &QListWidget::itemSelectionChanged, this,
          [this] { mpOk->setEnabled(!mpList->selectedItems().isEmpty()); });
  connect(mpList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // Goes straight to OnOK, so a double click on the preselected row is accepted although the
    // button is still disabled.
    if (item != nullptr && item->isSelected()) OnOK();
  });
  SetTemplateSize(160, 140);
}

BOOL CDlgFileLangSel::OnInitDialog() {
  CDialogVX::OnInitDialog();
  std::vector<SLanguageEntry> languages;
  // Drops anything a failed fetch may have left behind; the dialog opens all the same.
  if (!oFetchLanguages(languages)) languages.clear();
  mpChoice = std::make_unique<CLanguageChoice>(moOfferNeutral, std::move(languages), miLanguage);
  for (const SLanguageChoiceRow& row : mpChoice->rvRows())
    mpList->addItem(new QListWidgetItem(hGetClientIcon(kLanguageIcons[row.miImage]), QString::fromStdWString(row.msName)));
  // A negative index means that no row is to be preselected.
  if (mpChoice->iPreselected() >= 0) {
    mpList->setCurrentRow(mpChoice->iPreselected());
    // Selecting a row triggers itemSelectionChanged, which enables the button. It therefore has to
    // be disabled after this step, not before.
    mpList->item(mpChoice->iPreselected())->setSelected(true);
  }
  // The preselection alone is no choice yet.
  mpOk->setEnabled(false);
  return TRUE;
}

void CDlgFileLangSel::OnOK() {
  const QList<QListWidgetItem*> selected = mpList->selectedItems();
  // The id goes into a local first, so miLanguage keeps its former value unless oChoose succeeds.
  // The dialog closes in either case.
  std::int32_t id = 0;
  if (mpChoice && !selected.isEmpty() && mpChoice->oChoose(mpList->row(selected.front()), id, msLanguageName, msLanguageCode))
    miLanguage = id;
  CDialogVX::OnOK();
}

bool CDlgFileLangSel::oGetLanguage(std::int32_t* id) const {
  // An empty name, not a particular id, means that nothing was chosen; id is left alone then and
  // may be null otherwise too.
  if (msLanguageName.empty()) return false;
  if (id) *id = miLanguage;
  return true;
}

}  // namespace quillon
