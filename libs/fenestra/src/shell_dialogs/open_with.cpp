/*
 * Lets the user choose the program that opens a file, from a list of offered programs or by
 * browsing for an executable. mPrograms maps the displayed names to paths, and the list rows carry
 * just the names, so OnOK looks the path up by row text. When the dialog is opened for a
 * publication type, the choice is remembered in the registry: the constructor reads it,
 * OnInitDialog preselects it and OnOK writes it back. A special first row then stands for using no
 * program.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cwctype>

#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "fenestra/toolbars.h"
#include "fundel/messages.h"
#include "fundel/registry.h"
#include "fundel/shell.h"
#include "shell_dialogs/startup.h"
#include "startup/qt_text.h"

namespace fenestra_open_with {

constexpr const wchar_t* gpcSection = L"Publish\\StartAppl";
// What the profile stores for "no program".
constexpr const wchar_t* gpcNoProgram = L"<none>";

// Lowers one character at a time, so the length stays the same.
std::wstring sLower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

std::wstring sFileName(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring sText(DWORD id) { return sGetErrorTextW(eGetUserLanguage(), MsgId{id}); }

}  // namespace fenestra_open_with

// Orders mPrograms without regard to case, which makes "Viewer" and "viewer" the same key and
// sorts the rows accordingly.
bool CDlgOpenWith::SNoCase::operator()(const std::wstring& a, const std::wstring& b) const {
  return fenestra_open_with::sLower(a) < fenestra_open_with::sLower(b);
}

CDlgOpenWith::CDlgOpenWith(unsigned long iconId, unsigned long helpId)
    : CDialogVX(314, static_cast<DWORD>(helpId), static_cast<DWORD>(iconId), nullptr) {
  Build();
}

CDlgOpenWith::CDlgOpenWith(bool alwaysByDefault, unsigned long typeFirst, unsigned long typeSecond,
                           unsigned long iconId, unsigned long helpId)
    : CDialogVX(314, static_cast<DWORD>(helpId), static_cast<DWORD>(iconId), nullptr),
      mbAlwaysByDefault(alwaysByDefault),
      muTypeFirst(typeFirst),
      muTypeSecond(typeSecond) {
  Build();
  std::wstring saved;
  if (oGetRegValue(HKEY_CURRENT_USER, sGetProfileKey(fenestra_open_with::gpcSection).c_str(), sGetProfileEntry().c_str(),
                   saved)) {
    // The stored value has three meanings: the marker for no program, a program path, or an empty
    // string. The last leaves both members saying that nothing is remembered.
    mbNoProgram = saved == fenestra_open_with::gpcNoProgram;
    if (!mbNoProgram) msProgram = saved;
  }
}

// Types 3 and 7 give "3_7". The separator keeps pairs such as 1, 23 and 12, 3 apart.
std::wstring CDlgOpenWith::sGetProfileEntry() const {
  return std::to_wstring(muTypeFirst) + L"_" + std::to_wstring(muTypeSecond);
}

void CDlgOpenWith::Build() {
  bool german = eGetUserLanguage() == eLangGerman;
  SetTemplateSize(223, 209);
  setWindowTitle(german ? QStringLiteral("Öffnen mit...") : QStringLiteral("Open With"));
  auto* label = new QLabel(german ? QStringLiteral("Installierte Programme:") : QStringLiteral("Installed Programs:"), this);
  mpList = new QTreeWidget(this);
  mpList->setHeaderHidden(true);
  mpList->setRootIsDecorated(false);
  mpList->setColumnCount(1);
  mpList->setSelectionMode(QAbstractItemView::SingleSelection);
  mpList->setIconSize(QSize(16, 16));
  mpAlways = new QCheckBox(german ? QStringLiteral("Diesen Publikationstyp immer mit diesem Programm öffnen")
                                  : QStringLiteral("Always use this program to open this publication type"), this);
  mpOk = new QPushButton(QStringLiteral("OK"), this);
  // OK stays disabled until a row is selected, which the selection handler below checks.
  mpOk->setEnabled(false);
  auto* cancel = new QPushButton(german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"), this);
  auto* browse = new QPushButton(german ? QStringLiteral("Durchsuchen...") : QStringLiteral("Browse..."), this);
  SetDlgCtrlID(mpList, 1289);
  SetDlgCtrlID(mpAlways, 1288);
  SetDlgCtrlID(mpOk, IDOK);
  SetDlgCtrlID(cancel, IDCANCEL);
  SetDlgCtrlID(browse, 1287);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(mpList, 1);
  layout->addWidget(mpAlways);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(browse);
  buttons->addStretch(1);
  buttons->addWidget(mpOk);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(mpOk, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
  connect(mpList, &QTreeWidget::itemSelectionChanged, this,
          [this] { mpOk->setEnabled(!mpList->selectedItems().isEmpty()); });
  // A double click selects the row and confirms at once, just like OK.
  connect(mpList, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

// The language and the resource handle must be in place before the dialog loads its texts, and the
// handle is held until it closes.
int CDlgOpenWith::DoModal() {
  SetThreadLang(eGetUserLanguage());
  CResHandle resources(gpcDllNameFenestra);
  return CDialogVX::DoModal();
}

QTreeWidgetItem* CDlgOpenWith::pAddRow(const std::wstring& name, const QIcon& icon) {
  auto* row = new QTreeWidgetItem(mpList);
  row->setText(0, qsFromW(name));
  if (!icon.isNull()) row->setIcon(0, icon);
  return row;
}

// Accepts null and then leaves the selection alone.
void CDlgOpenWith::SelectRow(QTreeWidgetItem* row) {
  if (!row) return;
  mpList->setCurrentItem(row);
  row->setSelected(true);
  mpList->scrollToItem(row);
}

// Fills the program rows first and inserts the row for no program above them. The selection comes
// last, since oAddProgram expects that row at index 0.
BOOL CDlgOpenWith::OnInitDialog() {
  using namespace fenestra_open_with;
  CDialogVX::OnInitDialog();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!oHasType()) mpAlways->hide();
  else mpAlways->setChecked(mbAlwaysByDefault && (mbNoProgram || !msProgram.empty()));
  // If two offered programs share a name apart from case, they become one row, and the later path
  // wins.
  for (const SOfferedProgram& program : vGetOfferedPrograms()) mPrograms[program.sName] = program.sPath;
  QTreeWidgetItem* remembered = nullptr;
  for (const auto& [name, path] : mPrograms) {
    QTreeWidgetItem* row = pAddRow(name, hGetProgramIcon(path));
    // The remembered program is recognised by its path, as the registry holds no display name.
    if (oHasType() && sLower(path) == sLower(msProgram)) remembered = row;
  }
  if (oHasType()) {
    // Created without a parent so that it can be inserted at the top instead of being appended;
    // the list owns it from then on.
    mpNoProgramRow = new QTreeWidgetItem();
    mpNoProgramRow->setText(0, qsFromW(sText(fenestra_msg::kNoProgram)));
    mpList->insertTopLevelItem(0, mpNoProgramRow);
    // A remembered program that is among the offered ones comes first, then the choice of no
    // program. A saved path that isn't offered gets a row of its own, so an earlier browsed
    // program appears again.
    if (remembered) SelectRow(remembered);
    else if (mbNoProgram) SelectRow(mpNoProgramRow);
    else if (!msProgram.empty()) oAddProgram(msProgram);
  }
  mpList->resizeColumnToContents(0);
  QApplication::restoreOverrideCursor();
  return TRUE;
}

// Whether a program is known is decided by its display name, not its path. For a known name the
// existing row is selected and the path already stored stays in use. Returns false if the name is
// known but has no row.
bool CDlgOpenWith::oAddProgram(const std::wstring& path) {
  using namespace fenestra_open_with;
  std::wstring name = sFileName(path);
  oGetFriendlyName(name, path, name);
  auto known = mPrograms.find(name);
  if (known != mPrograms.end()) {
    // Starts after the row for no program, so a program that happens to bear the same label can't
    // select it.
    int start = oHasType() ? 1 : 0;
    for (int i = start; i < mpList->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = mpList->topLevelItem(i);
      if (row->text(0).compare(qsFromW(name), Qt::CaseInsensitive) == 0) {
        SelectRow(row);
        mpList->setFocus();
        return true;
      }
    }
    return false;
  }
  mPrograms[name] = path;
  SelectRow(pAddRow(name, hGetProgramIcon(path)));
  mpList->setFocus();
  return true;
}

void CDlgOpenWith::OnBrowse() {
  QFileDialog dialog(this, qsFromW(fenestra_open_with::sText(fenestra_msg::kOpen38119)));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QFileInfo chosen(dialog.selectedFiles().first());
  // Programs only: an executable file.
  if (!chosen.isFile() || !chosen.isExecutable()) return;
  oAddProgram(sFromQ(chosen.absoluteFilePath()));
}

// Takes over the selected row. Without a selection, or if the name isn't found in mPrograms, the
// earlier choice remains.
void CDlgOpenWith::OnOK() {
  QList<QTreeWidgetItem*> selected = mpList->selectedItems();
  if (!selected.isEmpty() && selected.first() == mpNoProgramRow) {
    mbNoProgram = true;
    msProgram.clear();
  } else if (!selected.isEmpty()) {
    auto found = mPrograms.find(sFromQ(selected.first()->text(0)));
    if (found != mPrograms.end()) {
      mbNoProgram = false;
      msProgram = found->second;
    }
  }
  if (oHasType()) {
    // The key is created before the value is set, as it may not exist yet.
    std::wstring key = sGetProfileKey(fenestra_open_with::gpcSection);
    oCreateRegKey(HKEY_CURRENT_USER, key.c_str());
    // An unchecked box stores an empty string, which replaces an earlier choice; the next time the
    // dialog opens for this type, nothing is preselected. With the box checked, either the marker
    // or the path is stored.
    oSetRegValue(HKEY_CURRENT_USER, key.c_str(), sGetProfileEntry().c_str(),
                 !mpAlways->isChecked() ? std::wstring()
                 : mbNoProgram          ? std::wstring(fenestra_open_with::gpcNoProgram)
                                        : msProgram);
  }
  CDialogVX::OnOK();
}
