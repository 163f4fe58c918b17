#include "quillon/admin/dlg_proj_admin_s1000d.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "admin/admin_texts.h"

namespace {

struct SBox {
  int miBit;
  int miId;
  const wchar_t* mpEnglish;
  const wchar_t* mpGerman;
};
// In the page's order: the check-in options, then strict mode.
constexpr SBox kBoxes[7] = {
    {kSetCheckIcn, 1333, L"Check ICN", L"ICN pr\u00fcfen"},
    {kSetCheckDmc, 1332, L"Check DMC", L"DMC pr\u00fcfen"},
    {kSetCutAfterDmc, 1756, L"Cut file names after DMC (remove suffix)",
     L"Dateinamen nach dem DMC abschneiden (Suffix entfernen)"},
    {kSetSearchRefs, 1102, L"Search for referenced documents", L"Nach referenzierten Dokumenten suchen"},
    {kSetIssueAuto, 1471, L"Set ISSNO/INWORK automatically", L"ISSNO/INWORK automatisch setzen"},
    {kSetRemoveGraphicLinks, 1498, L"Remove unused graphic links", L"Unbenutzte Grafik-Links entfernen"},
    {kSetStrict, 1104, L"Strictly S1000D", L"Strikt S1000D"},
};

}  // namespace

CDlgProjAdminS1000D::CDlgProjAdminS1000D(CProjAdminProtocol& dialog)
    : CDialogEmbedded(565, 140, nullptr), mrDialog(dialog) {
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  auto* frameLayout = new QVBoxLayout(frame);
  mpCheckInLabel = new QLabel(QString::fromWCharArray(oAdminEnglish() ? L"On 'Check In'" : L"Beim 'Check In'"), frame);
  SetDlgCtrlID(mpCheckInLabel, 1497);
  frameLayout->addWidget(mpCheckInLabel);
  for (std::size_t i = 0; i < mBoxes.size(); ++i) {
    const SBox& box = kBoxes[i];
    mBoxes[i] = new QCheckBox(QString::fromWCharArray(oAdminEnglish() ? box.mpEnglish : box.mpGerman), frame);
    SetDlgCtrlID(mBoxes[i], box.miId);
    frameLayout->addWidget(mBoxes[i]);
    connect(mBoxes[i], &QCheckBox::clicked, this, [this, bit = box.miBit] { OnBoxClicked(bit); });
  }
  layout->addWidget(frame);
  layout->addStretch();
  EnableChecks(false);
}

QCheckBox* CDlgProjAdminS1000D::pBox(int bit) const {
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    if (kBoxes[i].miBit == bit) return mBoxes[i];
  return nullptr;
}

void CDlgProjAdminS1000D::EnableChecks(bool active) {
  mpCheckInLabel->setEnabled(active);
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    mBoxes[i]->setEnabled(oCheckInBoxEnabled(active, mrDialog.iFlags(), kBoxes[i].miBit));
}

void CDlgProjAdminS1000D::Load(int projectId, bool readOnly) {
  moReadOnly = readOnly;
  miProjectId = projectId;
  const int word = mrDialog.iFlags();
  moS1000D = mrDialog.oDtdChosen() && mrDialog.oS1000D();
  EnableChecks(projectId != 0 && !readOnly && moS1000D);
  const bool read = projectId != 0 && word != kSettingsNotRead;
  pBox(kSetCutAfterDmc)->setChecked(read && (word & kSetCutAfterDmc));
  for (std::size_t i = 0; i < mBoxes.size(); ++i) {
    if (kBoxes[i].miBit == kSetCutAfterDmc) continue;
    mBoxes[i]->setChecked(read && moS1000D && (word & kBoxes[i].miBit));
  }
  if (moS1000D && projectId != 0) return;
  // Not an S1000D project: its S1000D-only bits go (not on a read-only page).
  if (const int cleared = iBitsClearedOnLoad(word, false, readOnly)) mrDialog.RemoveFlags(cleared);
}

void CDlgProjAdminS1000D::Save() {
  if (miProjectId != 0) moModified = false;
}

void CDlgProjAdminS1000D::OnBoxClicked(int bit) {
  moModified = true;
  const bool checked = pBox(bit)->isChecked();
  if (bit != kSetStrict) {
    checked ? mrDialog.AddFlags(bit) : mrDialog.RemoveFlags(bit);
    return;
  }
  const int word = mrDialog.iFlags();
  mrDialog.SetFlags(iStrictClicked(word, checked), true);
  for (std::size_t i = 0; i < mBoxes.size(); ++i) {
    const int boxBit = kBoxes[i].miBit;
    if ((kSetLockedByStrict & boxBit) == 0) continue;
    if (checked) mBoxes[i]->setChecked(true);
    mBoxes[i]->setEnabled(!checked);
  }
}
