// The export dialog's widgets; the rules are CFileExportChoice's.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_export.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/edits.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/project_folders.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/project_calls.h"
#include "quillon/base/profile_store.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free.h"

namespace {

// Collects the target folder, the sort and affix options and the ticked pairs for an export. The
// constructor only builds the controls; OnInitDialog loads what mChoice needs and copies its state
// into them, and OnOK copies the input back and lets mChoice accept or refuse it. A refusal keeps
// the dialog open with a message. oAskExportKind runs the whole exchange and hands out results
// only after an accepted OK.
constexpr UINT kTemplateExport = 513;
constexpr DWORD kHelpDocuments = 32, kHelpGraphics = 33, kDialogIcon = 353;
constexpr DWORD kIconDocuments = 1048, kIconGraphics = 1049;

QString qsText(DWORD id) { return QString::fromStdWString(sOperationText(id)); }

// Gives the folder chooser a plain function to call for testing a path; the rule itself lies in
// oIsExportFolderAllowed.
bool oFolderOutsideCache(const std::wstring& path) { return oIsExportFolderAllowed(path); }

}  // namespace

CDlgFileExport::CDlgFileExport(bool documents, const std::wstring& folder, bool documentsToo, bool sortStart,
                               std::vector<std::wstring>& pairs, CWnd* parent)
    : CDialogVX(kTemplateExport, documents ? kHelpDocuments : kHelpGraphics, kDialogIcon, parent),
      mChoice(documents, folder, documentsToo, sortStart, pairs) {
  auto* layout = new QVBoxLayout(this);
  auto* target = new QGroupBox(qsTemplateText(L"Zielverzeichnis", L"Target directory"), this);
  auto* targetRow = new QHBoxLayout(target);
  mpFolder = new CEditDrop(target);
  SetDlgCtrlID(mpFolder, 1479);
  mpBrowse = new QPushButton(QStringLiteral("..."), target);
  SetDlgCtrlID(mpBrowse, 1481);
  targetRow->addWidget(mpFolder, 1);
  targetRow->addWidget(mpBrowse);
  layout->addWidget(target);
  mpSort = new QCheckBox(qsTemplateText(L"Dateien in Unterverzeichnisse nach 'Erweiterung' sortieren",
                                        L"sort files into subfolder by 'extension'"), this);
  SetDlgCtrlID(mpSort, 1568);
  layout->addWidget(mpSort);

  auto* affixes = new QGroupBox(qsTemplateText(L"Pr\u00e4-/Suffix", L"Pre-/Suffix"), this);
  auto* grid = new QGridLayout(affixes);
  mpUsePrefix = new QCheckBox(qsTemplateText(L"Pr\u00e4fix verwenden:", L"use prefix:"), affixes);
  mpUseSuffix = new QCheckBox(qsTemplateText(L"Suffix verwenden:", L"use suffix:"), affixes);
  SetDlgCtrlID(mpUsePrefix, 1505);
  SetDlgCtrlID(mpUseSuffix, 1506);
  mpPrefix = new QLabel(QStringLiteral("<prefix>"), affixes);
  mpSuffix = new QLabel(QStringLiteral("<suffix>"), affixes);
  // Forced to plain text, because the automatic detection of QLabel could take something like
  // <prefix> for markup and not show it.
  mpPrefix->setTextFormat(Qt::PlainText);
  mpSuffix->setTextFormat(Qt::PlainText);
  SetDlgCtrlID(mpPrefix, 1482);
  SetDlgCtrlID(mpSuffix, 1483);
  grid->addWidget(mpUsePrefix, 0, 0);
  grid->addWidget(mpPrefix, 0, 1);
  grid->addWidget(mpUseSuffix, 1, 0);
  grid->addWidget(mpSuffix, 1, 1);
  grid->setColumnStretch(1, 1);
  layout->addWidget(affixes);

  auto* related = new QGroupBox(qsTemplateText(L"Master/Slave", L"Master/Slave"), this);
  auto* relatedLayout = new QGridLayout(related);
  mpPairsLabel = new QLabel(qsTemplateText(L"M\u00f6gliche Master/Slave-Paare:", L"Possible pares of Master/Slave:"),
                            related);
  SetDlgCtrlID(mpPairsLabel, 1574);
  mpPairs = new QListWidget(related);
  // Selecting and ticking are separate here: several rows can be highlighted, but OnOK reads only
  // the check marks.
  mpPairs->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SetDlgCtrlID(mpPairs, 1571);
  mpTickAll = new QPushButton(qsTemplateText(L"Alle", L"All"), related);
  mpUntickAll = new QPushButton(qsTemplateText(L"Keine", L"None"), related);
  SetDlgCtrlID(mpTickAll, 1572);
  SetDlgCtrlID(mpUntickAll, 1573);
  relatedLayout->addWidget(mpPairsLabel, 0, 0, 1, 2);
  relatedLayout->addWidget(mpPairs, 1, 0, 3, 1);
  relatedLayout->addWidget(mpTickAll, 1, 1);
  relatedLayout->addWidget(mpUntickAll, 2, 1);
  layout->addWidget(related, 1);
  pAddOkCancelRow(this, layout);

  connect(mpBrowse, &QPushButton::clicked, this, [this] { ChooseFolder(); });
  connect(mpTickAll, &QPushButton::clicked, this, [this] { TickAll(true); });
  connect(mpUntickAll, &QPushButton::clicked, this, [this] { TickAll(false); });
  // Ctrl+A selects every pair (an edit that has the focus keeps its own Ctrl+A).
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this), &QShortcut::activated, this, [this] {
    // Highlights the rows without ticking them, then moves the focus to the list so that further
    // keys act on it.
    mpPairs->selectAll();
    mpPairs->setFocus();
  });
  SetTemplateSize(260, 220);
}

// The order matters: mChoice is completed from the server lists first, and only then are the affix
// labels and boxes set from it.
BOOL CDlgFileExport::OnInitDialog() {
  CDialogVX::OnInitDialog();
  const bool documents = mChoice.oIsDocuments();
  setWindowTitle(qsText(documents ? quillon_msg::kExportDocuments : quillon_msg::kExportGraphics));
  setWindowIcon(hGetIconRes(documents ? kIconDocuments : kIconGraphics));
  mpFolder->Init(CEditDrop::eFolders);
  mpFolder->setText(QString::fromStdWString(mChoice.msFolder));
  mpSort->setChecked(mChoice.mbSort);
  if (mChoice.oNeedsDefinitions()) {
    SMetaDefList* fields = nullptr;
    SExportDefList* definitions = nullptr;
    // The second call is made only if the first succeeds, and mChoice is filled only if both do.
    // Both lists are released right after, so FillPreSuffix must not keep pointers into them.
    if (oRpcMetaDefList(rSession(), documents, nullptr, fields) &&
        oRpcExportDefList(rSession(), documents, nullptr, definitions))
      mChoice.FillPreSuffix(fields, definitions);
    RpcFreeValue(fields);
    RpcFreeValue(definitions);
    // Also runs after a failed load, and then works on an mChoice without the affix definitions.
    mChoice.PresetBoxes(iGetProfileInt(L"Path", L"ExportUsePreSuffix", 0));
  }
  mpPrefix->setText(QString::fromStdWString(mChoice.msPrefix));
  mpSuffix->setText(QString::fromStdWString(mChoice.msSuffix));
  mpUsePrefix->setEnabled(mChoice.oPrefixEnabled());
  mpUseSuffix->setEnabled(mChoice.oSuffixEnabled());
  mpUsePrefix->setChecked(mChoice.mbUsePrefix);
  mpUseSuffix->setChecked(mChoice.mbUseSuffix);
  // Row i of the list widget stands for entry i of vPairRows. OnOK relies on this when it returns
  // the ticks by position, so the widget must not be sorted.
  const std::vector<std::wstring> rows = mChoice.vPairRows();
  for (const std::wstring& row : rows) {
    auto* item = new QListWidgetItem(QString::fromStdWString(row), mpPairs);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The flag alone shows no check box; the item gets one only when a check state has been set.
    item->setCheckState(Qt::Unchecked);
  }
  // With no pairs to offer, the label, the list and both buttons are greyed out together.
  for (QWidget* control : {static_cast<QWidget*>(mpPairsLabel), static_cast<QWidget*>(mpPairs),
                           static_cast<QWidget*>(mpTickAll), static_cast<QWidget*>(mpUntickAll)})
    control->setEnabled(!rows.empty());
  return TRUE;
}

// Starts from the folder now in the edit, even if it was typed and not yet accepted. The edit
// changes only when the chooser ends with IDOK.
void CDlgFileExport::ChooseFolder() {
  const bool documents = mChoice.oIsDocuments();
  CDlgFolder chooser(sOperationText(documents ? quillon_msg::kSelectDirectoryExportDocuments : quillon_msg::kSelectDirectoryExportGraphics), eGetUserLanguage(),
                     mpFolder->text().toStdWString(), hGetIconRes(documents ? kIconDocuments : kIconGraphics), true,
                     nullptr, false);
  chooser.SetHelpTopic(documents ? kHelpDocuments : kHelpGraphics);
  // Covers only folders picked in the chooser. A path typed or dropped into the edit is first
  // examined by uAccept in OnOK, which is why that gets the cache root.
  chooser.SetTestFctn(oFolderOutsideCache);
  if (chooser.DoModal() == IDOK) mpFolder->setText(QString::fromStdWString(chooser.sGetPathName()));
}

// Acts on the whole list regardless of the selection, and does nothing when the list is empty.
void CDlgFileExport::TickAll(bool ticked) {
  for (int row = 0; row < mpPairs->count(); ++row) mpPairs->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// The options go into mChoice before uAccept is called, so they are already overwritten when it
// refuses. That has no lasting effect, since the next OK copies them again.
void CDlgFileExport::OnOK() {
  mChoice.mbSort = mpSort->isChecked();
  mChoice.mbUsePrefix = mpUsePrefix->isChecked();
  mChoice.mbUseSuffix = mpUseSuffix->isChecked();
  std::vector<bool> ticked;
  // One entry for each row, in list order: three rows with only the second ticked give false,
  // true, false.
  for (int row = 0; row < mpPairs->count(); ++row) ticked.push_back(mpPairs->item(row)->checkState() == Qt::Checked);
  const std::uint32_t refusal = mChoice.uAccept(mpFolder->text().toStdWString(), ticked, rsCacheRoot());
  // A nonzero result is the id of the message to show; 0 means accepted.
  if (refusal != 0) {
    oErrorMsg(MsgId{refusal});
    return;
  }
  CDialogVX::OnOK();
}

// On anything but IDOK this returns false and GetResult is not called, so nameOptions and sort
// keep the caller's values. The pairs do not come back through GetResult; they are handed over by
// reference when the dialog is built.
bool oAskExportKind(bool documents, std::wstring& folder, bool documentsToo, bool sortStart,
                    std::vector<std::wstring>& pairs, std::int32_t& nameOptions, bool& sort) {
  CDlgFileExport dialog(documents, folder, documentsToo, sortStart, pairs);
  if (dialog.DoModal() != IDOK) return false;
  dialog.GetResult(folder, nameOptions, sort);
  return true;
}
