/*
 * Edits the prefix and suffix that exported files of a project get, with one rule for documents
 * and one for graphics. Kind 0 means documents and kind 1 graphics in each array here, and miKind
 * picks the kind on show. Load reads the meta fields first and then the rules, since a rule needs
 * the field names; the edit methods change a rule's items and the visible list in step. Save
 * stores the modified kinds and shows what the server returns.
 */
#include "quillon/admin/dlg_proj_admin_export.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QStyle>
#include <QVBoxLayout>

#include "admin/admin_texts.h"
#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/server/project_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

constexpr unsigned long kPrefixColour = 0xAA7927;  // RGB(39, 121, 170)
constexpr unsigned long kSuffixColour = 0x008C00;  // RGB(0, 140, 0)
// Number of fixed placeholders at the top of each combo box. Meta fields follow them, so oAdd
// subtracts this value to get from a combo index to a field index; it must equal the size of
// mBuiltIns.
constexpr int kBuiltInCount = 2;

// The log view ends each message with a line break; the preview's parts
// stand side by side in one line.
void AppendInLine(QTextEdit* view, const std::wstring& text, unsigned long colour) {
  // A cursor of its own appends at the end without moving the one the view shows.
  QTextCursor cursor(view->document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  // Red sits in the lowest byte: 0xAA7927 gives 0x27 = 39 red, 0x79 = 121 green and 0xAA = 170
  // blue.
  format.setForeground(QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                              static_cast<int>((colour >> 16) & 0xFF)));
  cursor.insertText(QString::fromStdWString(text), format);
}

}  // namespace

// Shows one sample name on one line: with prefix "A_" and suffix "_v" it reads A_[...]_v.[...],
// where the brackets hold the words for file name and extension. The flag affects just the window
// title.
CDlgProjAdminExportPreview::CDlgProjAdminExportPreview(bool documents, const std::wstring& prefix,
                                                       const std::wstring& suffix)
    : CDialogVX(560, 0, 353, nullptr) {
  setWindowTitle(QString::fromStdWString(sAdminText(documents ? quillon_msg::kPreviewPrefixSuffixDocuments : quillon_msg::kPreviewPrefixSuffixGraphics)));
  auto* layout = new QVBoxLayout(this);
  mpView = new CRichEditCtrlEx(this);
  SetDlgCtrlID(mpView, 1559);
  mpView->Init(eGetUserLanguage());
  mpView->setReadOnly(true);
  mpView->setStyleSheet(QStringLiteral("QTextEdit { background: palette(button); }"));
  AppendInLine(mpView, prefix, kPrefixColour);
  AppendInLine(mpView, L"[" + sAdminText(quillon_msg::kFilename) + L"]", 0);
  AppendInLine(mpView, suffix, kSuffixColour);
  AppendInLine(mpView, L".[" + sAdminText(quillon_msg::kFileextension) + L"]", 0);
  mpView->setFixedHeight(60);
  layout->addWidget(mpView);
  layout->addWidget(new QLabel(qAdminText(L"Note: the placeholders <...> will be replaced by actual meta information later!",
                                          L"Hinweis: Die Platzhalter <...> werden sp\u00e4ter durch die aktuellen "
                                          L"Metainformationen ersetzt!")));
  auto* buttons = new QHBoxLayout;
  auto* close = new QPushButton(qAdminText(L"Close", L"Schlie\u00dfen"), this);
  buttons->addStretch(), buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  resize(520, 150);
}

CDlgProjAdminExport::CDlgProjAdminExport(CProjAdminProtocol& dialog)
    : CDialogEmbedded(559, 141, nullptr), mrDialog(dialog) {
  // The order counts: position 0 is stored with id 1 and position 1 with id 2, see oAdd.
  mBuiltIns[0] = sAdminText(quillon_msg::kLanguage);
  mBuiltIns[1] = sAdminText(quillon_msg::kVersion50834);
  auto* layout = new QGridLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(qAdminText(L"Export definition for:", L"Exportdefinition f\u00fcr:")));
  mpKind = new CMFCButtonEx(this);
  mpPreview = new CMFCButtonEx(this);
  SetDlgCtrlID(mpKind, 1484), SetDlgCtrlID(mpPreview, 1541);
  mpKind->setCheckable(true);
  oAddButtonITT(mpKind, eButDocuments, &mToolTip, eGetUserLanguage());
  mpKind->setToolTip(qAdminText(L"Documents/Graphics", L"Dokumente/Grafiken"));
  oAddButtonITT(mpPreview, eButRead, quillon_msg::kPreviewButton, &mToolTip, eGetUserLanguage());
  SetStyleIcon(mpKind, QStyle::SP_FileIcon);
  SetStyleIcon(mpPreview, QStyle::SP_FileDialogContentsView);
  head->addWidget(mpKind), head->addStretch(), head->addWidget(mpPreview);
  layout->addLayout(head, 0, 0, 1, 3);
  // Each side takes three grid rows: label, input line and list. The prefix uses rows 1 to 3, the
  // suffix rows 4 to 6.
  MakeSide(kPrefix, layout, 1);
  MakeSide(kSuffix, layout, 4);
  connect(mpKind, &QPushButton::clicked, this, [this](bool checked) { SetGraphics(checked); });
  connect(mpPreview, &QPushButton::clicked, this, [this] { OnPreview(); });
  // Needs the widgets of both sides, so it comes last. Project 0 leaves the page empty and
  // disabled until a real Load.
  Load(0, true);
}

// Builds one side's controls and ties them to that side; prefix and suffix share all handlers and
// differ by the captured side.
void CDlgProjAdminExport::MakeSide(eSide side, QGridLayout* layout, int row) {
  SSide& controls = mSides[side];
  // Six consecutive control ids per side: 1485 to 1490 for the prefix, 1491 to 1496 for the
  // suffix.
  const UINT base = side == kPrefix ? 1485 : 1491;
  layout->addWidget(new QLabel(side == kPrefix ? qAdminText(L"Prefix:", L"Pr\u00e4fix:") : qAdminText(L"Suffix:", L"Suffix:")),
                    row, 0, 1, 3);
  controls.mpCombo = new QComboBox(this);
  controls.mpCombo->setEditable(true);
  controls.mpCombo->lineEdit()->setMaxLength(255);
  controls.mpAdd = new CMFCButtonEx(this);
  controls.mpList = new CListBoxEx(this);
  controls.mpUp = new CMFCButtonVX(this), controls.mpDown = new CMFCButtonVX(this);
  controls.mpRemove = new CMFCButtonVX(this);
  SetDlgCtrlID(controls.mpCombo, base), SetDlgCtrlID(controls.mpAdd, base + 1), SetDlgCtrlID(controls.mpList, base + 2);
  SetDlgCtrlID(controls.mpUp, base + 3), SetDlgCtrlID(controls.mpDown, base + 4), SetDlgCtrlID(controls.mpRemove, base + 5);
  oAddButtonITT(controls.mpAdd, eButNew, quillon_msg::kAddEntryToList, &mToolTip, eGetUserLanguage());
  oAddButtonITT(controls.mpUp, eButUp, quillon_msg::kMoveUpEntry, &mToolTip, eGetUserLanguage());
  oAddButtonITT(controls.mpDown, eButDown, quillon_msg::kMoveDownEntry, &mToolTip, eGetUserLanguage());
  oAddButtonITT(controls.mpRemove, eButDelete, quillon_msg::kRemoveEntry, &mToolTip, eGetUserLanguage());
  SetStyleIcon(controls.mpAdd, QStyle::SP_FileDialogNewFolder);
  SetStyleIcon(controls.mpUp, QStyle::SP_ArrowUp);
  SetStyleIcon(controls.mpDown, QStyle::SP_ArrowDown);
  SetStyleIcon(controls.mpRemove, QStyle::SP_TrashIcon);
  layout->addWidget(controls.mpCombo, row + 1, 0, 1, 2);
  layout->addWidget(controls.mpAdd, row + 1, 2);
  layout->addWidget(controls.mpList, row + 2, 0, 1, 2);
  auto* moves = new QVBoxLayout;
  moves->addStretch(), moves->addWidget(controls.mpUp), moves->addWidget(controls.mpDown);
  moves->addWidget(controls.mpRemove);
  layout->addLayout(moves, row + 2, 2);
  layout->setRowStretch(row + 2, 1);
  connect(controls.mpAdd, &QPushButton::clicked, this, [this, side] { oAdd(side); });
  // The activated signal comes from a user's choice, not from setCurrentIndex, so refilling or
  // resetting the combo box adds no entry.
  connect(controls.mpCombo, qOverload<int>(&QComboBox::activated), this, [this, side](int) { oAdd(side); });
  connect(controls.mpUp, &QPushButton::clicked, this, [this, side] { Move(side, false); });
  connect(controls.mpDown, &QPushButton::clicked, this, [this, side] { Move(side, true); });
  connect(controls.mpRemove, &QPushButton::clicked, this, [this, side] { Remove(side); });
  connect(controls.mpList, &QListWidget::currentRowChanged, this, [this, side] { UpdateButtons(side); });
}

// Reads the meta fields of both kinds, or none: if either request fails, both field lists stay
// empty and the result is false. The wire lists are freed in either case.
bool CDlgProjAdminExport::oReadFields() {
  for (auto& fields : mFields) fields.clear();
  std::array<SMetaDefList*, 2> lists{};
  // The second request is not sent when the first fails; its list pointer then remains null.
  const bool read = oRpcMetaDefList(ProjectContext(miProjectId), true, nullptr, lists[0]) && oRpcMetaDefList(ProjectContext(miProjectId), false, nullptr, lists[1]);
  for (std::size_t kind = 0; kind < 2; ++kind) {
    for (std::int32_t i = 0; read && i < lists[kind]->miCount; ++i)
      mFields[kind].push_back(SExportField{lists[kind]->pItems()[i].miId, sExportFieldName(lists[kind]->pItems()[i])});
    FreeRpcMetaDefList(lists[kind]);
  }
  return read;
}

// Replaces one kind's rule; a null list gives an empty rule. It resolves against mFields, so
// oReadFields must have run before.
void CDlgProjAdminExport::ReadRule(int kind, const SExportDefList* list) {
  mRules[static_cast<std::size_t>(kind)] =
      list ? BuildExportRule(list->pItems(), list->miCount, mFields[static_cast<std::size_t>(kind)], mBuiltIns)
           : SExportRule{};
}

void CDlgProjAdminExport::Load(int projectId, bool readOnly) {
  moReadOnly = readOnly;
  miProjectId = projectId;
  const bool enabled = projectId != 0;
  mpKind->setEnabled(enabled), mpPreview->setEnabled(enabled);
  for (SSide& side : mSides) {
    for (QWidget* widget : std::initializer_list<QWidget*>{side.mpCombo, side.mpList, side.mpAdd})
      widget->setEnabled(enabled && !readOnly);
    side.mpCombo->clear();
  }
  // Cleared before the requests, so a failed read shows empty lists and not the rules of the
  // project before.
  mRules = {};
  for (auto& fields : mFields) fields.clear();
  if (enabled) {
    if (oReadFields()) FillPlaceholders();
    std::array<SExportDefList*, 2> lists{};
    // The rules are taken over only when both kinds could be read; the lists are freed below
    // either way.
    if (oRpcExportDefList(ProjectContext(miProjectId), true, nullptr, lists[0]) && oRpcExportDefList(ProjectContext(miProjectId), false, nullptr, lists[1]))
      for (int kind = 0; kind < 2; ++kind) ReadRule(kind, lists[static_cast<std::size_t>(kind)]);
    for (SExportDefList*& list : lists) FreeRpcExportDefList(list);
  }
  // Runs for project 0 too, where it empties the lists and turns off the move and remove buttons.
  ShowItems();
}

// Fills both combo boxes for the current kind: built-in placeholders first, then the meta fields
// in mFields order. oAdd turns the combo index back into a field, so this order must not change
// and the box must not be sorted.
void CDlgProjAdminExport::FillPlaceholders() {
  for (SSide& side : mSides) {
    side.mpCombo->clear();
    for (const std::wstring& name : mBuiltIns) side.mpCombo->addItem(QString::fromStdWString(L"<" + name + L">"));
    for (const SExportField& field : mFields[static_cast<std::size_t>(miKind)])
      side.mpCombo->addItem(QString::fromStdWString(L"<" + field.msName + L">"));
    // Qt selects the first item added to an empty combo box; this takes the choice back so that
    // the input starts empty.
    side.mpCombo->setCurrentIndex(-1);
  }
}

// List rows and rItems(side) share the same order from here on. The edit methods use a row number
// directly as an index into the items, so both must change together.
void CDlgProjAdminExport::ShowItems() {
  for (const eSide side : {kPrefix, kSuffix}) {
    CListBoxEx* list = mSides[side].mpList;
    list->ResetContent();
    for (const SExportDefItem& item : rItems(side)) list->AddString(sExportLine(item).c_str());
    UpdateButtons(side);
  }
}

// Without a selection the row is -1 and the three buttons are off. With 3 entries, row 0 allows
// down and remove, row 1 everything, row 2 up and remove.
void CDlgProjAdminExport::UpdateButtons(eSide side) {
  const SSide& controls = mSides[side];
  const int selected = controls.mpList->currentRow();
  const int count = controls.mpList->count();
  const bool editable = miProjectId != 0 && !moReadOnly;
  controls.mpUp->setEnabled(editable && selected > 0 && count >= 2);
  controls.mpDown->setEnabled(editable && selected >= 0 && count >= 2 && selected < count - 1);
  controls.mpRemove->setEnabled(editable && selected >= 0);
}

// Switches the page to the other kind. Unsaved edits survive, because each kind has its own rule
// and modified flag; text typed into the combo boxes is dropped.
void CDlgProjAdminExport::SetGraphics(bool graphics) {
  // Must come before the refills below, which read miKind.
  miKind = graphics ? 1 : 0;
  mpKind->setChecked(graphics);
  oAddButtonITT(mpKind, graphics ? eButDocuments2 : eButDocuments, &mToolTip, eGetUserLanguage());
  SetStyleIcon(mpKind, graphics ? QStyle::SP_DriveCDIcon : QStyle::SP_FileIcon);
  mpKind->setToolTip(qAdminText(L"Documents/Graphics", L"Dokumente/Grafiken"));
  FillPlaceholders();
  ShowItems();
}

// Marks the visible kind alone, so Save sends no rule the user has not touched.
void CDlgProjAdminExport::Changed() {
  moModified[static_cast<std::size_t>(miKind)] = true;
  mrDialog.EnableApply();
}

// Adds the combo box's content to one side, as literal text, a built-in placeholder or a meta
// field. Returns false, with nothing changed, for empty or refused text.
bool CDlgProjAdminExport::oAdd(eSide side) {
  SSide& controls = mSides[side];
  const int entry = controls.mpCombo->currentIndex();
  const std::wstring typed = controls.mpCombo->currentText().toStdWString();
  SExportDefItem item;
  // An editable combo box keeps its index while the user types over the chosen entry, so the text
  // is compared too: a placeholder with "_x" typed behind it counts as literal text.
  if (entry < 0 || controls.mpCombo->itemText(entry).toStdWString() != typed) {
    if (typed.empty()) return false;
    // Refused text stays in the input line, with the focus there, so it can be corrected.
    if (oExportLiteralRefused(typed)) {
      oErrorMsg(quillon_msg::kPrefixSuffixMustNotContain);
      controls.mpCombo->setFocus();
      return false;
    }
    item = {typed, eExportElement::kLiteral, 0};
  } else if (entry < kBuiltInCount) {
    // Built-in ids count from 1: combo index 0 gives id 1, index 1 gives id 2.
    item = {mBuiltIns[entry], eExportElement::kBuiltIn, entry + 1};
  } else {
    // Combo index 3 is the field at position 3 - 2 = 1.
    const SExportField& field = mFields[static_cast<std::size_t>(miKind)][static_cast<std::size_t>(entry - kBuiltInCount)];
    item = {field.msName, eExportElement::kMetaField, field.miId};
  }
  std::vector<SExportDefItem>& items = rItems(side);
  const int selected = controls.mpList->currentRow();
  // A new item goes behind the selected one, or to the end if nothing or the last row is selected.
  // With 4 items, row 1 gives position 2; row 3 and no selection both give 4.
  const int at = selected < 0 || selected == static_cast<int>(items.size()) - 1 ? static_cast<int>(items.size()) : selected + 1;
  items.insert(items.begin() + at, item);
  controls.mpList->InsertString(at, sExportLine(item).c_str());
  // The new row becomes the selected one, so several items added in a row keep the order in which
  // they were entered.
  controls.mpList->setCurrentRow(at);
  // Removes the choice as well as the text, so the next input starts without a matching entry.
  controls.mpCombo->setCurrentIndex(-1);
  controls.mpCombo->setEditText({});
  controls.mpCombo->setFocus();
  Changed();
  UpdateButtons(side);
  return true;
}

void CDlgProjAdminExport::Remove(eSide side) {
  CListBoxEx* list = mSides[side].mpList;
  const int selected = list->currentRow();
  if (selected < 0) return;
  std::vector<SExportDefItem>& items = rItems(side);
  items.erase(items.begin() + selected);
  list->DeleteString(static_cast<UINT>(selected));
  // The selection stays at the same position, or moves to the new last row: after removing row 2
  // of 3 it is row 1. An emptied list has no row to select.
  if (list->count() > 0) list->setCurrentRow(std::min(selected, list->count() - 1));
  Changed();
  UpdateButtons(side);
}

// Swaps the selected item with its neighbour, in the rule and in the list.
void CDlgProjAdminExport::Move(eSide side, bool down) {
  CListBoxEx* list = mSides[side].mpList;
  const int selected = list->currentRow();
  const int other = down ? selected + 1 : selected - 1;
  // The test for a missing selection is needed on its own: moving down from row -1 would give the
  // valid-looking neighbour 0.
  if (selected < 0 || other < 0 || other >= list->count()) return;
  std::vector<SExportDefItem>& items = rItems(side);
  std::swap(items[static_cast<std::size_t>(selected)], items[static_cast<std::size_t>(other)]);
  // Both rows get the text of the item now at their index, so list and items match again without
  // inserting or removing rows.
  list->item(selected)->setText(QString::fromStdWString(sExportLine(items[static_cast<std::size_t>(selected)])));
  list->item(other)->setText(QString::fromStdWString(sExportLine(items[static_cast<std::size_t>(other)])));
  // The selection follows the moved item, so repeated clicks carry it further.
  list->setCurrentRow(other);
  Changed();
  UpdateButtons(side);
}

void CDlgProjAdminExport::OnPreview() {
  CDlgProjAdminExportPreview preview(miKind == 0, sPreviewPrefix(), sPreviewSuffix());
  preview.DoModal();
}

// Stores the modified kinds, then refreshes both kinds from the server, even when nothing was
// modified.
void CDlgProjAdminExport::Save() {
  if (miProjectId == 0) return;
  std::array<SExportDefList*, 2> lists{};
  for (int kind = 0; kind < 2; ++kind) {
    const bool documents = kind == 0;
    SExportDefList*& stored = lists[static_cast<std::size_t>(kind)];
    bool read = false;
    if (moModified[static_cast<std::size_t>(kind)]) {
      // The elements point into the texts of mRules, so the rule must stay untouched until the
      // call is done; ReadRule replaces it further down.
      std::vector<SExportDef> elements = vExportElements(mRules[static_cast<std::size_t>(kind)]);
      auto* change = static_cast<SExportDefList*>(rpcmain::pAllocateZeroed(RpcListBytes<SExportDef>(elements.size())));
      // A rule without elements is sent as a list with count 0.
      change->miCount = static_cast<std::int32_t>(elements.size());
      std::copy(elements.begin(), elements.end(), change->pItems());
      read = oRpcExportDefList(ProjectContext(miProjectId), documents, change, stored);
      std::free(change);  // its texts belong to the rule
      // Drops what a failed store may have left in the pointer before the same pointer is filled
      // again.
      if (!read) FreeRpcExportDefList(stored);
    }
    // Not modified, or a failed store: the page shows what the server holds.
    if (!read) oRpcExportDefList(ProjectContext(miProjectId), documents, nullptr, stored);
  }
  // Cleared first, so the boxes stay empty if the fields cannot be read.
  for (SSide& side : mSides) side.mpCombo->clear();
  if (oReadFields()) FillPlaceholders();
  // Comes after oReadFields because the rules are built with the fresh field names. A list that is
  // still null gives an empty rule.
  for (int kind = 0; kind < 2; ++kind) ReadRule(kind, lists[static_cast<std::size_t>(kind)]);
  for (SExportDefList*& list : lists) FreeRpcExportDefList(list);
  ShowItems();
  // The page now shows server data for both kinds, so nothing is pending, also after a failed
  // store.
  ClearModified();
}
