// The review form window: its fields over the form core, the download of
// the stored form and the save through the server.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_widgets.h"
#include "fenestra/dlg2xml.h"
#include "fenestra/edits.h"
#include "fenestra/messages.h"
#include "fundel/dates.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/attached_files.h"
#include "quillon/dialogs/dlg_iprf.h"
#include "quillon/server/review_calls.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"
#include "xml/error.h"

namespace quillon {

namespace {

// Shows an In-Process Review Form, merges in the stored form from the server and saves the edited
// result back. The widgets hold no state of their own: mForm is the model, ShowFields copies it to
// the controls and TakeFields copies the controls back, matched by control id. OnInitDialog
// presets the form, downloads the stored file and loads it into mForm. OnOK takes the fields,
// insists on a loaded form, validates, and closes only after the server has accepted the save.
constexpr UINT kTemplateForm = 539;
constexpr DWORD kHelpForm = 163;

// Ties a control id, which is also the field's key in mForm, to its text limit. Adding an entry to
// kEdits creates the edit and includes it in ShowFields and TakeFields, but it still needs a place
// in the constructor's layout.
struct SFormField {
  unsigned long muId;
  int miLimit;
};

// The edit fields with their text limits (0: read-only).
constexpr SFormField kEdits[] = {
    {iprf::kDmc, 0},          {iprf::kIssueNumber, 0}, {iprf::kModelIc, 48},    {iprf::kCage, 5},
    {iprf::kYear, 4},         {iprf::kSeqNum, 4},      {iprf::kFrom, 255},      {iprf::kTo, 255},
    {iprf::kDateYear, 0},     {iprf::kDateMonth, 0},   {iprf::kDateDay, 0},     {iprf::kRefModelIc, 0},
    {iprf::kRefCage, 0},      {iprf::kRefYear, 0},     {iprf::kRefSeqNum, 0},   {iprf::kTitle, 255},
};

// The font is built once, on the first call, and shared by all headings. As a local static it is
// not created before the first dialog is constructed.
QLabel* pSection(QWidget* parent, const wchar_t* german, const wchar_t* english) {
  static const QFont bold = [] {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    return font;
  }();
  auto* label = new QLabel(qsTemplateText(german, english), parent);
  label->setFont(bold);
  return label;
}

}  // namespace

CDlgIPRF::CDlgIPRF(const SIprfRecord& selected, const SIprfRecord& current, int mode, CWnd* parent)
    : CDialogVX(kTemplateForm, kHelpForm, kDocDialogIcon, parent), mrSelected(selected), mForm(selected, current, mode) {
  setWindowTitle(qsTemplateText(L"In-Process Review Form (IPRF)", L"In-Process Review Form (IPRF)"));
  auto* layout = new QVBoxLayout(this);
  // Collects the widgets by id so that the row helper below can place them. All edits and combo
  // boxes have to be entered before the first row is built.
  std::map<unsigned long, QWidget*> fields;
  for (const SFormField& field : kEdits) {
    auto* edit = new QLineEdit(this);
    SetDlgCtrlID(edit, static_cast<int>(field.muId));
    if (field.miLimit == 0)
      edit->setReadOnly(true);
    else
      edit->setMaxLength(field.miLimit);
    fields[field.muId] = edit;
  }
  // These combo boxes are also kept in mCombos, because filling, showing and reading them goes
  // through the form's choice lists rather than through text.
  for (const unsigned long id : {iprf::kType, iprf::kClass, iprf::kPriority}) {
    auto* combo = new QComboBox(this);
    SetDlgCtrlID(combo, static_cast<int>(id));
    mCombos[id] = combo;
    fields[id] = combo;
  }
  mpTypeText = new QLabel(this);
  SetDlgCtrlID(mpTypeText, static_cast<int>(iprf::kTypeText));
  // Not part of kEdits, as it is a multi-line edit without a limit. ShowFields and TakeFields
  // therefore handle it separately.
  auto* description = new CEditHScroll(this);
  SetDlgCtrlID(description, static_cast<int>(iprf::kDescription));

  // Puts a label in column 0 and the named widgets side by side in column 1. An id missing from
  // fields would yield a null widget, since operator[] inserts an empty entry.
  auto row = [&](QGridLayout* grid, int line, const wchar_t* german, const wchar_t* english,
                 std::initializer_list<unsigned long> ids) {
    grid->addWidget(new QLabel(qsTemplateText(german, english), this), line, 0);
    auto* box = new QHBoxLayout;
    for (const unsigned long id : ids) box->addWidget(fields[id]);
    grid->addLayout(box, line, 1);
  };
  layout->addWidget(pSection(this, L"Datenmodul", L"Data module details"));
  auto* module = new QGridLayout;
  row(module, 0, L"DMC", L"DMC", {iprf::kDmc});
  row(module, 1, L"Ausgabenummer", L"Issue number", {iprf::kIssueNumber});
  layout->addLayout(module);
  layout->addWidget(pSection(this, L"Angaben zum Kommentar", L"Details of the comment"));
  auto* comment = new QGridLayout;
  row(comment, 0, L"Waffensystem-Code *", L"Weapon system code *", {iprf::kModelIc});
  row(comment, 1, L"Hersteller-Code *", L"Manufacturer code *", {iprf::kCage});
  row(comment, 2, L"Jahr *", L"Year *", {iprf::kYear});
  row(comment, 3, L"Laufende Nummer *", L"Consec. number *", {iprf::kSeqNum});
  // Built by hand because two widgets share the cell: the combo box for a new response and the
  // plain text for an existing one. OnInitDialog shows one of them.
  comment->addWidget(new QLabel(qsTemplateText(L"Art des Kommentars", L"Type of the comment"), this), 4, 0);
  auto* type = new QHBoxLayout;
  type->addWidget(mCombos[iprf::kType]);
  type->addWidget(mpTypeText);
  comment->addLayout(type, 4, 1);
  row(comment, 5, L"Einstufung", L"Classification", {iprf::kClass});
  row(comment, 6, L"Priorit\u00e4t", L"Priority", {iprf::kPriority});
  row(comment, 7, L"Von: (meldende Abteilung) *", L"From: (reporting department) *", {iprf::kFrom});
  row(comment, 8, L"An: (verantwortliche Abteilung) *", L"To: (responsible department) *", {iprf::kTo});
  row(comment, 9, L"Erstellungsdatum", L"Date of creation", {iprf::kDateYear, iprf::kDateMonth, iprf::kDateDay});
  row(comment, 10, L"Bezogener Kommentar", L"Referenced comment",
      {iprf::kRefModelIc, iprf::kRefCage, iprf::kRefYear, iprf::kRefSeqNum});
  layout->addLayout(comment);
  layout->addWidget(pSection(this, L"Kurzbeschreibung", L"Brief description"));
  auto* brief = new QGridLayout;
  row(brief, 0, L"Titel des Kommentars", L"Title of the comment", {iprf::kTitle});
  brief->addWidget(new QLabel(qsTemplateText(L"Kurze Zusammenfassung des Mangels und empfohlene \u00c4nderungen",
                                             L"Brief summary of deficiency and recommended changes"),
                              this),
                   1, 0, 1, 2);
  brief->addWidget(description, 2, 0, 1, 2);
  layout->addLayout(brief, 1);
  pAddOkCancelRow(this, layout);
  resize(560, 640);
  setMinimumSize(560, 640);
  // Together with the minimum size this fixes the width at 560, so the window can grow in height
  // only; the description takes up the extra space.
  setMaximumWidth(560);
}

BOOL CDlgIPRF::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // The items are added in the order of mvTextIds. ShowFields and TakeFields use the same index
  // for mvValues, so the two lists of a choice have to stay parallel.
  for (const auto& [id, combo] : mCombos) {
    const SIprfChoice& choice = mForm.rGetChoice(id);
    for (const unsigned long textId : choice.mvTextIds) combo->addItem(qsToolText(textId));
    combo->setCurrentIndex(choice.mvTextIds.empty() ? -1 : 0);
  }
  mCombos[iprf::kType]->setVisible(mForm.oNewResponse());
  mpTypeText->setVisible(!mForm.oNewResponse());
  // Preset and the first ShowFields run before the download, so the dialog shows usable contents
  // even when the stored form can't be fetched.
  mForm.Preset(dGetNowUTC());
  ShowFields();
  msServerPath = sIprfServerPath(mrSelected.miValue4);
  std::wstring local;
  try {
    // If the fetch returns false or throws, the dialog still opens. OnOK then refuses as long as
    // mForm reports no loaded form.
    if (oFetchFile(rsAttachFolder(), L"IPR.xml", msServerPath, local)) {
      mForm.LoadFile(local);
      // For an existing response the loaded field holds a value that iReviewClass can classify. It
      // is read first and then overwritten with display text: kReviewFinal gives the final
      // wording, any other class the interim one.
      if (!mForm.oNewResponse())
        mForm.SetField(iprf::kTypeText, sToolText(iReviewClass(mForm.rsField(iprf::kTypeText)) == kReviewFinal ? quillon_msg::kFinalResponse
                                                                                                                : quillon_msg::kIntrimResponse));
      // A second pass is needed because LoadFile and SetField change mForm but not the controls.
      ShowFields();
    }
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
  }
  return TRUE;
}

void CDlgIPRF::ShowFields() {
  for (const SFormField& field : kEdits) SetControlText(GetDlgItem(static_cast<int>(field.muId)), mForm.rsField(field.muId));
  SetControlText(GetDlgItem(static_cast<int>(iprf::kDescription)), mForm.rsField(iprf::kDescription));
  mpTypeText->setText(QString::fromStdWString(mForm.rsField(iprf::kTypeText)));
  for (const auto& [id, combo] : mCombos) {
    const SIprfChoice& choice = mForm.rGetChoice(id);
    // Selects the entry whose value equals the form's current one. If none matches, the combo box
    // keeps its selection.
    for (std::size_t i = 0; i < choice.mvValues.size(); ++i)
      if (choice.mvValues[i] == mForm.rsChoiceValue(id)) combo->setCurrentIndex(static_cast<int>(i));
  }
}

// Counterpart of ShowFields. Read-only edits are written back as well, so their text has to be
// what mForm should hold.
void CDlgIPRF::TakeFields() {
  for (const SFormField& field : kEdits) mForm.SetField(field.muId, sGetControlText(GetDlgItem(static_cast<int>(field.muId))));
  mForm.SetField(iprf::kDescription, sGetControlText(GetDlgItem(static_cast<int>(iprf::kDescription))));
  for (const auto& [id, combo] : mCombos) {
    const SIprfChoice& choice = mForm.rGetChoice(id);
    const int index = combo->currentIndex();
    // An index of -1, as with an empty list, or one beyond the values is skipped, and mForm keeps
    // its previous choice.
    if (index >= 0 && static_cast<std::size_t>(index) < choice.mvValues.size())
      mForm.oChoose(id, choice.mvValues[static_cast<std::size_t>(index)]);
  }
}

void CDlgIPRF::OnOK() {
  // Has to come first, since uValidate and Save see mForm and not the controls.
  TakeFields();
  if (!mForm.oLoaded()) {
    // Without the stored form there is nothing to write: only Cancel ends the dialog.
    oErrorMsg(fundel_msg::kFileCannotRead, msServerPath);
    return;
  }
  // Zero means valid; any other result is itself the id of the message to show. The dialog stays
  // open for correction.
  if (const unsigned long refusal = mForm.uValidate(); refusal != 0) {
    oErrorMsg(MsgId{static_cast<DWORD>(refusal)});
    return;
  }
  try {
    // Save and the server call share one try block, so an error in either is reported and the
    // dialog stays open with the input kept. When the call returns false, nothing further is shown
    // here.
    const SIprfSave save = mForm.Save();
    if (!oRpcSaveIprf(rSession(), save.miKind, save.miNumber, save.miFormNumber, save.miFileId, save.msXml.c_str(),
                      save.mdTime))
      return;
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
    return;
  } catch (const CXmlError& error) {
    oErrorMsg(fundel_msg::kFreeText, error.rsGetText());
    return;
  }
  // Reached only after the server call has returned true, so an accepted dialog means that the
  // form was saved.
  CDialogVX::OnOK();
}

}  // namespace quillon
