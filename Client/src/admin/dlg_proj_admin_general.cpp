/*
 * Edits a project's general settings: responsible person, schema or DTD, check-in options and the
 * case of file names. The option bits live in the dialog's flag word, which the handlers change at
 * once, while the DTD and the person are kept as ids here. Load fills the controls under moFilling
 * so that combo box signals do not count as user input. Save sends word and ids together and, for
 * the open project, passes the new flags on to the session and its views.
 */
#include "quillon/admin/dlg_proj_admin_general.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "admin/admin_texts.h"
#include "admin/shell_steps.h"
#include "fenestra/messages.h"
#include "quillon/admin/project_filter.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/project_flags.h"
#include "quillon/server/server_calls.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

// Compared with an entry's whole kind value, unlike kDtdKindS1000D, which is tested as a bit
// within it.
constexpr int kRetiredS1000DXml = 0x10002;
// Bit in a user's miNumber1; FillUsers leaves out users who have it.
constexpr int kUserDeactivated = 1;

QString sPick(const wchar_t* english, const wchar_t* german) {
  return QString::fromWCharArray(oAdminEnglish() ? english : german);
}

}  // namespace

CDlgProjAdminGeneral::CDlgProjAdminGeneral(CProjAdminProtocol& dialog)
    : CDialogEmbedded(561, 79, nullptr), mrDialog(dialog) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(sPick(L"Responsible person:", L"Verantwortliche Person:")), 0, 0);
  mpResponsible = new QComboBox(this);
  SetDlgCtrlID(mpResponsible, 1133);
  layout->addWidget(mpResponsible, 0, 1, 1, 2);
  layout->addWidget(new QLabel(sPick(L"Schema/DTD:", L"Schema/DTD:")), 1, 0);
  mpDtd = new QComboBox(this);
  SetDlgCtrlID(mpDtd, 1132);
  layout->addWidget(mpDtd, 1, 1);
  mpRemoveDtd = new CMFCButtonVX(this);
  SetDlgCtrlID(mpRemoveDtd, 1854);
  oChangeButIcon(mpRemoveDtd, eButDelete);
  mpRemoveDtd->setToolTip(QString::fromStdWString(sAdminText(quillon_msg::kRemoveDTDSchema)));
  layout->addWidget(mpRemoveDtd, 1, 2);

  auto* checkIn = new QGroupBox(sPick(L"On 'Check In'", L"Beim 'Check In'"), this);
  auto* checkInLayout = new QVBoxLayout(checkIn);
  mpSuggest = new QCheckBox(sPick(L"Suggest metadata of the last file version",
                                  L"Metadaten der letzten Dateiversion vorschlagen"), checkIn);
  mpSyncLanguages = new QCheckBox(sPick(L"Synchronize languages", L"Sprachen synchronisieren"), checkIn);
  mpPreviews = new QCheckBox(sPick(L"Create preview graphics", L"Vorschaugrafiken erzeugen"), checkIn);
  for (QCheckBox* box : {mpSuggest, mpSyncLanguages, mpPreviews}) checkInLayout->addWidget(box);
  layout->addWidget(checkIn, 2, 0, 1, 3);

  auto* caseBox = new QGroupBox(this);
  auto* caseLayout = new QGridLayout(caseBox);
  mpCaseView = new QCheckBox(sPick(L"View filenames in upper/lower case:", L"Dateinamen in Gro\u00df-/Kleinschreibung:"),
                             caseBox);
  mpUpper = new QRadioButton(sPick(L"upper case", L"Gro\u00dfbuchstaben"), caseBox);
  mpLower = new QRadioButton(sPick(L"lower case", L"Kleinbuchstaben"), caseBox);
  mpUpper->setChecked(true);
  caseLayout->addWidget(mpCaseView, 0, 0, 1, 2);
  caseLayout->addWidget(mpUpper, 1, 0);
  caseLayout->addWidget(mpLower, 1, 1);
  layout->addWidget(caseBox, 3, 0, 1, 3);
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(1, 1);

  // The check boxes use clicked, which setChecked does not emit, so Load can set them without
  // marking the page as modified.
  connect(mpSyncLanguages, &QCheckBox::clicked, this, [this](bool on) {
    moModified = true;
    on ? mrDialog.AddFlags(kSetSyncLanguages) : mrDialog.RemoveFlags(kSetSyncLanguages);
  });
  connect(mpSuggest, &QCheckBox::clicked, this, [this](bool on) {
    moModified = true;
    on ? mrDialog.AddFlags(kSetSuggestMetadata) : mrDialog.RemoveFlags(kSetSuggestMetadata);
  });
  connect(mpCaseView, &QCheckBox::clicked, this, [this] { OnCaseViewChanged(); });
  for (QRadioButton* radio : {mpUpper, mpLower})
    connect(radio, &QRadioButton::clicked, this, [this] {
      moModified = true;
      mrDialog.EnableApply();
      ApplyCaseView(true);
    });
  connect(mpResponsible, &QComboBox::currentIndexChanged, this, [this](int index) {
    // currentIndexChanged also fires for changes made by code, so filling the box has to be told
    // apart from a user's choice.
    if (moFilling) return;
    moModified = true;
    // An index of -1 keeps the last known person.
    if (index >= 0) miResponsible = mpResponsible->itemData(index).toInt();
    mrDialog.EnableApply();
  });
  connect(mpPreviews, &QCheckBox::clicked, this, [this] { OnPreviewsClicked(); });
  connect(mpDtd, &QComboBox::currentIndexChanged, this, [this] {
    if (!moFilling) OnDtdChosen();
  });
  connect(mpRemoveDtd, &QPushButton::clicked, this, [this] { OnRemoveDtd(); });
  // The users are read once for the page's lifetime; the DTD list comes with each project in Load.
  FillUsers();
  EnableControls(false);
}

CDlgProjAdminGeneral::~CDlgProjAdminGeneral() { RpcFreeValue(mpDtds); }

// Copies the session and puts in the page's project, which need not be the open one. The session
// itself is not changed.
SSessionContext CDlgProjAdminGeneral::Context() const {
  SSessionContext context = rSession();
  context.miProjectId = miProjectId;
  return context;
}

// Fills the combo box with active users, each with the id as item data. If the request fails, the
// box stays empty.
void CDlgProjAdminGeneral::FillUsers() {
  SUserList* users = nullptr;
  if (!oRpcUserList(rSession(), nullptr, users)) return;
  DeleteRpcUserList guard(users);
  // Adding the first item already changes the current index, which would otherwise set a
  // responsible person and enable Apply.
  moFilling = true;
  for (std::int32_t i = 0; users != nullptr && i < users->miCount; ++i) {
    const SUser& user = users->pItems()[i];
    if (user.miNumber1 & kUserDeactivated) continue;
    std::wstring name = rpcmain::sTextOf(user.mpwText1);
    // The second text stands in for users whose first one is empty.
    if (name.empty()) name = rpcmain::sTextOf(user.mpwText2);
    mpResponsible->addItem(QString::fromStdWString(name), user.miId);
  }
  // Sorting breaks the link between row and server order, so users are looked up by the id in the
  // item data.
  mpResponsible->model()->sort(0);
  mpResponsible->setCurrentIndex(-1);
  moFilling = false;
}

// The two case buttons are not handled here, because they also depend on the case check box;
// ApplyCaseView sets them.
void CDlgProjAdminGeneral::EnableControls(bool enable) {
  for (QWidget* control : std::initializer_list<QWidget*>{mpDtd, mpPreviews, mpSuggest, mpSyncLanguages, mpCaseView,
                                                          mpResponsible})
    control->setEnabled(enable);
  // Removing the DTD stores a change: not on a read-only page.
  mpRemoveDtd->setEnabled(!moReadOnly);
}

// Shows a project's settings, or a cleared and disabled page for project 0 and for a failed
// request. moFilling is set at the start and released on both ways out.
void CDlgProjAdminGeneral::Load(int projectId, bool readOnly) {
  moReadOnly = readOnly;
  RpcFreeValue(mpDtds);
  moFilling = true;
  mpDtd->clear();
  miProjectId = projectId;
  miDtdId = -1, miResponsible = -1, miDtdKind = 0;
  int flags = kSettingsNotRead;
  const bool loaded = projectId != 0 && oRpcProjectSettings(Context(), flags, miDtdId, miResponsible, mpDtds);
  // The failed call may have written to flags, so the marker for unread settings is put back.
  if (!loaded) flags = kSettingsNotRead;
  // The dialog needs the word before ApplyCaseView runs at the end, since that reads it back.
  mrDialog.SetFlags(flags, false);
  EnableControls(loaded && !readOnly);
  mpResponsible->setCurrentIndex(-1);
  if (loaded) {
    bool chosen = false;
    for (std::int32_t i = 0; mpDtds != nullptr && i < mpDtds->miCount; ++i) {
      const SIdKindText& dtd = mpDtds->pItems()[i];
      // Rows are added in mpDtds order and not sorted: OnDtdChosen uses the row number as an index
      // into that list.
      mpDtd->addItem(QString::fromStdWString(rpcmain::sTextOf(dtd.mpwText)), dtd.miId);
      if (dtd.miId != miDtdId) continue;
      mpDtd->setCurrentIndex(i);
      chosen = true;
      mrDialog.SetDtdChosen(true);
      mrDialog.SetS1000D((dtd.miKind & kDtdKindS1000D) != 0, false);
      miDtdKind = dtd.miKind;
      if (miDtdKind == kRetiredS1000DXml) oErrorMsg(quillon_msg::kDTDS1000dXMLNoLongerSupported);
    }
    // The project has no DTD, or one that is not in the list.
    if (!chosen) {
      mpDtd->setCurrentIndex(-1);
      mrDialog.SetDtdChosen(false);
      mrDialog.SetS1000D(false, false);
    }
    mpPreviews->setChecked(flags & kSetPreviews);
    mpSuggest->setChecked(flags & kSetSuggestMetadata);
    mpSyncLanguages->setChecked(flags & kSetSyncLanguages);
    mpCaseView->setChecked((flags & kSetCaseBits) != 0);
    (flags & kSetLowerCase) ? mpLower->setChecked(true) : mpUpper->setChecked(true);
    // A person missing from the box, such as a deactivated user, gives -1 and an empty display.
    // miResponsible keeps the id, so Save sends it back unchanged.
    mpResponsible->setCurrentIndex(mpResponsible->findData(miResponsible));
    moFilling = false;
    ApplyCaseView(!readOnly);
    return;
  }
  for (QCheckBox* box : {mpPreviews, mpSuggest, mpSyncLanguages, mpCaseView}) box->setChecked(false);
  mpUpper->setChecked(true);
  mrDialog.SetDtdChosen(false);
  mrDialog.SetS1000D(false, false);
  moFilling = false;
  ApplyCaseView(false);
}

// Brings the two case buttons and the dialog's case flags in line with the check box. The buttons
// are usable only if the box is checked and the caller allows it.
void CDlgProjAdminGeneral::ApplyCaseView(bool enable) {
  const bool on = mpCaseView->isChecked();
  mpUpper->setEnabled(on && enable);
  mpLower->setEnabled(on && enable);
  const int word = mrDialog.iFlags();
  // This value is a marker and not a set of bits, so no flags may be added to it or removed from
  // it.
  if (word == kSettingsNotRead) return;
  const int wanted = iCaseViewFlags(word, on, mpLower->isChecked());
  // Only differing bits are passed on. For a word of binary 0101 and a wanted 0110, 0010 is added
  // and 0001 removed; if both are equal, as when nothing changed, the dialog is not called.
  if (const int added = wanted & ~word) mrDialog.AddFlags(added);
  if (const int removed = word & ~wanted) mrDialog.RemoveFlags(removed);
}

void CDlgProjAdminGeneral::OnCaseViewChanged() {
  moModified = true;
  ApplyCaseView(true);
}

// Turning previews off just removes the flag. Turning them on asks first, and a refusal unchecks
// the box again before any flag is set.
void CDlgProjAdminGeneral::OnPreviewsClicked() {
  moModified = true;
  if (!mpPreviews->isChecked()) {
    mrDialog.RemoveFlags(kSetPreviews);
    return;
  }
  if (iErrorOKCancel(quillon_msg::kPossiblyMissingPreviewGraphicsNow) != IDOK) {
    mpPreviews->setChecked(false);
    return;
  }
  // After the consent the box is locked, so the request cannot be repeated by clicking; Load or
  // the choice of another DTD can unlock it.
  mpPreviews->setEnabled(false);
  mrDialog.AddFlags(kSetPreviews);
  // The request goes out at once and does not wait for Save.
  oRpcCreateMissingPreviews(Context(), 1, true);
}

void CDlgProjAdminGeneral::OnDtdChosen() {
  const int index = mpDtd->currentIndex();
  // Covers an empty selection and a DTD list that is not there.
  if (index < 0 || mpDtds == nullptr || index >= mpDtds->miCount) return;
  const SIdKindText& entry = mpDtds->pItems()[index];
  // Choosing the current DTD again is no change and costs no server call.
  if (entry.miId == miDtdId) return;
  // The question carries the project's current DTD; without one nothing was parsed.
  bool parsed = false;
  if (!oRpcHasParsedFiles(Context(), miDtdId, parsed)) return;
  // Puts the box back to the project's DTD, or to no choice if the id is 0 or less. moFilling
  // keeps this from starting OnDtdChosen again.
  const auto restore = [this] {
    moFilling = true;
    mpDtd->setCurrentIndex(miDtdId <= 0 ? -1 : mpDtd->findData(miDtdId));
    moFilling = false;
  };
  // Once files have been parsed with the current DTD, the choice is undone and the page stays
  // unmodified.
  if (parsed) {
    oErrorMsg(quillon_msg::kDTDCannotChangedAsProject);
    restore();
    return;
  }
  if (entry.miKind == kRetiredS1000DXml) {
    oErrorMsg(quillon_msg::kDTDS1000dXMLNoLonger);
    moFilling = true;
    mpDtd->setCurrentIndex(-1);
    moFilling = false;
    return;
  }
  mrDialog.SetDtdChosen(true);
  miDtdId = entry.miId;
  miDtdKind = entry.miKind;
  mpPreviews->setEnabled(!moReadOnly);
  const bool s1000d = (entry.miKind & kDtdKindS1000D) != 0;
  const int word = mrDialog.iFlags();
  // A DTD of another kind must not keep options meant for S1000D alone, so the word is passed
  // through iFlagsForDtd if it has such a bit. An unread word is left alone.
  if (!s1000d && word != kSettingsNotRead && (word & kSetS1000DOnly) != 0)
    mrDialog.SetFlags(iFlagsForDtd(word, false), true);
  mrDialog.SetS1000D(s1000d, true);
  moModified = true;
  mrDialog.EnableApply();
}

// Takes the DTD off the page after a question; the server learns of it in Save, which sends the id
// -1. A read-only page returns before the question.
void CDlgProjAdminGeneral::OnRemoveDtd() {
  if (moReadOnly || iErrorAsk(quillon_msg::kReallyWantRemoveDTDSchema) != IDYES) return;
  miDtdKind = 0;
  miDtdId = -1;
  moFilling = true;
  mpDtd->setCurrentIndex(-1);
  moFilling = false;
  mrDialog.SetDtdChosen(false);
  mrDialog.SetS1000D(false, true);
  moModified = true;
  mrDialog.EnableApply();
}

void CDlgProjAdminGeneral::Save() {
  if (miProjectId == 0 || !moModified) return;
  // The call below delivers a new list into the same pointer.
  RpcFreeValue(mpDtds);
  // The call can change these values, so it gets copies; the members stay as they are if it fails.
  int flags = mrDialog.iFlags(), dtdId = miDtdId, responsible = miResponsible;
  // A failed store keeps the page's values and its modified flag.
  if (!oRpcProjectSettings(Context(), flags, dtdId, responsible, mpDtds)) return;
  // The dialog takes over the word as the call left it, which may differ from the one sent.
  mrDialog.SetFlags(flags, false);
  if (flags & kSetSyncLanguages) oRpcPrepareTranslation(Context());
  // The global options, commands and views belong to the open project; saving another project must
  // not touch them.
  if (miProjectId == rSession().miProjectId) {
    gProject.miOptions1 = flags;
    AllowOptionCommands(eOptionWord::kOptions1, flags);
    oRefreshProjectFlags();
    admin_steps::RefreshProjectViews();
    admin_steps::UpdateComboToolBar();
  }
  moModified = false;
}
