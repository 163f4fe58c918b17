// The language analysis dialog and the generation dialog.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_lang.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/image_list.h"
#include "fenestra/list_export.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "quillon/tools/client_resources.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

namespace {

// Shows the state of each language version of the marked files and lets the user generate
// languages or check files out for translation. The analysis itself lives in mCore. A button press
// goes through Click into the core, which changes its own list, and Sync then copies that list
// into the view and sets the two buttons that depend on it. The core gets the dialog by reference
// and calls back through oChooseLanguages and iAskWorkflow when it needs an answer. The first of
// these runs the generation dialog, whose two lists come from LangGenRows.
constexpr UINT kSyncTemplate = 521, kGenTemplate = 522;
constexpr DWORD kSyncHelp = 123, kGenHelp = 124;
constexpr DWORD kIconWorkflow = 374;
// The images of the analysis: missing, older, current, generated, in translation.
constexpr DWORD kStateIcons[] = {305, 306, 193, 304, 203};

// Either icon or standard decides the picture. With standard at 0 or above the icon is not read,
// as in {1022, 0, 16, 50702}, which takes standard kind 16.
struct SSyncButton {
  int id;
  DWORD icon;
  int standard;  // a standard button kind, -1 for a client icon
  DWORD tip;
};
// The order here is the order of the buttons from top to bottom. An id that Click has no case for
// would give a button that does nothing.
constexpr SSyncButton kSyncButtons[] = {
    {1023, 276, -1, 50704}, {1021, 275, -1, 50703}, {1022, 0, 16, 50702},  {1020, 273, -1, 50701},
    {1019, 272, -1, 50700}, {1026, 222, -1, 50795}, {1025, 300, -1, 50794}, {1018, 190, -1, 50689},
    {1027, 203, -1, 50691}, {1024, 0, 17, 38016},
};

// The language id travels with the item as user data, so the result can be read back without
// knowing which row of the source it came from. miImage indexes kLanguageIcons unchecked and must
// be in its range.
void FillLanguageList(QListWidget* list, const std::vector<SLangGenRow>& rows) {
  for (const SLangGenRow& row : rows) {
    auto* item = new QListWidgetItem(hGetClientIcon(kLanguageIcons[row.miImage]), QString::fromStdWString(row.msName));
    item->setData(Qt::UserRole, row.miId);
    list->addItem(item);
  }
  // The first language is preselected in both lists. An empty list stays without a selection.
  if (list->count() > 0) {
    list->setCurrentRow(0);
    list->item(0)->setSelected(true);
  }
}

}  // namespace

// Both row lists keep the order of languages. A language whose id is in both sets appears in both
// lists, and an id that languages does not contain gives no row.
void LangGenRows(const std::vector<SLanguageEntry>& languages, const std::set<std::int32_t>& bases,
                 const std::set<std::int32_t>& offered, std::vector<SLangGenRow>& baseRows,
                 std::vector<SLangGenRow>& offeredRows) {
  baseRows.clear(), offeredRows.clear();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // The image follows the one-based position in the full list, not in the filtered one: the
    // third language gets iLanguageImage(3) even if it becomes the first row offered.
    const SLangGenRow row{languages[i].miId, languages[i].msName, iLanguageImage(i + 1)};
    if (bases.count(row.miId)) baseRows.push_back(row);
    if (offered.count(row.miId)) offeredRows.push_back(row);
  }
}

CDlgFileLangGen::CDlgFileLangGen(bool documents, const std::set<std::int32_t>& bases,
                                 const std::set<std::int32_t>& offered, CWnd* parent)
    : CDialogVX(kGenTemplate, kGenHelp, kIdiDialog, parent), mbDocuments(documents), mrBases(bases), mrOffered(offered) {
  setWindowTitle(qsTemplateText(L"Neue Sprachen generieren", L"Generate new Languages"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qsTemplateText(L"Basissprache:", L"Base language:"), this));
  mpBases = new QListWidget(this);
  SetDlgCtrlID(mpBases, 1305);
  mpBases->setMaximumHeight(90);
  layout->addWidget(mpBases);
  layout->addWidget(new QLabel(qsTemplateText(L"Zu generierende Sprachen:", L"Languages to generate:"), this));
  mpLanguages = new QListWidget(this);
  SetDlgCtrlID(mpLanguages, 1304);
  layout->addWidget(mpLanguages, 1);
  mpGraphics = new QCheckBox(
      qsTemplateText(L"Sprachabh\u00e4ngige Grafiken generieren", L"Generate language dependent graphics"), this);
  SetDlgCtrlID(mpGraphics, 1065);
  layout->addWidget(mpGraphics);
  pAddOkCancelRow(this, layout);
  SetTemplateSize(180, 170);
}

BOOL CDlgFileLangGen::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // Without documents the graphics box is unchecked and locked, so OnOK reads false from it.
  mpGraphics->setChecked(mbDocuments);
  mpGraphics->setEnabled(mbDocuments);
  std::vector<SLanguageEntry> languages;
  // If the fetch fails both lists stay empty, and OnOK then refuses to close.
  if (oFetchLanguages(languages)) {
    std::vector<SLangGenRow> baseRows, offeredRows;
    LangGenRows(languages, mrBases, mrOffered, baseRows, offeredRows);
    FillLanguageList(mpBases, baseRows);
    FillLanguageList(mpLanguages, offeredRows);
  }
  return TRUE;
}

// The members are filled before they are checked. A refused OK leaves the dialog open, and the
// next one overwrites them.
void CDlgFileLangGen::OnOK() {
  const QList<QListWidgetItem*> base = mpBases->selectedItems();
  // Zero stands for "no base selected", so a language with id 0 could not serve as base.
  muBaseLanguage = base.isEmpty() ? 0 : base.front()->data(Qt::UserRole).toUInt();
  mvLanguages.clear();
  for (int row = 0; row < mpLanguages->count(); ++row)
    if (mpLanguages->item(row)->isSelected()) mvLanguages.push_back(mpLanguages->item(row)->data(Qt::UserRole).toInt());
  moLangGraphics = mpGraphics->isChecked();
  if (muBaseLanguage == 0 || mvLanguages.empty()) {
    oErrorMsg(kMsgChooseBoth);
    return;
  }
  CDialogVX::OnOK();
}

// A null pointer skips that result. The values are a confirmed choice only after DoModal returned
// IDOK.
void CDlgFileLangGen::GetResult(std::uint32_t* base, bool* graphics, std::vector<std::int32_t>* languages) const {
  if (base) *base = muBaseLanguage;
  if (graphics) *graphics = moLangGraphics;
  if (languages) *languages = mvLanguages;
}

// The view displays the list owned by mCore, and the core keeps working on that same list. The
// side buttons are built from kSyncButtons and registered in mvButtons for pGetButton.
CDlgFileLangSync::CDlgFileLangSync(std::vector<CDocumAction>& marked, CWnd* parent)
    : CDialogVX(kSyncTemplate, kSyncHelp, kIdiDialog, parent), mCore(marked, *this) {
  setWindowTitle(qsTemplateText(L"Analyse der Sprachsynchronit\u00e4t", L"Analyse of Language Synchronism"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  mpView = new CSortListView(mCore.rList(), this);
  SetDlgCtrlID(mpView, 1303);
  mpView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  row->addWidget(mpView, 1);
  auto* side = new QVBoxLayout;
  for (const SSyncButton& b : kSyncButtons) {
    auto* button = new QPushButton(this);
    SetDlgCtrlID(button, b.id);
    // Keeps Return from pressing one of these buttons by way of the dialog's default button
    // handling.
    button->setAutoDefault(false);
    if (b.standard >= 0)
      oAddButtonToolTips(button, static_cast<eButCode>(b.standard), b.tip, nullptr, eGetUserLanguage());
    else
      button->setIcon(hGetClientIcon(b.icon));
    button->setToolTip(qsToolText(b.tip));
    side->addWidget(button);
    mvButtons.emplace_back(b.id, button);
    connect(button, &QPushButton::clicked, this, [this, id = b.id] { Click(id); });
  }
  side->addStretch(1);
  row->addLayout(side);
  layout->addLayout(row, 1);
  auto* bottom = new QHBoxLayout;
  mpKindIcon = new QLabel(this);
  SetDlgCtrlID(mpKindIcon, 1770);
  bottom->addWidget(mpKindIcon);
  bottom->addWidget(new QLabel(qsTemplateText(L"Relationsdatei - Sprache:", L"Relation file - language:"), this));
  bottom->addStretch(1);
  auto* close = new QPushButton(qsToolText(fundel_msg::kClose), this);
  SetDlgCtrlID(close, IDCANCEL);
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  bottom->addWidget(close);
  layout->addLayout(bottom);
  // The result of pGetButton is used unchecked, so kSyncButtons must contain both of these ids.
  // The buttons stay disabled until the core has decided on them.
  pGetButton(kBtnGenerate)->setEnabled(false);
  pGetButton(kBtnTranslate)->setEnabled(false);
  mStateImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 5, 0);
  for (const DWORD icon : kStateIcons) mStateImages.Add(hGetClientIcon(icon));
  mCore.rList().SetSmallImageList(&mStateImages);
  // Selection changes before OnInitDialog are ignored. Later ones only refresh the buttons; the
  // rows themselves need no new copy.
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!mbOpened) return;
    mCore.UpdateButtons();
    ShowButtons();
  });
  SetTemplateSize(360, 200);
}

// As a child widget the view would otherwise be deleted by the Qt base class, after mCore and its
// list are gone. Deleting it here also removes it from its parent, so it is not deleted twice.
CDlgFileLangSync::~CDlgFileLangSync() { delete mpView; }  // before the list it shows

// Returns null for an id that is not in the table.
QPushButton* CDlgFileLangSync::pGetButton(int id) const {
  for (const auto& [buttonId, button] : mvButtons)
    if (buttonId == id) return button;
  return nullptr;
}

BOOL CDlgFileLangSync::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // Set before the core opens, so the selection handler already works during the first analysis
  // and the first Sync.
  mbOpened = true;
  if (mCore.oOpen())
    mpKindIcon->setPixmap(hGetIconRes(mCore.oDocuments() ? 1048 : 1049).pixmap(32, 32));
  // Runs after a failed open too, so that view and buttons match whatever the core holds; only the
  // kind icon stays empty then.
  Sync();
  return TRUE;
}

void CDlgFileLangSync::ShowButtons() {
  pGetButton(kBtnGenerate)->setEnabled(mCore.rButtons().mbGenerate);
  pGetButton(kBtnTranslate)->setEnabled(mCore.rButtons().mbTranslate);
}

// Anything that changes the core's list has to end here, otherwise the view keeps showing the old
// rows.
void CDlgFileLangSync::Sync() {
  mpView->SyncFromList();
  ShowButtons();
}

void CDlgFileLangSync::Click(int id) {
  switch (id) {
    // The mark buttons differ only in the flag they pass: a pointer to the member of SLangSyncFile
    // by which Mark picks the files.
    case kBtnOld: mCore.Mark(&SLangSyncFile::moHasOld); break;
    case kBtnMissing: mCore.Mark(&SLangSyncFile::moHasMissing); break;
    case kBtnUnmark: mCore.Deselect(); break;
    case kBtnGenerated: mCore.Mark(&SLangSyncFile::moHasGenerated); break;
    case kBtnFinished: mCore.Mark(&SLangSyncFile::moFinished); break;
    case kBtnSortSelection: mCore.SortBySelection(); break;
    case kBtnSortTranslation: mCore.SortByTranslation(); break;
    case kBtnGenerate: mCore.Generate(); break;
    case kBtnTranslate: mCore.CheckOutForTranslation(); break;
    case kBtnRefresh: mCore.Analyse(); break;
    default: return;
  }
  Sync();
  // The focus goes back from the button to the list, so the keyboard keeps acting on the rows.
  mpView->setFocus();
}

bool CDlgFileLangSync::oChooseLanguages(bool documents, const std::set<std::int32_t>& bases,
                                        const std::set<std::int32_t>& offered, std::uint32_t& base, bool& graphics,
                                        std::vector<std::int32_t>& languages) {
  CDlgFileLangGen dialog(documents, bases, offered, this);
  // On cancel the three output arguments stay untouched, and the core learns of it from the false
  // result.
  if (dialog.DoModal() != IDOK) return false;
  dialog.GetResult(&base, &graphics, &languages);
  return true;
}

// Returns the plain DoModal result of the question box; telling yes, no, "all" and cancel apart is
// left to the caller. The documents flag only chooses the wording.
int CDlgFileLangSync::iAskWorkflow(bool documents, const std::wstring& fileName, const std::wstring& code) {
  const std::wstring text = sGetErrorTextW(nullptr, eGetUserLanguage(),
                                           MsgId{documents ? quillon_msg::kWantStartWorkflowNewGenerated : quillon_msg::kWantStartWorkflowNewGeneratedGraphic}, fileName, code);
  return CDlgYesAllNoAllCancel(eGetUserLanguage(), quillon_msg::kStartWorkflow, text, kIconWorkflow).DoModal();
}

void CDlgFileLangSync::keyPressEvent(QKeyEvent* event) {
  // Other modifiers, such as the keypad one, are masked out. The comparisons below are exact, so
  // Ctrl+Shift+P is not taken for Ctrl+P.
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_P && mods == Qt::ControlModifier) {
    SortListExcelExport(mCore.rList(), true, nullptr, nullptr);
    return;
  }
  if (event->key() == Qt::Key_A && mods == Qt::ControlModifier) {
    // Marks the rows in the core's list, not in the view. That is why the button states are worked
    // out anew and Sync has to follow.
    mCore.rList().MarkAll();
    mCore.UpdateButtons();
    Sync();
    mpView->setFocus();
  }
  // Only plain Ctrl+F5 is passed on; F5 alone, and also Shift+F5, run the analysis again.
  if (event->key() == Qt::Key_F5 && mods != Qt::ControlModifier) {
    Click(kBtnRefresh);
    return;
  }
  CDialogVX::keyPressEvent(event);
}

}  // namespace quillon
