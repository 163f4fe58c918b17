// The issue and worksheet dialogs of the DMRL import.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_dmrl_select.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/model/dmrl_list.h"
#include "quillon/model/issue_codes.h"
#include "quillon/server/project_calls.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free_value.h"

namespace quillon {

namespace {

// Two modal dialogs that ask for what a DMRL import still lacks: the S1000D issue for the selected
// entries and the worksheet of a file. Each one gets its options from a choice function
// (DmrlIssueChoice, DmrlSheetChoice), fills a combo box in the same order as that result, and
// keeps the answer in members. Positions in the combo therefore double as positions in the choice.
// Widgets are built in the constructors and filled in OnInitDialog; the caller reads the answer
// after DoModal returns IDOK.
constexpr UINT kTemplateSelVers = 594, kTemplateSelSheets = 595;
constexpr DWORD kHelpSelVers = 146, kHelpSelSheets = 147;
constexpr int kReadSettings = -1;

}  // namespace

CDlgDMRLSelS1000DVers::CDlgDMRLSelS1000DVers(CDMRLList& list, const std::vector<std::int32_t>& selected,
                                             std::uint32_t projectFlags, CWnd* parent)
    : CDialogVX(kTemplateSelVers, kHelpSelVers, 0, parent), muProjectFlags(projectFlags) {
  // Indexes that are negative or beyond the list are dropped, so mvSelected can be shorter than
  // selected. OnOK compares against mvSelected, not against the number the caller passed.
  for (const std::int32_t index : selected)
    if (index >= 0 && static_cast<std::size_t>(index) < list.rvGetEntries().size())
      mvSelected.push_back(list.rvGetEntries()[static_cast<std::size_t>(index)]);
  setWindowTitle(qsTemplateText(L"S1000D-Version ausw\u00e4hlen", L"Select S1000D Version"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  mpDtd = new QLineEdit(this);
  mpDtd->setReadOnly(true);
  SetDlgCtrlID(mpDtd, 1530);
  mpIssues = new QComboBox(this);
  SetDlgCtrlID(mpIssues, 1529);
  form->addRow(qsTemplateText(L"DTD/Schema:", L"DTD/Schema:"), mpDtd);
  form->addRow(qsTemplateText(L"S1000D-Version:", L"S1000D version:"), mpIssues);
  layout->addLayout(form);
  mpOk = pAddOkCancelRow(this, layout);
  // The activated signal fires on user action only, so the setCurrentIndex calls inside Choose and
  // OnInitDialog do not come back through this handler.
  connect(mpIssues, &QComboBox::activated, this, [this](int index) { Choose(index); });
  SetTemplateSize(220, 60);
}

BOOL CDlgDMRLSelS1000DVers::OnInitDialog() {
  CDialogVX::OnInitDialog();
  int flags = kReadSettings, dtdId = 0, responsible = 0;
  SIdKindTextList* dtds = nullptr;
  if (oRpcProjectSettings(rSession(), flags, dtdId, responsible, dtds)) {
    // A failed call or a null list leaves the DTD field empty, and the dialog opens all the same.
    // The first entry whose id matches the project's dtdId supplies the text.
    for (std::int32_t i = 0; dtds != nullptr && i < dtds->miCount; ++i)
      if (dtds->pItems()[i].miId == dtdId) {
        mpDtd->setText(QString::fromStdWString(rpcmain::sTextOf(dtds->pItems()[i].mpwText)));
        break;
      }
  }
  // Released only here because the loop above reads texts that belong to the list; setText has
  // made its own copy by now.
  RpcFreeValue(dtds);
  const SDmrlIssueChoice choice = DmrlIssueChoice(muProjectFlags, mvSelected);
  // Items go in with the order of mvCodes, each carrying its code as item data. A code without a
  // table entry still gets a row, with a blank text, so the positions stay aligned.
  for (const std::uint32_t code : choice.mvCodes) {
    const SIssueCode* issue = pGetIssueCode(code);
    mpIssues->addItem(QString::fromWCharArray(issue ? issue->pcVersionText : L""), code);
  }
  mpIssues->setEnabled(choice.mbEnabled);
  // Qt selects the first item by itself when an empty combo is filled. Resetting to -1 keeps the
  // box blank until a choice has really been made.
  mpIssues->setCurrentIndex(-1);
  // The position in mvCodes is the combo row: with three codes and the second one preselected, the
  // difference is 1 and Choose(1) runs. A code not in the list gives 3, which Choose rejects,
  // leaving OK disabled.
  if (choice.moChosen) Choose(static_cast<int>(std::find(choice.mvCodes.begin(), choice.mvCodes.end(),
                                                         *choice.moChosen) - choice.mvCodes.begin()));
  // Without a preselection OK waits for a choice, so the code is always defined.
  mpOk->setEnabled(moChosen);
  return TRUE;
}

// Shared by the user's pick and the preselection. An index outside the combo changes nothing; a
// valid one records the code and enables OK.
void CDlgDMRLSelS1000DVers::Choose(int index) {
  if (index < 0 || index >= mpIssues->count()) return;
  mpIssues->setCurrentIndex(index);
  muChosen = mpIssues->itemData(index).toUInt();
  moChosen = true;
  mpOk->setEnabled(true);
}

void CDlgDMRLSelS1000DVers::OnOK() {
  if (!moChosen) return;
  // The question appears only when some entries cannot be created: with 5 selected and 3 creatable
  // it is asked, with 5 of 5 it is skipped. Answering No keeps the dialog open for another issue.
  if (uCountCreatable({muProjectFlags, muChosen}, mvSelected) < mvSelected.size() &&
      iErrorAsk(quillon_msg::kSomeSelectedDataModulesCannot) == IDNO)
    return;
  CDialogVX::OnOK();
}

CDlgDMRLSelSheets::CDlgDMRLSelSheets(const std::wstring& fileName, const std::vector<SDMRLSheet*>& sheets,
                                     CWnd* parent)
    : CDialogVX(kTemplateSelSheets, kHelpSelSheets, 0, parent), msFileName(fileName), mChoice(DmrlSheetChoice(sheets)) {
  setWindowTitle(qsTemplateText(L"Arbeitsblatt ausw\u00e4hlen", L"Select Worksheet"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  mpFile = new QLineEdit(this);
  mpFile->setReadOnly(true);
  SetDlgCtrlID(mpFile, 1531);
  mpSheets = new QComboBox(this);
  SetDlgCtrlID(mpSheets, 1528);
  form->addRow(qsTemplateText(L"Dateiname:", L"Filename:"), mpFile);
  form->addRow(qsTemplateText(L"Arbeitsbl\u00e4tter:", L"Worksheets:"), mpSheets);
  layout->addLayout(form);
  pAddOkCancelRow(this, layout);
  // mvSheets turns the combo row into the sheet's own number, so miSheet holds a number and not a
  // row.
  connect(mpSheets, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < mChoice.mvSheets.size()) miSheet = mChoice.mvSheets[index];
  });
  SetTemplateSize(220, 60);
}

BOOL CDlgDMRLSelSheets::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpFile->setText(QString::fromStdWString(msFileName));
  for (std::size_t i = 0; i < mChoice.mvLabels.size(); ++i)
    mpSheets->addItem(QString::fromStdWString(mChoice.mvLabels[i]), mChoice.mvSheets[i]);
  // The first sheet is preselected and stored directly, since setCurrentIndex does not emit
  // activated. OK without touching the combo thus returns that sheet.
  if (!mChoice.mvSheets.empty()) {
    mpSheets->setCurrentIndex(0);
    miSheet = mChoice.mvSheets.front();
  }
  return TRUE;
}

// Translates the dialog's sheet number back into a position in sheets: for sheet numbers 4, 7 and
// 9, picking 7 sets chosen to 1. On Cancel the function returns false and chosen keeps the
// caller's value.
bool oChooseDmrlSheet(const std::wstring& fileName, const std::vector<SDMRLSheet*>& sheets, std::size_t& chosen,
                      CWnd* parent) {
  CDlgDMRLSelSheets dialog(fileName, sheets, parent);
  if (dialog.DoModal() != IDOK) return false;
  for (std::size_t i = 0; i < sheets.size(); ++i)
    if (sheets[i]->miSheet == dialog.uGetSheet()) chosen = i;
  return true;
}

}  // namespace quillon
