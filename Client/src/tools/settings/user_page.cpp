// The widgets of the user-settings and messages pages.
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/tools/page_keys.h"
#include "fenestra/edits.h"
#include "fenestra/messages.h"
#include "quillon/tools/options_user.h"
#include "quillon/base/tool_texts.h"
#include "win/utf8.h"

namespace {

constexpr UINT kTemplateUser = 553;
constexpr DWORD kHelpUser = 118;
constexpr UINT kTemplateMessages = 552;
constexpr DWORD kHelpMessages = 155;
constexpr DWORD kIconBrowseFile = 56;
constexpr int kIdRole = Qt::UserRole;

bool oIsExecutableProgram(const QString& path) {
  struct stat info {};
  const std::string narrow = path.toStdString();
  return stat(narrow.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(narrow.c_str(), X_OK) == 0;
}

// Takes one dropped existing program: a regular file the user may execute.
class CEditDropProgram : public CEditDrop {
 public:
  using CEditDrop::CEditDrop;

 protected:
  static bool oOneProgram(const QMimeData* data) {
    return data->hasUrls() && data->urls().size() == 1 && data->urls().front().isLocalFile() &&
           oIsExecutableProgram(data->urls().front().toLocalFile());
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (oOneProgram(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (oOneProgram(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
  }
  void dropEvent(QDropEvent* event) override {
    if (!oOneProgram(event->mimeData())) return event->ignore();
    setText(event->mimeData()->urls().front().toLocalFile());
    event->acceptProposedAction();
  }
};

QCheckBox* pAddBox(QWidget* page, QVBoxLayout* layout, int id, const wchar_t* german, const wchar_t* english) {
  auto* box = new QCheckBox(qsTemplateText(german, english), page);
  CWnd::SetDlgCtrlID(box, id);
  layout->addWidget(box);
  return box;
}

}  // namespace

CPPOptionsUsr::CPPOptionsUsr(std::int32_t exportBits, FnDocumentsOpen documentsOpen, CWnd* parent)
    : CDialogEmbedded(kTemplateUser, kHelpUser, parent),
      mValues(ReadUserOptions(rOptions(), exportBits)),
      mfnDocumentsOpen(std::move(documentsOpen)) {
  auto* layout = new QVBoxLayout(this);
  mpChooseProject = pAddBox(this, layout, 1824, L"Programmstart: Projektauswahl anstelle von Start des zuletzt genutzen Projektes",
                            L"Start of application: Choose the project to open instead of loading the last project");
  mpFolderView = pAddBox(this, layout, 1847, L"Programmstart: Dokumenten- und Grafikliste immer in Ordneransicht",
                         L"Start of application: Show the list of documents and graphics with folders");
  mpNoticeCheckedOut = pAddBox(this, layout, 1826, L"Programmende: Meldung, ob noch Dateien ausgecheckt sind",
                               L"End of application: Notice if there are still checked out files");
  mpLinkOn = pAddBox(this, layout, 1823, L"ZERAN-Link Feature (lokaler Web-Service)", L"ZERAN Link feature (local web service)");
  auto* clicks = new QHBoxLayout;
  clicks->addWidget(new QLabel(qsTemplateText(L"Doppel-Klick für:", L"Double click to:"), this));
  mpRead = new QRadioButton(qsTemplateText(L"Lesen", L"Read"), this);
  mpEdit = new QRadioButton(qsTemplateText(L"Bearbeiten", L"Edit"), this);
  SetDlgCtrlID(mpRead, 1350);
  SetDlgCtrlID(mpEdit, 1348);
  clicks->addWidget(mpRead);
  clicks->addWidget(mpEdit);
  clicks->addStretch();
  layout->addLayout(clicks);
  mpNoAutoCheckIn = pAddBox(this, layout, 1601, L"Auto-Check In abschalten", L"Disable Auto-Check In");
  auto* tools = new QGroupBox(qsTemplateText(L"Vergleichswerkzeug für Dokumente", L"Tool for comparing documents"), this);
  auto* toolGrid = new QGridLayout(tools);
  mpTools[0] = new QRadioButton(qsTemplateText(L"Andere:", L"Other:"), tools);
  mpTools[1] = new QRadioButton(QStringLiteral("CSDiff"), tools);
  mpTools[2] = new QRadioButton(QStringLiteral("WinMerge"), tools);
  SetDlgCtrlID(mpTools[0], 1349);
  SetDlgCtrlID(mpTools[1], 1347);
  SetDlgCtrlID(mpTools[2], 1351);
  mpOtherPath = new CEditDropProgram(tools);
  SetDlgCtrlID(mpOtherPath, 1446);
  mpBrowse = new QToolButton(tools);
  SetDlgCtrlID(mpBrowse, 1101);
  toolGrid->addWidget(mpTools[1], 0, 0);
  toolGrid->addWidget(mpTools[2], 0, 1);
  toolGrid->addWidget(mpTools[0], 1, 0);
  toolGrid->addWidget(mpOtherPath, 1, 1);
  toolGrid->addWidget(mpBrowse, 1, 2);
  toolGrid->setColumnStretch(1, 1);
  layout->addWidget(tools);
  auto* exports = new QGroupBox(qsTemplateText(L"Voreinstellung für Export", L"Default settings for export"), this);
  auto* exportGrid = new QGridLayout(exports);
  exportGrid->addWidget(new QLabel(qsTemplateText(L"Dokumente:", L"Documents:"), exports), 0, 0);
  exportGrid->addWidget(new QLabel(qsTemplateText(L"Grafiken:", L"Graphics:"), exports), 1, 0);
  for (int i = 0; i < 4; ++i) {
    mpExport[i] = new QCheckBox(i % 2 ? qsTemplateText(L"nutze Suffix", L"use Suffix") : qsTemplateText(L"nutze Präfix", L"use Prefix"), exports);
    SetDlgCtrlID(mpExport[i], 1509 + i);
    exportGrid->addWidget(mpExport[i], i / 2, 1 + i % 2);
  }
  layout->addWidget(exports);
  layout->addStretch();
  for (int type = kCompareOther; type <= kCompareSwitches; ++type)
    connect(mpTools[type - 1], &QRadioButton::clicked, this, [this, type] { ChooseTool(type); });
  connect(mpBrowse, &QToolButton::clicked, this, [this] { ChooseProgram(); });
  connect(mpNoAutoCheckIn, &QCheckBox::clicked, this, [this] { OnNoAutoCheckIn(); });
  mpOtherPath->installEventFilter(this);
  SetTemplateSize(324, 200);
}

QCheckBox* CPPOptionsUsr::pGetExportBox(int bit) const {
  for (int i = 0; i < 4; ++i)
    if (bit == (1 << i)) return mpExport[i];
  return nullptr;
}

BOOL CPPOptionsUsr::OnInitDialog() {
  CDialogEmbedded::OnInitDialog();
  oAddButtonITT(mpBrowse, kIconBrowseFile, quillon_msg::kSelectComparingTool, mpToolTip, eGetUserLanguage());
  if (mpBrowse->icon().isNull()) mpBrowse->setText(QStringLiteral("..."));
  mpRead->setChecked(mValues.miDoubleClick == 0);
  mpEdit->setChecked(mValues.miDoubleClick == 1);
  msTwoTitlesPath = sFindTwoTitlesTool();
  msSwitchesPath = sFindSwitchesTool();
  mpTools[1]->setEnabled(!msTwoTitlesPath.empty());
  mpTools[2]->setEnabled(!msSwitchesPath.empty());
  mpOtherPath->Init(CEditDrop::eFiles);
  const int type = mValues.mCompareTool.miType;
  const bool other = type == kCompareOther && !mValues.mCompareTool.msPath.empty();
  mpOtherPath->setEnabled(other);
  mpBrowse->setEnabled(other);
  if (other) mpOtherPath->setText(QString::fromStdWString(mValues.msOtherPath));
  if (type >= kCompareOther && type <= kCompareSwitches && !mValues.mCompareTool.msPath.empty())
    mpTools[type - 1]->setChecked(true);
  mpChooseProject->setChecked(mValues.moChooseProject);
  mpFolderView->setChecked(mValues.moFolderView);
  mpNoticeCheckedOut->setChecked(mValues.moNoticeCheckedOut);
  mpLinkOn->setChecked(mValues.moLinkOn);
  mpNoAutoCheckIn->setChecked(mValues.moNoAutoCheckIn);
  const bool bits[4] = {mValues.moDocPrefix, mValues.moDocSuffix, mValues.moImgPrefix, mValues.moImgSuffix};
  for (int i = 0; i < 4; ++i) mpExport[i]->setChecked(bits[i]);
  return TRUE;
}

void CPPOptionsUsr::ChooseTool(int type) {
  mValues.mCompareTool.miType = type;
  if (type == kCompareTwoTitles) mValues.mCompareTool.msPath = msTwoTitlesPath;
  if (type == kCompareSwitches) mValues.mCompareTool.msPath = msSwitchesPath;
  mpTools[type - 1]->setChecked(true);
  mpOtherPath->setEnabled(type == kCompareOther);
  mpBrowse->setEnabled(type == kCompareOther);
}

void CPPOptionsUsr::ChooseProgram() {
  const QString start = mpOtherPath->text();
  const QString chosen = QFileDialog::getOpenFileName(this, qsToolText(quillon_msg::kSelectComparingTool), start, QString(), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
  if (!chosen.isEmpty() && oIsExecutableProgram(chosen)) mpOtherPath->setText(chosen);
  mpBrowse->setDown(false);
}

void CPPOptionsUsr::OnNoAutoCheckIn() {
  if (!mpNoAutoCheckIn->isChecked() || !mfnDocumentsOpen || !mfnDocumentsOpen()) return;
  mpNoAutoCheckIn->setChecked(false);
  oErrorMsg(quillon_msg::kCannotSelectOptionIfAlready);
}

bool CPPOptionsUsr::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mpOtherPath && event->type() == QEvent::FocusOut) oCheckComparePath();
  return CDialogEmbedded::eventFilter(watched, event);
}

bool CPPOptionsUsr::oCheckComparePath() {
  const std::wstring text = mpOtherPath->text().toStdWString();
  const DWORD error = uCheckComparePath(text);
  if (error) oErrorMsg(MsgId{error}, text);
  return error == 0;
}

SUserOptions CPPOptionsUsr::Values() const {
  SUserOptions values = mValues;
  values.miDoubleClick = mpRead->isChecked() ? 0 : 1;
  values.moChooseProject = mpChooseProject->isChecked();
  values.moFolderView = mpFolderView->isChecked();
  values.moNoticeCheckedOut = mpNoticeCheckedOut->isChecked();
  values.moLinkOn = mpLinkOn->isChecked();
  values.moNoAutoCheckIn = mpNoAutoCheckIn->isChecked();
  values.msOtherPath = mpOtherPath->text().toStdWString();
  values.moDocPrefix = mpExport[0]->isChecked();
  values.moDocSuffix = mpExport[1]->isChecked();
  values.moImgPrefix = mpExport[2]->isChecked();
  values.moImgSuffix = mpExport[3]->isChecked();
  return values;
}

CPPOptionsMsg::CPPOptionsMsg(CWnd* parent) : CDialogEmbedded(kTemplateMessages, kHelpMessages, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(qsTemplateText(L"Meldungen, die unterdrückt werden können:", L"Messages that could be suppressed:"), this));
  top->addStretch();
  auto* markAll = new QToolButton(this);
  auto* unmark = new QToolButton(this);
  SetDlgCtrlID(markAll, 1577);
  SetDlgCtrlID(unmark, 1578);
  const eLanguage language = eGetUserLanguage();
  oAddButtonITT(markAll, eButSelectAll, mpToolTip, language);
  oAddButtonITT(unmark, eButDeselect, mpToolTip, language);
  top->addWidget(markAll);
  top->addWidget(unmark);
  layout->addLayout(top);
  mpList = new QListWidget(this);
  SetDlgCtrlID(mpList, 1576);
  layout->addWidget(mpList, 1);
  connect(markAll, &QToolButton::clicked, this, [this] { CheckAll(true); });
  connect(unmark, &QToolButton::clicked, this, [this] { CheckAll(false); });
  SetTemplateSize(324, 200);
}

BOOL CPPOptionsMsg::OnInitDialog() {
  CDialogEmbedded::OnInitDialog();
  for (const SMessageRow& row : vMessageRows(gsetDontAskAgain)) {
    auto* item = new QListWidgetItem(QString::fromStdWString(row.msText), mpList);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(row.mbChecked ? Qt::Checked : Qt::Unchecked);
    item->setData(kIdRole, static_cast<uint>(row.muId));
    item->setToolTip(item->text());
  }
  return TRUE;
}

void CPPOptionsMsg::CheckAll(bool checked) {
  for (int row = 0; row < mpList->count(); ++row) mpList->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CPPOptionsMsg::StoreDontAskAgain(std::set<DWORD>& dontAskAgain) const {
  dontAskAgain.clear();
  for (int row = 0; row < mpList->count(); ++row)
    if (mpList->item(row)->checkState() == Qt::Checked) dontAskAgain.insert(mpList->item(row)->data(kIdRole).toUInt());
}

void CPPOptionsUsr::keyPressEvent(QKeyEvent* event) {
  if (!oRelayPageKey(*this, event)) CDialogEmbedded::keyPressEvent(event);
}

void CPPOptionsMsg::keyPressEvent(QKeyEvent* event) {
  if (!oRelayPageKey(*this, event)) CDialogEmbedded::keyPressEvent(event);
}
