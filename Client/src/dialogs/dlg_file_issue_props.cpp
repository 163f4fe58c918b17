// The issue-property change dialogs.
#include "quillon/dialogs/dlg_file_issue_props.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/call_context.h"
#include "quillon/server/export_calls.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free_value.h"

namespace {

// Offers dialogs that change one issue property for a set of files: issue number, in-work number,
// date, type and QA state. The two number dialogs share one base class and differ only in their
// ids, texts and entry rules. The type and QA dialogs read the files' present values from the
// server to preselect an entry. Results are stored in members when OK is accepted, for the caller
// to read after the dialog has closed.
QString qsWord(const std::wstring& word) { return QString::fromStdWString(word); }

}  // namespace

// Returns an empty vector both when the call fails and when there are no values, so callers cannot
// tell the two apart. The temporary id array lives until the whole condition has been evaluated,
// which covers the call that uses its list.
std::vector<std::wstring> vGetAttrValues(bool documents, const wchar_t* attribute, const std::vector<std::int32_t>& ids) {
  std::vector<std::wstring> values;
  SStringList* found = nullptr;
  if (oRpcGetPropertyValues(rSession(), documents, attribute, CRpcIntArray(std::vector<int>(ids.begin(), ids.end())).pList(),
                            found) && found != nullptr)
    for (std::int32_t i = 0; i < found->miCount; ++i) values.push_back(rpcmain::sTextOf(found->pItems()[i]));
  RpcFreeValue(found);
  return values;
}

// Common to both number dialogs. The entry is taken by value and moved in, so each dialog owns its
// rules and state.
CDlgFileNumberChange::CDlgFileNumberChange(UINT templateId, DWORD helpId, const wchar_t* caption, const wchar_t* prompt,
                                           SNumberEntry entry, int incrementId, int setId, int editId)
    : CDialogVX(templateId, helpId, 0, nullptr), mEntry(std::move(entry)) {
  setWindowTitle(QString::fromWCharArray(caption));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromWCharArray(prompt), this));
  mpIncrement = new QRadioButton(qsTemplateText(L"Hochz\u00e4hlen (1 addieren)", L"Increment (add 1)"), this);
  mpSetValue = new QRadioButton(qsTemplateText(L"Neuen Wert setzen:", L"Set new value:"), this);
  mpEdit = new QLineEdit(this);
  SetDlgCtrlID(mpIncrement, incrementId), SetDlgCtrlID(mpSetValue, setId), SetDlgCtrlID(mpEdit, editId);
  auto* group = new QButtonGroup(this);
  group->addButton(mpIncrement), group->addButton(mpSetValue);
  layout->addWidget(mpIncrement);
  layout->addWidget(mpSetValue);
  layout->addWidget(mpEdit);
  pAddOkCancelRow(this, layout);
  connect(mpIncrement, &QRadioButton::clicked, this, [this] { OnIncrement(); });
  connect(mpSetValue, &QRadioButton::clicked, this, [this] { OnSetValue(); });
  SetTemplateSize(180, 90);
}

// setChecked does not emit clicked, so OnSetValue is called directly to bring mEntry and the edit
// into line. It also enables the edit, which must happen before setFocus because a disabled widget
// cannot take the focus.
BOOL CDlgFileNumberChange::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpEdit->setMaxLength(mEntry.miMaxLength);
  mpSetValue->setChecked(true);
  OnSetValue();
  mpEdit->setFocus();
  return TRUE;
}

// Only disables the edit; text typed so far stays and is there again after switching back.
void CDlgFileNumberChange::OnIncrement() {
  mEntry.mbIncrement = true;
  mpIncrement->setChecked(true);
  mpEdit->setEnabled(false);
}

void CDlgFileNumberChange::OnSetValue() {
  mEntry.mbIncrement = false;
  mpSetValue->setChecked(true);
  mpEdit->setEnabled(true);
}

// The text is passed on in increment mode too, and mEntry decides what to make of it. If it does
// not accept, the dialog stays open.
void CDlgFileNumberChange::OnOK() {
  if (mEntry.oAccept(mpEdit->text().toStdWString())) CDialogVX::OnOK();
}

// The last three numbers are the control ids of the increment radio, the set-value radio and the
// edit, in that order.
CDlgFileINWORKChange::CDlgFileINWORKChange()
    : CDlgFileNumberChange(606, 176, L"Change INWORK", L"New INWORK:", InWorkEntry(), 1850, 1851, 1852) {}

CDlgFileISSNOChange::CDlgFileISSNOChange()
    : CDlgFileNumberChange(519, 175, L"Change ISSNO", L"New ISSNO:", IssueNumberEntry(), 1835, 1836, 1837) {}

CDlgFileISSDATEChange::CDlgFileISSDATEChange() : CDialogVX(518, 174, 0, nullptr) {
  setWindowTitle(QStringLiteral("Change ISSDATE"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qsTemplateText(L"Neues Datum:", L"New date:"), this));
  mpEdit = new QLineEdit(this);
  SetDlgCtrlID(mpEdit, 1563);
  layout->addWidget(mpEdit);
  pAddOkCancelRow(this, layout);
  SetTemplateSize(160, 60);
}

// Today's date is filled in and selected, so typing replaces it at once and OK alone takes it.
BOOL CDlgFileISSDATEChange::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpEdit->setText(QString::fromStdWString(sTodayDateText()));
  mpEdit->selectAll();
  mpEdit->setFocus();
  return TRUE;
}

// msDate is written only after the text was accepted; a refused text leaves both the dialog and
// the old value in place.
void CDlgFileISSDATEChange::OnOK() {
  const std::wstring text = mpEdit->text().toStdWString();
  if (!oAcceptIssueDate(text)) return;
  msDate = text;
  CDialogVX::OnOK();
}

CDlgFileISSTYPEChange::CDlgFileISSTYPEChange(bool documents, const std::vector<std::int32_t>& ids)
    : CDialogVX(520, 177, 0, nullptr), mbDocuments(documents), mvIds(ids) {
  setWindowTitle(QStringLiteral("Change ISSNO Type"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qsTemplateText(L"Neuer ISSNO-Typ:", L"New ISSNO Type:"), this));
  mpList = new QListWidget(this);
  SetDlgCtrlID(mpList, 1834);
  layout->addWidget(mpList, 1);
  pAddOkCancelRow(this, layout);
  SetTemplateSize(170, 150);
}

BOOL CDlgFileISSTYPEChange::OnInitDialog() {
  CDialogVX::OnInitDialog();
  for (const std::wstring& word : rvIssueTypeWords()) mpList->addItem(qsWord(word));
  mpList->setCurrentRow(-1);
  // Row -1 means no selection, and it stays that way if the files' present values lead to no
  // preselection.
  if (const auto preselected = PreselectIssueType(vGetAttrValues(mbDocuments, L"%ISSTYPE%", mvIds)))
    mpList->setCurrentRow(*preselected);
  return TRUE;
}

// The index is checked against the word list, so -1 for no choice, or a row beyond the end, gives
// an empty string.
std::wstring CDlgFileISSTYPEChange::sGetChosenWord() const {
  const auto& words = rvIssueTypeWords();
  return miChosen >= 0 && miChosen < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(miChosen)]
                                                                     : std::wstring();
}

// The current row can remain set after its item was deselected, for example with Ctrl+click, so
// the selection is asked first. OK closes the dialog even with nothing chosen.
void CDlgFileISSTYPEChange::OnOK() {
  miChosen = mpList->selectedItems().isEmpty() ? -1 : mpList->currentRow();
  CDialogVX::OnOK();
}

CDlgFileQAChange::CDlgFileQAChange(bool documents, const std::vector<std::int32_t>& ids)
    : CDialogVX(533, 178, 0, nullptr), mbDocuments(documents), mvIds(ids) {
  setWindowTitle(QStringLiteral("Change QA"));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(qsTemplateText(L"Neuer QA:", L"New QA:"), this);
  SetDlgCtrlID(prompt, 1473);
  layout->addWidget(prompt);
  const wchar_t* texts[3][2] = {{L"unverifiziert", L"unverified"}, {L"1. verifiziert", L"1st verified"},
                                {L"2. verifiziert", L"2nd verified"}};
  for (int level = 0; level < 3; ++level) {
    // The ids run with the level, 1474 to 1476. The loop index is also cast to eQALevel on a click
    // and compared with the chosen level in Show, so the order of the texts must follow that enum.
    mpLevels[level] = new QRadioButton(qsTemplateText(texts[level][0], texts[level][1]), this);
    SetDlgCtrlID(mpLevels[level], 1474 + level);
    // The choice keeps the radios exclusive; none is checked before one is chosen.
    mpLevels[level]->setAutoExclusive(false);
    layout->addWidget(mpLevels[level]);
    connect(mpLevels[level], &QRadioButton::clicked, this, [this, level] {
      mChoice.ChooseLevel(static_cast<eQALevel>(level));
      Show();
    });
  }
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  layout->addWidget(line);
  mpList = new QListWidget(this);
  SetDlgCtrlID(mpList, 1477);
  layout->addWidget(mpList, 1);
  mpOk = pAddOkCancelRow(this, layout);
  connect(mpList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    mChoice.ChooseType(mpList->row(item));
    Show();
  });
  SetTemplateSize(170, 170);
}

// The words go in before Show is called, because Show selects a row by index and needs the list
// filled.
BOOL CDlgFileQAChange::OnInitDialog() {
  CDialogVX::OnInitDialog();
  for (const std::wstring& word : rvQATypeWords()) mpList->addItem(qsWord(word));
  mChoice.Preselect(PreselectQA(vGetAttrValues(mbDocuments, L"%QA%", mvIds)));
  Show();
  return TRUE;
}

// Sets all controls from mChoice and is called after each change to it, so the widgets hold no
// state of their own. The blocker keeps the list's signals quiet during the update.
void CDlgFileQAChange::Show() {
  // With automatic exclusion off, a second click on a checked radio unchecks it; this loop puts
  // back whatever mChoice holds.
  for (int level = 0; level < 3; ++level)
    mpLevels[level]->setChecked(mChoice.Level() && *mChoice.Level() == level);
  const QSignalBlocker blocker(mpList);
  mpList->setEnabled(mChoice.oListEnabled());
  mpList->clearSelection();
  mpList->setCurrentRow(mChoice.Type() ? *mChoice.Type() : -1);
  if (!mChoice.Type()) mpList->clearSelection();
  mpOk->setEnabled(mChoice.oOkEnabled());
}

// Repeats the condition of the OK button. The results are copied out only here, so a cancelled
// dialog leaves miLevel and miType as they were.
void CDlgFileQAChange::OnOK() {
  if (!mChoice.oOkEnabled()) return;
  miLevel = mChoice.iResultLevel();
  miType = mChoice.iResultType();
  CDialogVX::OnOK();
}
