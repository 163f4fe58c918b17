// The folder dialogs of a publication, the new-instruction dialog and the
// client's questions of the worker's start.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fenestra/list_export.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/project_calls.h"
#include "quillon/base/profile_store.h"
#include "quillon/toc/publish_folders.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free.h"
#include "toc/ok_cancel_row.h"
#include "toc/toc_text.h"

namespace quillon {

namespace {

constexpr DWORD kBoxIconId = 1057;
constexpr UINT kBoxTemplateId = 307;

// The main working folder and its subfolders are no export folder.
bool oCheckExportFolder(const std::wstring& path) {
  const std::wstring root = rsCacheRoot();
  // The character after the prefix must end the folder name: with the root /data/cache, the paths
  // /data/cache and /data/cache/x are refused, but /data/cache2 passes. The test for an empty root
  // is needed because an empty prefix matches everything and would refuse every path that starts
  // with a slash.
  if (!root.empty() && path.compare(0, root.size(), root) == 0 &&
      (path.size() == root.size() || path[root.size()] == L'/')) {
    oErrorMsg(quillon_msg::kCacheDirectoryItsSubdirectoriesMay);
    return false;
  }
  return true;
}

// Shared by the browse buttons and by the worker's question for an export folder. On cancel chosen
// keeps its old value.
bool oPickExportFolder(const std::wstring& start, std::wstring& chosen) {
  CDlgFolder folder(sToolText(quillon_msg::kSelectDirectoryExportDocuments), eGetUserLanguage(), start, QIcon(), true, nullptr, false);
  folder.SetHelpTopic(38);
  // The check must be set before DoModal, so that the folder dialog can apply it while the user is
  // choosing.
  folder.SetTestFctn(&oCheckExportFolder);
  if (folder.DoModal() != IDOK) return false;
  chosen = folder.sGetPathName();
  return true;
}

QPushButton* pBrowseButton(QWidget* parent, int id) {
  auto* browse = new QPushButton(QStringLiteral("..."), parent);
  CWnd::SetDlgCtrlID(browse, id);
  browse->setToolTip(qsToolText(quillon_msg::kSelectDirectory));
  browse->setFixedWidth(32);
  return browse;
}

// The list may still be empty when the buttons are made, because its rows are counted at the
// click. The list must live as long as the buttons; here both belong to the same dialog.
QHBoxLayout* pTwoButtons(QWidget* parent, QListWidget* list, int selectId, int clearId) {
  auto* row = new QHBoxLayout;
  for (const auto& [id, tick] : {std::pair{selectId, true}, std::pair{clearId, false}}) {
    auto* button = new QPushButton(tick ? qsTemplateText(L"Alle markieren", L"Select all")
                                        : qsTemplateText(L"Auswahl aufheben", L"Remove selection"), parent);
    CWnd::SetDlgCtrlID(button, id);
    // tick is a structured binding, which C++17 does not let a lambda capture directly, hence the
    // copy under the same name.
    QObject::connect(button, &QPushButton::clicked, parent, [list, tick = tick] {
      for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    });
    row->addWidget(button);
  }
  return row;
}

// Answers the worker's questions with modal dialogs and keeps no state of its own. The folder
// questions return false on cancel and then leave all output arguments and the worker's fields
// unchanged.
class CClientPublishStart : public IPublishStart {
 public:
  // pubFlags goes both ways: it sets up the dialog and, after OK, receives the flags from the
  // dialog's core.
  bool oChooseViewerFolder(const std::wstring& defaultFolder, std::uint32_t& pubFlags, std::wstring& folder,
                           SPubInfoOptions& options) override {
    CDlgTocPublishFolderIETD dialog(defaultFolder, pubFlags, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetOptions(folder, pubFlags, options);
    return true;
  }
  // A nonzero miTocId selects the dialog's TOC mode and the kRunFromDialog bit its document mode.
  // Besides the folder, the results go straight into the worker's option and ending fields.
  bool oChooseFolder(CThreadPublishTOC& worker, const std::wstring& defaultFolder, std::wstring& folder) override {
    CDlgTocPublishFolder dialog(defaultFolder, worker.miTocId != 0, (worker.muRunFlags & kRunFromDialog) != 0,
                                worker.muPubFlags, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetResults(folder, worker.muFolderOptions, worker.mvsDocEndings, worker.mvsGraphicEndings);
    return true;
  }
  bool oChooseExportFolder(const std::wstring& defaultFolder, std::wstring& folder) override {
    return oPickExportFolder(defaultFolder, folder);
  }
  int iAskFolderNotEmpty() override { return iAsk(quillon_msg::kTargetDirectoryNotEmptyFiles, sToolText(quillon_msg::kTargetDirectoryNotEmptyFiles)); }
  int iAskClearFolder(const std::wstring& folder) override {
    return iAsk(quillon_msg::kTargetDirectoryNotEmptyPublication, sGetErrorTextW(eGetUserLanguage(), quillon_msg::kTargetDirectoryNotEmptyPublication, folder));
  }

 private:
  static int iAsk(DWORD id, const std::wstring& text) {
    CDlgMsgBox box(eGetUserLanguage(), kBoxTemplateId, quillon_msg::kVeltronaZeran, text, kBoxIconId);
    // If the box reports that this question need not be asked again, the answer counts as IDOK and
    // nothing is shown. The message id is the key, so each question is remembered separately.
    if (box.oDontAskAgain(id, &gsetDontAskAgain)) return IDOK;
    return box.DoModal();
  }
};

}  // namespace

// Settles which program opens the result and asks only if no choice is remembered. Cancel also
// ends with an empty program, so for the caller it looks the same as "no program".
void AskResultProgram(SResultProgram& payload) {
  CDlgOpenWith dialog(false, static_cast<unsigned long>(payload.miKind), static_cast<unsigned long>(payload.miFormat),
                      353, 99);
  // An empty program alone could mean either "never asked" or "none wanted", so oNoProgram is
  // tested as well.
  const bool remembered = dialog.oNoProgram() || !dialog.rsGetAppl().empty();
  if (!remembered && dialog.DoModal() != IDOK) {
    payload.msProgram.clear();
    return;
  }
  // "No program", remembered or chosen now: empty, the result is not opened.
  payload.msProgram = dialog.rsGetAppl();
}

// The object is created at the first call and lives until the program ends, so the worker may keep
// the reference.
IPublishStart& rClientPublishStart() {
  static CClientPublishStart start;
  return start;
}

// Builds the controls only. The naming texts, endings and enabled states follow in OnInitDialog,
// once the profile and the server's rules have been read.
CDlgTocPublishFolder::CDlgTocPublishFolder(const std::wstring& folder, bool tocMode, bool documents,
                                           std::uint32_t pubFlags, CWnd* parent)
    : CDialogVX(585, 153, 353, parent), mCore(folder, tocMode, documents, pubFlags) {
  setWindowTitle(qsTemplateText(L"Publikationsverzeichnis", L"Publication Directory"));
  auto* layout = new QVBoxLayout(this);
  auto* folderRow = new QHBoxLayout;
  mpFolder = new QLineEdit(qsUnits(folder), this);
  mpFolder->setMinimumWidth(360);
  // Shows a long path from its start; after setting the text the cursor would stand at the end.
  mpFolder->setCursorPosition(0);
  CWnd::SetDlgCtrlID(mpFolder, 1547);
  auto* browse = pBrowseButton(this, 1548);
  connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
  folderRow->addWidget(mpFolder), folderRow->addWidget(browse);
  layout->addLayout(folderRow);
  auto* naming = new QGroupBox(QStringLiteral("Pre-/Suffix"), this);
  CWnd::SetDlgCtrlID(naming, 1589);
  auto* grid = new QGridLayout(naming);
  // The index means the same in these ids, in mpUse and mpTexts and in the core: 0 document
  // prefix, 1 document suffix, 2 graphic prefix, 3 graphic suffix. The ids do not simply
  // alternate: for graphics both boxes come first, 1553 and 1554, then both texts, 1555 and 1556.
  const int useIds[4] = {1549, 1551, 1553, 1554}, textIds[4] = {1550, 1552, 1555, 1556};
  grid->addWidget(new QLabel(qsTemplateText(L"Dokumente:", L"Documents:")), 0, 0);
  grid->addWidget(new QLabel(qsTemplateText(L"Grafiken:", L"Graphics:")), 1, 0);
  for (int i = 0; i < 4; ++i) {
    mpUse[i] = new QCheckBox(i % 2 == 0 ? qsTemplateText(L"Präfix verwenden:", L"use prefix:")
                                        : qsTemplateText(L"Suffix verwenden:", L"use suffix:"), naming);
    CWnd::SetDlgCtrlID(mpUse[i], useIds[i]);
    mpTexts[i] = new QLineEdit(naming);
    mpTexts[i]->setReadOnly(true);
    CWnd::SetDlgCtrlID(mpTexts[i], textIds[i]);
    // The row is the object type and the column pair is prefix or suffix. For i = 3 this gives row
    // 1, with the box in column 3 and the text in column 4.
    grid->addWidget(mpUse[i], i / 2, 1 + (i % 2) * 2), grid->addWidget(mpTexts[i], i / 2, 2 + (i % 2) * 2);
  }
  layout->addWidget(naming);
  auto* masl = new QGroupBox(QStringLiteral("Master/Slave"), this);
  CWnd::SetDlgCtrlID(masl, 1590);
  auto* maslLayout = new QGridLayout(masl);
  mpDocList = new QListWidget(masl);
  mpGraphicList = new QListWidget(masl);
  CWnd::SetDlgCtrlID(mpDocList, 1592);
  CWnd::SetDlgCtrlID(mpGraphicList, 1597);
  auto* docLabel = new QLabel(qsTemplateText(L"Mögliche zusätzliche Dokumentendungen:", L"Possible additional document extensions:"), masl);
  auto* graphicLabel = new QLabel(qsTemplateText(L"Mögliche zusätzliche Grafikendungen:", L"Possible additional graphic extensions:"), masl);
  // The labels get ids so that OnInitDialog can find and disable them without keeping pointers.
  CWnd::SetDlgCtrlID(docLabel, 1591);
  CWnd::SetDlgCtrlID(graphicLabel, 1596);
  maslLayout->addWidget(docLabel, 0, 0), maslLayout->addWidget(graphicLabel, 0, 1);
  maslLayout->addWidget(mpDocList, 1, 0), maslLayout->addWidget(mpGraphicList, 1, 1);
  maslLayout->addLayout(pTwoButtons(this, mpDocList, 1593, 1594), 2, 0);
  maslLayout->addLayout(pTwoButtons(this, mpGraphicList, 1598, 1599), 2, 1);
  layout->addWidget(masl);
  layout->addLayout(pOkCancelRow(*this));
}

BOOL CDlgTocPublishFolder::OnInitDialog() {
  CDialogVX::OnInitDialog();
  SMasterSlaveRuleList* rules = nullptr;
  // A failed call may leave a partly filled list. It is freed, and the core then loads with null,
  // so the dialog still opens without the server's rules.
  if (!oRpcMasterSlaveRules(rSession(), nullptr, rules)) {
    FreeRpcMasterSlaveRules(rules);
    rules = nullptr;
  }
  mCore.Load(BuildPrefixSuffixText(mCore.oDocumentContext()),
             static_cast<std::uint32_t>(iGetProfileInt(L"Path", L"ExportUsePreSuffix", 0)), rules);
  // The rules are gone after this line, so the core must not keep pointers into the list beyond
  // Load.
  FreeRpcMasterSlaveRules(rules);
  for (int i = 0; i < 4; ++i) {
    mpTexts[i]->setText(qsUnits(mCore.rsText(i)));
    mpUse[i]->setChecked(mCore.mabUse[i]);
    mpUse[i]->setEnabled(mCore.oUseEnabled(i));
    mpTexts[i]->setEnabled(mCore.oUseEnabled(i));
  }
  const auto fill = [](QListWidget* list, const std::vector<std::wstring>& endings, bool enabled) {
    for (const std::wstring& ending : endings) {
      // Passing the list to the constructor appends the item. The rows therefore stand in the
      // order of the core's endings, which OnOK relies on when it stores ticks by row number.
      auto* item = new QListWidgetItem(qsUnits(ending), list);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    list->setEnabled(enabled);
  };
  fill(mpDocList, mCore.mvsDocEndings, mCore.oDocEndingsList());
  fill(mpGraphicList, mCore.mvsGraphicEndings, mCore.oGraphicEndingsList());
  // The two buttons of a list follow the state of that list, while its label has a state of its
  // own in the core.
  for (const auto& [id, on] : {std::pair{1591, mCore.oDocEndingsLabel()}, std::pair{1596, mCore.oGraphicEndingsLabel()},
                               std::pair{1593, mCore.oDocEndingsList()}, std::pair{1594, mCore.oDocEndingsList()},
                               std::pair{1598, mCore.oGraphicEndingsList()}, std::pair{1599, mCore.oGraphicEndingsList()}})
    if (QWidget* control = GetDlgItem(id)) control->setEnabled(on);
  return TRUE;
}

// Starts from the text now in the field, which may differ from the folder the dialog was opened
// with.
void CDlgTocPublishFolder::Browse() {
  std::wstring chosen;
  if (oPickExportFolder(sUnits(mpFolder->text()), chosen)) mpFolder->setText(qsUnits(chosen));
}

// The folder is checked first. A nonzero result is the id of the message to show, and the dialog
// then stays open with nothing but the folder taken over.
void CDlgTocPublishFolder::OnOK() {
  mCore.msFolder = sUnits(mpFolder->text());
  if (const DWORD fault = mCore.uOk()) {
    oErrorMsg(MsgId{fault});
    return;
  }
  for (int i = 0; i < 4; ++i) mCore.mabUse[i] = mpUse[i]->isChecked();
  // Row i belongs to tick i, so the tick vectors must already have one entry per row. Do not sort
  // the lists or add rows outside OnInitDialog.
  for (int i = 0; i < mpDocList->count(); ++i) mCore.mvDocTicks[static_cast<std::size_t>(i)] = mpDocList->item(i)->checkState() == Qt::Checked;
  for (int i = 0; i < mpGraphicList->count(); ++i)
    mCore.mvGraphicTicks[static_cast<std::size_t>(i)] = mpGraphicList->item(i)->checkState() == Qt::Checked;
  CDialogVX::OnOK();
}

void CDlgTocPublishFolder::GetResults(std::wstring& folder, std::uint32_t& options, std::vector<std::wstring>& docEndings,
                                      std::vector<std::wstring>& graphicEndings) const {
  mCore.GetResults(folder, options, docEndings, graphicEndings);
}

// Builds the shared rows but no OK and Cancel row. The derived class adds that one last, below its
// own options.
CDlgTocPublishFolderBase::CDlgTocPublishFolderBase(UINT templateId, DWORD helpId, const std::wstring& folder,
                                                   std::uint32_t pubFlags, CWnd* parent)
    : CDialogVX(templateId, helpId, 353, parent), mCore(folder, pubFlags, uGetNumberOfProcessors()) {
  setWindowTitle(qsTemplateText(L"Publikation - Leafscope", L"Publication - Leafscope"));
  auto* layout = new QFormLayout(this);
  auto* folderRow = new QHBoxLayout;
  mpFolder = new QLineEdit(qsUnits(folder), this);
  mpFolder->setMinimumWidth(360);
  mpFolder->setCursorPosition(0);
  CWnd::SetDlgCtrlID(mpFolder, 1792);
  auto* browse = pBrowseButton(this, 1793);
  connect(browse, &QPushButton::clicked, this, [this] {
    std::wstring chosen;
    if (oPickExportFolder(sUnits(mpFolder->text()), chosen)) mpFolder->setText(qsUnits(chosen));
  });
  folderRow->addWidget(mpFolder), folderRow->addWidget(browse);
  layout->addRow(qsTemplateText(L"Zielverzeichnis:", L"Target directory:"), folderRow);
  auto* debug = new QHBoxLayout;
  mpYes = new QRadioButton(qsTemplateText(L"ja", L"yes"), this);
  mpNo = new QRadioButton(qsTemplateText(L"nein", L"no"), this);
  CWnd::SetDlgCtrlID(mpYes, 1797);
  CWnd::SetDlgCtrlID(mpNo, 1798);
  debug->addWidget(mpYes), debug->addWidget(mpNo), debug->addStretch();
  layout->addRow(qsTemplateText(L"Erweiterte Meldungen:", L"Extended messages:"), debug);
  mpCores = new QComboBox(this);
  CWnd::SetDlgCtrlID(mpCores, 1799);
  layout->addRow(qsTemplateText(L"Benutzte Kerne:", L"Used cores:"), mpCores);
  auto* scale = new QHBoxLayout;
  mpScale = new QLineEdit(this);
  // The validator stops letters and values that are too large while typing, but a half-finished
  // entry such as an empty field can still be there when OK is pressed.
  mpScale->setValidator(new QIntValidator(1, 10000, mpScale));
  CWnd::SetDlgCtrlID(mpScale, 1803);
  scale->addWidget(mpScale), scale->addWidget(new QLabel(QStringLiteral("%"))), scale->addStretch();
  layout->addRow(qsTemplateText(L"Symbolskalierung:", L"Symbole Scale:"), scale);
}

BOOL CDlgTocPublishFolderBase::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // Core count n stands at index n - 1 and carries n as its data. With muCores = 4 the entry at
  // index 3 is selected, and OnOK reads 4 back from the data.
  for (DWORD n = 1; n <= mCore.uProcessors(); ++n) mpCores->addItem(QString::number(n), static_cast<uint>(n));
  mpCores->setCurrentIndex(static_cast<int>(mCore.muCores) - 1);
  (mCore.mbDebug ? mpYes : mpNo)->setChecked(true);
  mpScale->setText(QString::number(mCore.muScale));
  return TRUE;
}

void CDlgTocPublishFolderBase::OnOK() {
  mCore.msFolder = sUnits(mpFolder->text());
  mCore.mbDebug = mpYes->isChecked();
  mCore.muCores = mpCores->currentData().toUInt();
  // Text that is no number, such as an empty field, becomes 0 here and goes to the core's check as
  // 0.
  mCore.muScale = mpScale->text().toUInt();
  // The check comes after all fields are stored, so that the core judges the values as a whole.
  if (const DWORD fault = mCore.uOk()) {
    oErrorMsg(MsgId{fault});
    return;
  }
  CDialogVX::OnOK();
}

// Copies just the three values this dialog has controls for. The core fills a temporary, so the
// caller's other options keep their values, and the publication flags are dropped.
void CDlgTocPublishFolderBase::GetOptions(std::wstring& folder, SPubInfoOptions& options) const {
  std::uint32_t unused = 0;
  SPubInfoOptions all;
  mCore.GetOptions(folder, unused, all);
  options.mbDebug = all.mbDebug;
  options.muUsedCores = all.muUsedCores;
  options.muSymScale = all.muSymScale;
}

CDlgTocPublishFolderIETD::CDlgTocPublishFolderIETD(const std::wstring& folder, std::uint32_t pubFlags, CWnd* parent)
    : CDlgTocPublishFolderBase(587, 171, folder, pubFlags, parent) {
  // The cast relies on the base constructor having installed a QFormLayout. Changing the layout
  // type there breaks this line without a compile error.
  auto* layout = static_cast<QFormLayout*>(this->layout());
  auto* options = new QGroupBox(qsTemplateText(L"Mögliche Optionen", L"Possible Options"), this);
  auto* box = new QVBoxLayout(options);
  mpPdf = new QCheckBox(qsTemplateText(L"Erstellung einer Druckausgabe (PDF)", L"Creation of a print edition (PDF)"), options);
  mpWiring = new QCheckBox(qsTemplateText(L"Vorbereitung für Verdrahtungsansicht", L"Preparation for wiring view"), options);
  mpPacket = new QCheckBox(qsTemplateText(L"Erstellung eines Publikationspakets", L"Creation of a publication packet"), options);
  CWnd::SetDlgCtrlID(mpPdf, 1790);
  CWnd::SetDlgCtrlID(mpWiring, 1838);
  CWnd::SetDlgCtrlID(mpPacket, 1841);
  box->addWidget(mpPdf), box->addWidget(mpWiring), box->addWidget(mpPacket);
  layout->addRow(options);
  auto* reset = new QPushButton(qsTemplateText(L"Zurücksetzen", L"Reset"), this);
  CWnd::SetDlgCtrlID(reset, 1853);
  connect(reset, &QPushButton::clicked, this, [this] { ResetWorkFolder(); });
  layout->addRow(pOkCancelRow(*this, {reset}));
}

// The PDF and wiring boxes start from the core's values, but the packet box starts unticked each
// time and must be chosen anew.
BOOL CDlgTocPublishFolderIETD::OnInitDialog() {
  CDlgTocPublishFolderBase::OnInitDialog();
  mpPdf->setChecked(mCore.mbPdf);
  mpWiring->setChecked(mCore.mbWiring);
  mpPacket->setChecked(false);
  return TRUE;
}

// The own boxes are stored first, because the base class checks the input and closes the dialog.
// If it refuses, they are simply read again at the next OK.
void CDlgTocPublishFolderIETD::OnOK() {
  mCore.mbPdf = mpPdf->isChecked();
  mCore.mbWiring = mpWiring->isChecked();
  mCore.mbPacket = mpPacket->isChecked();
  CDlgTocPublishFolderBase::OnOK();
}

// Hides the base version, which has other parameters. This one passes on everything the core
// delivers, including the changed publication flags.
void CDlgTocPublishFolderIETD::GetOptions(std::wstring& folder, std::uint32_t& pubFlags, SPubInfoOptions& options) const {
  mCore.GetOptions(folder, pubFlags, options);
}

// Takes effect as soon as the question is answered with yes, so cancelling the dialog afterwards
// does not bring the folder back. Any other answer leaves it alone.
void CDlgTocPublishFolderIETD::ResetWorkFolder() {
  if (iErrorAsk(quillon_msg::kReallyWantResetPublicationContext) != IDYES) return;
  DeletePathComplete(rsCacheRoot() + L"/__Publish/__WorkPublish", false);
}

CDlgTocPublishNew::CDlgTocPublishNew(bool s1000d, bool tocMode, CWnd* parent)
    : CDialogVX(590, 100, 0, parent), mbS1000D(s1000d), mbTocMode(tocMode) {
  setWindowTitle(qsTemplateText(L"Neue Publikationsanweisung hinzufügen", L"Add new Publication Instruction"));
  auto* layout = new QFormLayout(this);
  mpName = new QLineEdit(this);
  mpName->setMaxLength(64);
  CWnd::SetDlgCtrlID(mpName, 1431);
  layout->addRow(qsTemplateText(L"Name:", L"Name:"), mpName);
  mList.ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  mList.SetExtendedStyle(mList.uGetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.iAddColumn(sToolText(quillon_msg::kType), 100, eSortText);
  mList.iAddColumn(sToolText(quillon_msg::kFormat), 106, eSortText);
  // Besides type and format each row has two more columns with their numbers. They are hidden from
  // the user but read by OnOK.
  mList.SetHiddenCols(2);
  mpView = new CSortListView(mList, this);
  mpView->setDragEnabled(false);
  CWnd::SetDlgCtrlID(mpView, 1308);
  layout->addRow(qsTemplateText(L"Typ:", L"Type:"), mpView);
  // A double click counts as OK and goes through the same test for a selected row.
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] { OnOK(); });
  layout->addRow(pOkCancelRow(*this));
}

// The view works on mList, which is a member and is destroyed before the QWidget base deletes its
// children. Deleting the view here ends it while the list still exists; it also leaves its parent,
// so it is not deleted twice.
CDlgTocPublishNew::~CDlgTocPublishNew() { delete mpView; }

BOOL CDlgTocPublishNew::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // The offered rows depend on the two modes and the flags of the open project. The list must be
  // filled before SyncFromList, which brings the rows into the view.
  for (const SNewInstructionRow& row : vNewInstructionRows(mbS1000D, mbTocMode, static_cast<std::uint32_t>(rOpenProject().miFlags)))
    mList.AddItem(std::vector<std::wstring>{row.mpType, row.mpFormat, std::to_wstring(row.miKind), std::to_wstring(row.miFormat)});
  mpView->SyncFromList();
  return TRUE;
}

void CDlgTocPublishNew::OnOK() {
  const DWORD row = mList.uGetSelectedItem();
  // This value means that no row is selected. The message is shown and the dialog stays open.
  if (row == 0xFFFFFFFFu) {
    oErrorMsg(quillon_msg::kSelectTypePublication);
    return;
  }
  msName = sUnits(mpName->text());
  // Kind and format are read from the row's own hidden columns and not worked out from its
  // position, so the result holds however the user has sorted the list. Base 10 matches the text
  // that std::to_wstring wrote.
  miKind = static_cast<std::int32_t>(std::wcstol(mList.GetItemText(static_cast<int>(row), 2).c_str(), nullptr, 10));
  miFormat = static_cast<std::int32_t>(std::wcstol(mList.GetItemText(static_cast<int>(row), 3).c_str(), nullptr, 10));
  CDialogVX::OnOK();
}

// Ctrl+P exports the list and goes no further. With Shift or Alt held as well, and for all other
// keys, the base class decides, so its usual key handling keeps working.
void CDlgTocPublishNew::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (event->key() == Qt::Key_P && (mods & Qt::ControlModifier) && !(mods & (Qt::ShiftModifier | Qt::AltModifier))) {
    SortListExcelExport(mList, false, nullptr, nullptr);
    return;
  }
  CDialogVX::keyPressEvent(event);
}

}  // namespace quillon
