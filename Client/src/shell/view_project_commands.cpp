// The view's project-wide dialogs, imports, help topics, settings, cache
// clearing, the user-interface language switch, the review start and exit.
#include <QGuiApplication>
#include <algorithm>
#include <iterator>

#include "fenestra/help.h"
#include "fenestra/messages.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/local_cache.h"
#include "quillon/server/toc_calls.h"
#include "quillon/shell/help_documents.h"
#include "quillon/base/globals.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/qt_translations.h"
#include "quillon/shell/view_commands.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/base/view_settings.h"
#include "quillon/shell/zeran_app.h"
#include "quillon/shell/zeran_view.h"

namespace {

using C = eCommand;
using O = eViewOperation;

// A dialog or import run by name, some after the save question; the
// argument of an import says documents (1) or graphics (0).
struct SNamedCommand {
  eCommand meId;
  bool mbSaveQuestion;
  eViewOperation meOperation;
  std::int64_t miArgument;
};
const SNamedCommand kNamedCommands[] = {
    {C::kDTDsSchemas, false, O::kCDlgDtdAdmin, 0},
    {C::kReactivateFiles, true, O::kCDlgFileReactivate, 0},
    {C::kCheckouts, true, O::kCDlgFindCheckouts, 0},
    {C::kUserGroups, false, O::kCDlgGroupAdmin, 0},
    {C::kLabels, true, O::kCDlgLabelAdmin, 0},
    {C::kAttachmentTypes, true, O::kCDlgAttachType, 0},
    {C::kAllImports, false, O::kCDlgIPRFImport, 0},
    {C::kSubmitFeedback, false, O::kCDlgAppFeedback, 0},
    {C::kImport, false, O::kImportNotes, 0},
    {C::kImportOfReviews, false, O::kImportReviewNotes, 0},
    {C::kImportGraphics, false, O::kImportFiles, 0},
    {C::kWithDDN, true, O::kImportWithDdn, 0},
    {C::kWithInfoObject, true, O::kImportWithInfoObject, 0},
    {C::kWithPublicationModule, true, O::kImportWithPubModule, 0},
    {C::kEndReview, false, O::kEndReview, 0},
    {C::kHelp, false, O::kOpenDocument, eDocHelp},
    {C::kFileStatusSymbols, false, O::kOpenDocument, eDocStatusSymbols},
    {C::kKeyboardHotkeys, false, O::kOpenDocument, eDocHotkeys},
    {C::kStartParameters, false, O::kOpenDocument, eDocStartParameters},
    {C::kLatestFeatures, false, O::kOpenDocument, eDocNewFeatures},
    {C::kOpenSourceAcknowledgment, false, O::kOpenDocument, eDocAcknowledgment},
};

void BulkImport(CZeranView& view, IViewOperations& operations) {
  if (!operations.oSaveQuestion()) return;
  SBulkImportChoice choice{view.rGetPathSettings().msExcelTable, gsImportDocFolder, gsImportImgFolder};
  if (!operations.oBulkImportDialog(choice)) return;
  view.rGetPathSettings().msExcelTable = choice.msExcel;
  if (!choice.msDocuments.empty()) gsImportDocFolder = choice.msDocuments;
  if (!choice.msGraphics.empty()) gsImportImgFolder = choice.msGraphics;
  if (choice.mbDocumentLanguage && iDocLanguage() == 0) {
    oErrorMsg(quillon_msg::kDocumentsCannotLanguageNeutralSelect);
    return;
  }
  if (choice.mbExcel) {
    if (!oFileExist(choice.msExcel)) {
      oErrorMsg(fundel_msg::kFileNotFound, choice.msExcel);
      return;
    }
    operations.oRun(O::kStartImportExcel, choice.mbDocumentLanguage ? 1 : 0);
  } else {
    operations.oRun(O::kStartImportFolders, choice.mbDocumentLanguage ? 1 : 0);
  }
}

void Settings(CZeranView& view, IViewOperations& operations) {
  if (!operations.oRun(O::kCDlgOptions)) return;
  // The dialog may have changed the cache folder and its size ("SizeCache" in MB).
  gLocalCache.SetRootPath(rsCacheRoot());
  gLocalCache.SetSizeLimit(static_cast<std::uint64_t>(view.rGetPathSettings().miCacheSizeMb) << 20);
}

void SwitchLanguage(IViewOperations& operations) {
  const std::int32_t language = rSession().miLanguage == 1 ? 2 : 1;
  gSession.miLanguage = language;
  SetUILanguage(static_cast<DWORD>(language));
  SetUserLanguage(static_cast<eLanguage>(language), true);
  oInstallQtTranslations(language);
  if (gpMainFrame) gpMainFrame->RetextMenus();
  InitHelpFile();
  HtmlHelpCloseAll();
  if (gsetDontAskAgain.count(50000) != 0) return;
  operations.ShowLanguageChanged(sGetErrorTextW(static_cast<eLanguage>(language), quillon_msg::kChangedUserLanguage, gppcLangShortW[language]));
}

void StartReview(IViewOperations& operations) {
  if (!operations.oSaveQuestion()) return;
  const SViewTargets targets = operations.Targets();
  if (targets.miActiveToc == 0) {
    oErrorWarn(quillon_msg::kNoTOCOpen);
    return;
  }
  const std::wstring comment =
      sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), quillon_msg::kTOCReview, sGetDateLocW(dGetNowUTC(), 3));
  if (oRpcSetTocStatus(rSession(), targets.miActiveToc, 4, comment.c_str(), targets.msTocName.c_str()))
    operations.oRun(O::kRefillLists);
}

}  // namespace

void ClearProjectCache(IViewOperations& operations) {
  if (iErrorAsk(quillon_msg::kWantClearCacheProject, rOpenProject().msName) != IDYES) return;
  CShellWaitCursor wait;
  operations.oRun(O::kCacheReleaseVanishedCheckouts, rSession().miProjectId);
  operations.oRun(O::kCacheClear);
}

bool oRunProjectCommand(CZeranView& view, std::uint32_t id, IViewOperations& operations) {
  const auto named = std::find_if(std::begin(kNamedCommands), std::end(kNamedCommands),
                                  [id](const SNamedCommand& command) { return uCommandId(command.meId) == id; });
  if (named != std::end(kNamedCommands)) {
    if (!named->mbSaveQuestion || operations.oSaveQuestion()) operations.oRun(named->meOperation, named->miArgument);
    return true;
  }
  switch (static_cast<eCommand>(id)) {
    case C::kImportDocuments:
      if (iDocLanguage() == 0) {
        oErrorMsg(quillon_msg::kDocumentsCannotLanguageNeutralSelect);
        return true;
      }
      if (operations.oSaveQuestion()) operations.oRun(O::kImportFiles, 1);
      return true;
    case C::kBulkimport: BulkImport(view, operations); return true;
    case C::kSettings: Settings(view, operations); return true;
    case C::kClearCache: ClearProjectCache(operations); return true;
    case C::kSwitchLanguage: SwitchLanguage(operations); return true;
    case C::kStartReview: StartReview(operations); return true;
    case C::kExit:
      if (gpMainFrame) gpMainFrame->close();
      return true;
    default: return false;
  }
}
