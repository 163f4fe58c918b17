// After an edit: check the changed file in as a new or a temporary version.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_questions.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/base/tool_texts.h"

namespace {

// Asks whether a changed file is to be taken back in, and in which form, and reports through the
// record that the caller passes by reference. Clicks on the version radios go to mCore, which is
// built on that record, while the yes or no answer is written by ShowAutoCheckInDialog after the
// dialog has closed.
constexpr UINT kAutoCiTemplate = 512;
constexpr DWORD kAutoCiIconZeran = 353;
constexpr int kFileEdit = 1774, kProjectStatic = 1775, kNewRadio = 1772, kTempRadio = 1773;

}  // namespace

CDlgFileEditAutoCI::CDlgFileEditAutoCI(SAutoCheckIn& record)
    : CDialogVX(kAutoCiTemplate, 0, kAutoCiIconZeran, nullptr), mCore(record) {
  setWindowTitle(QStringLiteral("Auto-Check In"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(hGetIconRes(record.mbDocument ? kKindIconDocuments : kKindIconGraphics).pixmap(32, 32));
  SetDlgCtrlID(icon, kKindIconCtrl);
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(new QLabel(qsTemplateText(L"Ge\u00e4nderte Datei:", L"Changed File:"), this), 0, 1);
  auto* file = new QLineEdit(QString::fromStdWString(record.msFileName), this);
  file->setReadOnly(true);
  SetDlgCtrlID(file, kFileEdit);
  grid->addWidget(file, 0, 2);
  mpProject = new QLabel(this);
  SetDlgCtrlID(mpProject, kProjectStatic);
  grid->addWidget(mpProject, 1, 2);
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
  layout->addWidget(new QLabel(
      qsTemplateText(L"Soll diese Datei wieder ins System importiert werden?", L"Shall this file be re-imported into the system?"),
      this));
  mpNewVersion = new QRadioButton(qsTemplateText(L"neue Version (Check In)", L"new version (Check In)"), this);
  mpTemporary = new QRadioButton(
      qsTemplateText(L"Zwischenergebnis (Temp Check In)", L"intermediate result (Temp Check In)"), this);
  SetDlgCtrlID(mpNewVersion, kNewRadio);
  SetDlgCtrlID(mpTemporary, kTempRadio);
  layout->addWidget(mpNewVersion);
  layout->addWidget(mpTemporary);
  auto* row = new QHBoxLayout;
  auto* yes = new QPushButton(qsTemplateText(L"Ja", L"Yes"), this);
  auto* no = new QPushButton(qsTemplateText(L"Nein...", L"No..."), this);
  yes->setDefault(true);
  SetDlgCtrlID(yes, IDOK);
  SetDlgCtrlID(no, IDCANCEL);
  row->addStretch(1);
  row->addWidget(yes);
  row->addWidget(no);
  layout->addLayout(row);
  connect(yes, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(no, &QPushButton::clicked, this, [this] { OnCancel(); });
  // Only user clicks arrive here. The setChecked call in OnInitDialog does not emit clicked, so
  // the radio it presets has to agree with the state mCore starts in.
  connect(mpNewVersion, &QRadioButton::clicked, this, [this] { mCore.ChooseTemporary(false); });
  connect(mpTemporary, &QRadioButton::clicked, this, [this] { mCore.ChooseTemporary(true); });
  SetTemplateSize(240, 90);
}

BOOL CDlgFileEditAutoCI::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // mCore decides whether there is a project line and calls the lambda for its wording. An empty
  // line hides the label, so it takes no room in the layout.
  const std::wstring line = mCore.sProjectLine([](const std::wstring& name) { return sOperationText(quillon_msg::kProject, name); });
  mpProject->setText(QString::fromStdWString(line));
  mpProject->setVisible(!line.empty());
  mpNewVersion->setChecked(true);
  // Wider only: the height stays that of the template.
  setMinimumHeight(sizeHint().height());
  // Equal minimum and maximum fix the height. The size hint has to be read after the project label
  // was shown or hidden, because a hidden label does not count in it.
  setMaximumHeight(sizeHint().height());
  return TRUE;
}

// Blocks until the dialog closes. Only IDOK sets the answer to true; the No button ends with
// IDCANCEL and gives false. The record must outlive the call, as the dialog works on it by
// reference.
void ShowAutoCheckInDialog(SAutoCheckIn& record) {
  CDlgFileEditAutoCI dialog(record);
  record.mbAnswer = dialog.DoModal() == IDOK;
}
