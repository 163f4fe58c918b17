// The input dialogs over the toolkit. Templates in dialog units.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "fenestra/input_dialogs.h"
#include "fundel/messages.h"
#include "shell_dialogs/startup.h"
#include "startup/qt_text.h"

namespace {
// Runs modal dialogs that ask for one to three texts. The constructors set the size, the buttons
// and the field pointers; a derived OnInitDialog then adds its fields, calls the base for title,
// tab order and focus, fills in the start texts and ends with UpdateOK(true). After that a text
// change calls UpdateOK(false). OnOK trims the fields, lets Collect copy them into the members and
// closes the dialog if oRunTest agrees.
constexpr DWORD kNoId = 0xFFFFFFFFu;
constexpr DWORD kLineLimit = 32767;  // a field's largest limit

// A null field or another kind of widget reads as empty.
std::wstring sFieldText(QWidget* field) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) return sFromQ(line->text());
  if (auto* multi = qobject_cast<QPlainTextEdit*>(field)) return sFromQ(multi->toPlainText());
  return std::wstring();
}

// The setters emit textChanged when the text changes, so the guards and UpdateOK run as they do
// for typing.
void SetFieldText(QWidget* field, const std::wstring& text) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) line->setText(qsFromW(text));
  if (auto* multi = qobject_cast<QPlainTextEdit*>(field)) multi->setPlainText(qsFromW(text));
}

// Keeps a multi-line field within its limit and in upper case when asked.
void GuardMultiLine(QPlainTextEdit* field, DWORD maxLength, bool upper) {
  // QPlainTextEdit has no length limit of its own, so the text is put right after the change: with
  // limit 5 and upper case, "abcdefg" becomes "ABCDE". The field is also the context object, so
  // the connection ends with it.
  QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, maxLength, upper] {
    QString text = field->toPlainText();
    QString wanted = upper ? text.toUpper() : text;
    // Cut after the change to upper case, which can lengthen a text ("ß" becomes "SS"). A limit of
    // 0 means none.
    if (maxLength != 0 && wanted.size() > static_cast<qsizetype>(maxLength)) wanted.truncate(maxLength);
    // setPlainText below emits textChanged again; the nested call finds the text in order and
    // stops here.
    if (wanted == text) return;
    QTextCursor cursor = field->textCursor();
    // setPlainText sends the cursor to the start, so its position is kept and then held within the
    // possibly shorter text.
    int pos = cursor.position();
    field->setPlainText(wanted);
    cursor = field->textCursor();
    cursor.setPosition(std::min(pos, static_cast<int>(wanted.size())));
    field->setTextCursor(cursor);
  });
}

void GuardLine(QLineEdit* field, DWORD maxLength, bool upper) {
  // QLineEdit would take 0 literally and accept no text, so 0 becomes the largest limit, as does a
  // value above it.
  field->setMaxLength(maxLength == 0 || maxLength > kLineLimit ? static_cast<int>(kLineLimit)
                                                               : static_cast<int>(maxLength));
  if (!upper) return;
  QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
    QString upperText = text.toUpper();
    // Ends the recursion: setText below emits textChanged once more, now with upper case text.
    if (upperText == text) return;
    // setText moves the cursor to the end; without this, typing in the middle of a text would jump
    // there.
    int pos = field->cursorPosition();
    field->setText(upperText);
    field->setCursorPosition(pos);
  });
}
}  // namespace

CDlgInputBase::CDlgInputBase(eInputKind kind, UINT templateId, eLanguage language, DWORD iconId, DWORD titleId,
                             DWORD helpId)
    : CDialogVX(templateId, helpId, iconId, nullptr), meKind(kind), meLanguage(language), muTitleID(titleId) {}

std::wstring CDlgInputBase::sLabel(eLanguage language, DWORD id, const std::wstring& text) {
  // kNoId says that the label was given as text; another id is looked up in the dialog's language.
  return id == kNoId ? text : sGetErrorTextW(language, MsgId{id});
}

QLabel* CDlgInputBase::AddLabel(int ctrlId, int x, int y, int cx, int cy) {
  auto* label = new QLabel(this);
  SetDlgCtrlID(label, ctrlId);
  // The position is in dialog units and is converted with the font the dialog has at this moment.
  label->setGeometry(MapDialogRect(x, y, cx, cy));
  return label;
}

void CDlgInputBase::AddField(QWidget* field, int ctrlId, int x, int y, int cx, int cy, DWORD maxLength,
                             bool upper) {
  // The fields are members of the dialog and also its Qt children. They are destroyed before the
  // QDialog base and leave its child list then, so Qt does not delete them a second time.
  field->setParent(this);
  SetDlgCtrlID(field, ctrlId);
  field->setGeometry(MapDialogRect(x, y, cx, cy));
  if (auto* line = qobject_cast<QLineEdit*>(field)) {
    // The guard is connected before UpdateOK, and Qt calls slots in the order of connection, so
    // UpdateOK reads the corrected text.
    GuardLine(line, maxLength, upper);
    connect(line, &QLineEdit::textChanged, this, [this] { UpdateOK(false); });
  } else if (auto* multi = qobject_cast<QPlainTextEdit*>(field)) {
    GuardMultiLine(multi, maxLength, upper);
    connect(multi, &QPlainTextEdit::textChanged, this, [this] { UpdateOK(false); });
  }
}

void CDlgInputBase::AddButtons(int x, int y) {
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetDlgCtrlID(ok, IDOK);
  ok->setGeometry(MapDialogRect(x, y, 50, 14));
  ok->setAutoDefault(false);
  ok->setDefault(true);
  // Stays off until UpdateOK has judged the texts.
  ok->setEnabled(false);
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  auto* cancel = new QPushButton(meLanguage == eLangGerman ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"),
                                 this);
  SetDlgCtrlID(cancel, IDCANCEL);
  // OK's width of 50 units plus a gap of 4.
  cancel->setGeometry(MapDialogRect(x + 54, y, 50, 14));
  // Without auto-default, Cancel does not become the default button when it has the focus, so
  // Enter still goes to OK.
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// atStart separates the first state, set at the end of OnInitDialog, from the state after an edit.
// The third field is not passed on, so a note has no influence on OK.
void CDlgInputBase::UpdateOK(bool atStart) {
  QWidget* ok = GetDlgItem(IDOK);
  if (!ok) return;
  std::wstring first = mpFirst ? sFieldText(mpFirst) : std::wstring();
  std::wstring second = mpSecond ? sFieldText(mpSecond) : std::wstring();
  ok->setEnabled(oInputOKEnabled(meKind, atStart, mRule, first, second));
}

BOOL CDlgInputBase::OnInitDialog() {
  CDialogVX::OnInitDialog();
  setWindowTitle(qsFromW(sGetErrorTextW(meLanguage, MsgId{muTitleID})));
  // The derived classes add their controls to mSizeable once this base call has returned, so it is
  // set up here first.
  mSizeable.Init(this);
  mSizeable.SetMinWindowSize(this, 0, 0);
  // The fields come first in the tab order, the first one has the focus.
  QWidget* last = nullptr;
  for (QWidget* field : {mpFirst, mpSecond, mpThird}) {
    if (!field) continue;
    // Qt needs both widgets in the same window for this, so the derived classes must have called
    // AddField before the base OnInitDialog. Null fields are skipped: with two fields the order is
    // first, second, OK, Cancel.
    if (last) setTabOrder(last, field);
    last = field;
  }
  if (last) setTabOrder(last, GetDlgItem(IDOK));
  setTabOrder(GetDlgItem(IDOK), GetDlgItem(IDCANCEL));
  if (mpFirst) mpFirst->setFocus();
  return TRUE;
}

int CDlgInputBase::DoModal() {
  SetThreadLang(meLanguage);
  // Lives until the dialog has closed, so the text lookups in OnInitDialog fall within its
  // lifetime.
  CResHandle resources(gpcDllNameFenestra);
  return CDialogVX::DoModal();
}

void CDlgInputBase::OnOK() {
  QWidget* ok = GetDlgItem(IDOK);
  if (ok && !ok->isEnabled()) return;  // Return while OK is disabled
  // The trimmed text is written back, so Collect reads it and the user sees it if the dialog stays
  // open: "  a b " becomes "a b".
  for (QWidget* field : {mpFirst, mpSecond, mpThird})
    if (field) SetFieldText(field, sTrimInput(sFieldText(field)));
  Collect();
  // A refusal keeps the dialog open, but the members already hold the new texts.
  if (!oRunTest()) return;
  CDialogVX::OnOK();
}

// --- CDlgInput ----------------------------------------------------------------

CDlgInput::CDlgInput(eLanguage language, DWORD iconId, DWORD titleId, const std::wstring& prompt, DWORD helpId,
                     DWORD maxLength)
    : CDlgInputBase(eInputKind::Line, 300, language, iconId, titleId, helpId), muMaxLength(maxLength) {
  Layout(kNoId, prompt, maxLength);
}

CDlgInput::CDlgInput(eLanguage language, DWORD iconId, DWORD titleId, DWORD promptId, DWORD helpId,
                     DWORD maxLength)
    : CDlgInputBase(eInputKind::Line, 300, language, iconId, titleId, helpId), muMaxLength(maxLength) {
  Layout(promptId, std::wstring(), maxLength);
}

// Shared by both constructors: with kNoId the prompt text counts, otherwise the id. The field
// itself is placed in OnInitDialog, so mbUpper and msText count as they stand when the dialog
// opens.
void CDlgInput::Layout(DWORD promptId, const std::wstring& prompt, DWORD /*maxLength*/) {
  SetTemplateSize(208, 58);
  AddLabel(1305, 7, 7, 194, 8)->setText(qsFromW(sLabel(meLanguage, promptId, prompt)));
  AddButtons(97, 38);
  mpFirst = &mField;
}

BOOL CDlgInput::OnInitDialog() {
  AddField(&mField, 1309, 7, 18, 194, 12, muMaxLength, mbUpper);
  CDlgInputBase::OnInitDialog();
  mField.setText(qsFromW(msText));
  mSizeable.AddControl(&mField, 4);
  mSizeable.AddControl(GetDlgItem(IDOK), 1);
  mSizeable.AddControl(GetDlgItem(IDCANCEL), 1);
  mSizeable.SetMaxWindowHeight(this);
  // Must come after the text is set, because setting it runs UpdateOK(false). With the start text
  // "abc" and bOKAtStart off, OK would otherwise open enabled.
  UpdateOK(true);
  mField.Init();
  return TRUE;
}

// msText is start text and result in one; it keeps the start text until OK is accepted as enabled.
void CDlgInput::Collect() { msText = sFromQ(mField.text()); }

// --- CDlgInput1 ---------------------------------------------------------------

CDlgInput1::CDlgInput1(eLanguage language, DWORD iconId, DWORD titleId, const std::wstring& prompt, DWORD helpId,
                       DWORD maxLength)
    : CDlgInputBase(eInputKind::MultiLine, 309, language, iconId, titleId, helpId), muMaxLength(maxLength),
      muPromptID(kNoId), msPrompt(prompt) {
  SetTemplateSize(225, 110);
  AddButtons(114, 88);
  mpFirst = &mField;
}

CDlgInput1::CDlgInput1(eLanguage language, DWORD iconId, DWORD titleId, DWORD promptId, DWORD helpId,
                       DWORD maxLength)
    : CDlgInput1(language, iconId, titleId, std::wstring(), helpId, maxLength) {
  // The delegated constructor has stored kNoId. Replacing it here is early enough, since the label
  // is not made until OnInitDialog.
  muPromptID = promptId;
}

BOOL CDlgInput1::OnInitDialog() {
  QLabel* prompt = AddLabel(1305, 7, 7, 211, 8);
  prompt->setText(qsFromW(sLabel(meLanguage, muPromptID, msPrompt)));
  AddField(&mField, 1309, 7, 18, 211, 64, muMaxLength, mbUpper);
  CDlgInputBase::OnInitDialog();
  mField.SetWindowTextW(msText.c_str());
  mSizeable.AddControl(prompt, 4);
  mSizeable.AddControl(&mField, 12);
  mSizeable.AddControl(GetDlgItem(IDOK), 3);
  mSizeable.AddControl(GetDlgItem(IDCANCEL), 3);
  // At the start bOKAtStart alone decides for this kind; an empty text does not keep OK off, as it
  // does in the one-line dialog.
  UpdateOK(true);
  return TRUE;
}

// toPlainText gives line breaks as "\n".
void CDlgInput1::Collect() { msText = sFromQ(mField.toPlainText()); }

// --- CDlgInput2 ---------------------------------------------------------------

CDlgInput2::CDlgInput2(eLanguage language, DWORD iconId, DWORD titleId, const std::wstring& nameLabel,
                       const std::wstring& descriptionLabel, DWORD helpId, DWORD nameMax, DWORD descriptionMax)
    : CDlgInputBase(eInputKind::NameDescription, 301, language, iconId, titleId, helpId), muNameMax(nameMax),
      muDescMax(descriptionMax), muNameLabelID(kNoId), muDescLabelID(kNoId), msNameLabel(nameLabel),
      msDescLabel(descriptionLabel) {
  SetTemplateSize(259, 92);
  AddButtons(148, 72);
  mpFirst = &mName;
  // Brings the description into the tab order and the trimming; the OK rule for this kind looks at
  // the name alone.
  mpSecond = &mDescription;
}

CDlgInput2::CDlgInput2(eLanguage language, DWORD iconId, DWORD titleId, DWORD nameLabelId, DWORD descriptionLabelId,
                       DWORD helpId, DWORD nameMax, DWORD descriptionMax)
    : CDlgInput2(language, iconId, titleId, std::wstring(), std::wstring(), helpId, nameMax, descriptionMax) {
  // Both ids replace the kNoId of the delegated constructor before OnInitDialog reads them.
  muNameLabelID = nameLabelId;
  muDescLabelID = descriptionLabelId;
}

BOOL CDlgInput2::OnInitDialog() {
  AddLabel(1307, 7, 9, 50, 8)->setText(qsFromW(sLabel(meLanguage, muNameLabelID, msNameLabel)));
  AddLabel(1306, 7, 23, 50, 8)->setText(qsFromW(sLabel(meLanguage, muDescLabelID, msDescLabel)));
  AddField(&mName, 1311, 60, 7, 192, 12, muNameMax, mbNameUpper);
  AddField(&mDescription, 1310, 60, 23, 192, 44, muDescMax, mbDescUpper);
  CDlgInputBase::OnInitDialog();
  mName.setText(qsFromW(msName));
  mDescription.SetWindowTextW(msDescription.c_str());
  mSizeable.AddControl(&mName, 4);
  mSizeable.AddControl(&mDescription, 12);
  mSizeable.AddControl(GetDlgItem(IDOK), 3);
  mSizeable.AddControl(GetDlgItem(IDCANCEL), 3);
  // This kind opens with OK off even when a name is filled in; the first edit can turn it on.
  // Setting the texts above counted as edits, so this call has to be last.
  UpdateOK(true);
  return TRUE;
}

void CDlgInput2::Collect() {
  msName = sFromQ(mName.text());
  msDescription = sFromQ(mDescription.toPlainText());
}

// --- CDlgInput2Small ----------------------------------------------------------

CDlgInput2Small::CDlgInput2Small(eLanguage language, DWORD iconId, DWORD titleId, DWORD nameLabelId,
                                 DWORD descriptionLabelId, DWORD helpId, DWORD nameMax, DWORD descriptionMax)
    : CDlgInputBase(eInputKind::NameDescriptionSmall, 311, language, iconId, titleId, helpId), muNameMax(nameMax),
      muDescMax(descriptionMax), muNameLabelID(nameLabelId), muDescLabelID(descriptionLabelId) {
  SetTemplateSize(260, 66);
  AddButtons(149, 45);
  mpFirst = &mName;
  mpSecond = &mDescription;
}

BOOL CDlgInput2Small::OnInitDialog() {
  // This class takes its labels by id only, so it asks for the text directly and not through
  // sLabel.
  AddLabel(1307, 7, 9, 50, 8)->setText(qsFromW(sGetErrorTextW(meLanguage, MsgId{muNameLabelID})));
  AddLabel(1306, 7, 25, 50, 8)->setText(qsFromW(sGetErrorTextW(meLanguage, MsgId{muDescLabelID})));
  AddField(&mName, 1311, 60, 7, 193, 12, muNameMax, mbNameUpper);
  // A single line here, so QLineEdit's own limit applies and Enter does not add a line.
  AddField(&mDescription, 1310, 60, 23, 193, 12, muDescMax, mbDescUpper);
  CDlgInputBase::OnInitDialog();
  mName.setText(qsFromW(msName));
  mDescription.setText(qsFromW(msDescription));
  mSizeable.AddControl(&mName, 4);
  mSizeable.AddControl(&mDescription, 4);
  mSizeable.AddControl(GetDlgItem(IDOK), 3);
  mSizeable.AddControl(GetDlgItem(IDCANCEL), 3);
  mSizeable.SetMaxWindowHeight(this);
  // The rule for this kind does not look at atStart: name "A" with an empty, optional description
  // opens with OK enabled.
  UpdateOK(true);
  return TRUE;
}

void CDlgInput2Small::Collect() {
  msName = sFromQ(mName.text());
  msDescription = sFromQ(mDescription.text());
}

// --- CDlgInput3 ---------------------------------------------------------------

CDlgInput3::CDlgInput3(eLanguage language, DWORD iconId, DWORD titleId, const std::wstring& nameLabel,
                       const std::wstring& descriptionLabel, const std::wstring& noteLabel, DWORD helpId,
                       DWORD nameMax, DWORD descriptionMax, DWORD noteMax)
    : CDlgInputBase(eInputKind::NameDescriptionNote, 315, language, iconId, titleId, helpId), muNameMax(nameMax),
      muDescMax(descriptionMax), muNoteMax(noteMax), muLabelIDs{kNoId, kNoId, kNoId},
      msLabels{nameLabel, descriptionLabel, noteLabel} {
  SetTemplateSize(259, 134);
  AddButtons(148, 114);
  mpFirst = &mName;
  mpSecond = &mDescription;
  // Includes the note in the tab order and the trimming.
  mpThird = &mNote;
}

CDlgInput3::CDlgInput3(eLanguage language, DWORD iconId, DWORD titleId, DWORD nameLabelId, DWORD descriptionLabelId,
                       DWORD noteLabelId, DWORD helpId, DWORD nameMax, DWORD descriptionMax, DWORD noteMax)
    : CDlgInput3(language, iconId, titleId, std::wstring(), std::wstring(), std::wstring(), helpId, nameMax,
                 descriptionMax, noteMax) {
  // The order is name, description, note, the same as in msLabels.
  muLabelIDs[0] = nameLabelId;
  muLabelIDs[1] = descriptionLabelId;
  muLabelIDs[2] = noteLabelId;
}

BOOL CDlgInput3::OnInitDialog() {
  AddLabel(1315, 7, 9, 50, 8)->setText(qsFromW(sLabel(meLanguage, muLabelIDs[0], msLabels[0])));
  AddLabel(1316, 7, 23, 50, 8)->setText(qsFromW(sLabel(meLanguage, muLabelIDs[1], msLabels[1])));
  QLabel* noteLabel = AddLabel(1317, 7, 69, 50, 8);
  noteLabel->setText(qsFromW(sLabel(meLanguage, muLabelIDs[2], msLabels[2])));
  AddField(&mName, 1318, 60, 7, 192, 12, muNameMax, mbNameUpper);
  AddField(&mDescription, 1319, 60, 23, 192, 40, muDescMax, mbDescUpper);
  // The note shares the description's upper case flag.
  AddField(&mNote, 1320, 60, 69, 192, 40, muNoteMax, mbDescUpper);
  CDlgInputBase::OnInitDialog();
  mName.setText(qsFromW(msName));
  mDescription.SetWindowTextW(msDescription.c_str());
  mNote.SetWindowTextW(msNote.c_str());
  mSizeable.AddControl(&mName, 4);
  mSizeable.AddControl(&mDescription, 12);
  mSizeable.AddControl(noteLabel, 2);
  mSizeable.AddControl(&mNote, 2 | 4);
  mSizeable.AddControl(GetDlgItem(IDOK), 3);
  mSizeable.AddControl(GetDlgItem(IDCANCEL), 3);
  // As with name and description, OK stays off until an edit leaves a name in the first field.
  UpdateOK(true);
  return TRUE;
}

void CDlgInput3::Collect() {
  msName = sFromQ(mName.text());
  msDescription = sFromQ(mDescription.toPlainText());
  msNote = sFromQ(mNote.toPlainText());
}
