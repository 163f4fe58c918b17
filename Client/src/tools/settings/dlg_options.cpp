#include "quillon/tools/dlg_options.h"

#include <QVBoxLayout>

#include "fenestra/messages.h"
#include "fenestra/panes.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/not_built.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/tool_texts.h"
#include "quillon/operations/docum.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/tools/link_server.h"

namespace {

constexpr UINT kTemplateOptions = 547;
constexpr DWORD kHelpOptions = 76;

}  // namespace

SOptionsServices GetClientOptionsServices() {
  return {[] { StartZeranLink(); }, [] { StopZeranLink(); },
          [] { return AnyDocumentOpen(); }};
}

CDlgOptions::CDlgOptions(SPathSettings& settings, CWnd* parent, SOptionsServices services, IDirPageActions& dirActions)
    : CDialogVX(kTemplateOptions, kHelpOptions, kIdiDialog, parent), mrSettings(settings), mServices(std::move(services)) {
  setWindowTitle(qsTemplateText(L"Einstellungen", L"Settings"));
  auto* layout = new QVBoxLayout(this);
  mpTabs = new CTabCtrlEx(this);
  SetDlgCtrlID(mpTabs, 1370);
  layout->addWidget(mpTabs, 1);
  mpDir = new CPPOptionsDir(static_cast<std::uint32_t>(settings.miCacheSizeMb), dirActions, this);
  mpUser = new CPPOptionsUsr(settings.miExportUsePreSuffix, mServices.fnDocumentsOpen, this);
  mpMessages = new CPPOptionsMsg(this);
  mpTabs->AddPage(qsToolText(quillon_msg::kDirectories), mpDir, 551);
  mpTabs->AddPage(qsToolText(quillon_msg::kUserSettings), mpUser, 553);
  mpTabs->AddPage(qsToolText(quillon_msg::kMessages), mpMessages, 552);
  pAddOkCancelRow(this, layout);
  SetTemplateSize(340, 245);
}

CDlgOptions::~CDlgOptions() = default;

BOOL CDlgOptions::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // Every page reads its values now, also one the user never opens.
  mpDir->EnsureInitDialog();
  mpUser->EnsureInitDialog();
  mpMessages->EnsureInitDialog();
  mpTabs->Init();
  mpTabs->ActivatePage(0ul);
  return TRUE;
}

void CDlgOptions::OnOK() {
  bool cacheMoved = false;
  if (!mpDir->oValidate(cacheMoved)) {
    mpTabs->ActivatePage(mpDir);
    return;
  }
  if (!mpUser->oCheckComparePath()) {
    mpTabs->ActivatePage(mpUser);
    return;
  }
  mpDir->StoreDirs();
  mrSettings.miCacheSizeMb = static_cast<std::int32_t>(mpDir->uStoreSizeCache());
  const SUserOptions user = mpUser->Values();
  StoreUserOptions(user, gOptions, mrSettings.miExportUsePreSuffix);
  if (user.moLinkOn != rOptions().mbZeranLinkOn) {
    if (user.moLinkOn && mServices.fnStartLink) mServices.fnStartLink();
    if (!user.moLinkOn && mServices.fnStopLink) mServices.fnStopLink();
    gOptions.mbZeranLinkOn = user.moLinkOn;
  }
  if (gsExportFolder == rsCacheRoot()) oErrorWarn(quillon_msg::kDirectoryExportsShouldDifferCache);
  if (gsPublishFolder == rsCacheRoot()) oErrorWarn(quillon_msg::kDirectoryPublicationShouldDifferCache);
  if (cacheMoved) {
    std::wstring description;
    if (const DWORD error = uAdaptPublishXml(rsCacheRoot(), description)) oErrorMsg(MsgId{error}, description);
  }
  mpMessages->StoreDontAskAgain(gsetDontAskAgain);
  CDialogVX::OnOK();
}

bool oRunSettingsDialog(SPathSettings& settings) {
  CDlgOptions dialog(settings);
  return dialog.DoModal() == IDOK;
}
