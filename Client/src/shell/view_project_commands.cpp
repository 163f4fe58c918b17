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
#include "fundel/messages.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/local_cache.h"
#include "quillon/server/toc_calls.h"
#include "quillon/shell/help_documents.h"
#include "quillon/base/globals.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/qt_translations.h"
#include "quillon/shell/view_commands.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/shell/view_settings.h"
#include "quillon/shell/zeran_app.h"
#include "quillon/shell/zeran_view.h"

namespace {

// A dialog or import run by name, some after the save question; the
// argument of an import says documents (1) or graphics (0).
struct SNamedCommand {
  std::uint32_t muId;
  bool mbSaveQuestion;
  const char* mpcOperation;
  std::int64_t miArgument;
};
const SNamedCommand kNamedCommands[] = {
    {32784, false, "CDlgDtdAdmin", 0},       {32826, true, "CDlgFileReactivate", 0},
    {32847, true, "CDlgFindCheckouts", 0},   {32851, false, "CDlgGroupAdmin", 0},
    {32862, true, "CDlgLabelAdmin", 0},      {32934, true, "CDlgAttachType", 0},
    {32936, false, "CDlgIPRFImport", 0},     {34220, false, "CDlgAppFeedback", 0},
    {32806, false, "ImportNotes", 0},        {32807, false, "ImportReviewNotes", 0},
    {32819, false, "ImportFiles", 0},        {32941, true, "ImportWithDdn", 0},
    {32942, true, "ImportWithInfoObject", 0}, {32943, true, "ImportWithPubModule", 0},
    {32938, false, "oEndReview", 0},         {32861, false, "OpenDocument", eDocHelp},
    {32926, false, "OpenDocument", eDocStatusSymbols}, {32970, false, "OpenDocument", eDocHotkeys},
    {32971, false, "OpenDocument", eDocStartParameters}, {32965, false, "OpenDocument", eDocNewFeatures},
    {32966, false, "OpenDocument", eDocAcknowledgment},
};

constexpr DWORD kNoNeutralDocuments = 50154;

void BulkImport(CZeranView& view, IViewOperations& operations) {
  if (!operations.oSaveQuestion()) return;
  SBulkImportChoice choice{view.rGetPathSettings().msExcelTable, gsImportDocFolder, gsImportImgFolder};
  if (!operations.oBulkImportDialog(choice)) return;
  view.rGetPathSettings().msExcelTable = choice.msExcel;
  if (!choice.msDocuments.empty()) gsImportDocFolder = choice.msDocuments;
  if (!choice.msGraphics.empty()) gsImportImgFolder = choice.msGraphics;
  if (choice.mbDocumentLanguage && iDocLanguage() == 0) {
    oErrorMsg(kNoNeutralDocuments);
    return;
  }
  if (choice.mbExcel) {
    if (!oFileExist(choice.msExcel)) {
      oErrorMsg(39014, choice.msExcel);
      return;
    }
    operations.oRun("StartImportExcel", choice.mbDocumentLanguage ? 1 : 0);
  } else {
    operations.oRun("StartImportFolders", choice.mbDocumentLanguage ? 1 : 0);
  }
}

void Settings(CZeranView& view, IViewOperations& operations) {
  if (!operations.oRun("CDlgOptions")) return;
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
  operations.ShowLanguageChanged(sGetErrorTextW(static_cast<eLanguage>(language), 50000, gppcLangShortW[language]));
}

void StartReview(IViewOperations& operations) {
  if (!operations.oSaveQuestion()) return;
  const SViewTargets targets = operations.Targets();
  if (targets.miActiveToc == 0) {
    oErrorWarn(50284);
    return;
  }
  const std::wstring comment =
      sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), 50665, sGetDateLocW(dGetNowUTC(), 3));
  if (oRpcSetTocStatus(rSession(), targets.miActiveToc, 4, comment.c_str(), targets.msTocName.c_str()))
    operations.oRun("RefillLists");
}

}  // namespace

void ClearProjectCache(IViewOperations& operations) {
  if (iErrorAsk(50358, rOpenProject().msName) != IDYES) return;
  CShellWaitCursor wait;
  operations.oRun("CLocalCache::ReleaseVanishedCheckouts", rSession().miProjectId);
  operations.oRun("CLocalCache::Clear");
}

bool oRunProjectCommand(CZeranView& view, std::uint32_t id, IViewOperations& operations) {
  const auto named = std::find_if(std::begin(kNamedCommands), std::end(kNamedCommands),
                                  [id](const SNamedCommand& command) { return command.muId == id; });
  if (named != std::end(kNamedCommands)) {
    if (!named->mbSaveQuestion || operations.oSaveQuestion()) operations.oRun(named->mpcOperation, named->miArgument);
    return true;
  }
  switch (id) {
    case 32817:
      if (iDocLanguage() == 0) {
        oErrorMsg(kNoNeutralDocuments);
        return true;
      }
      if (operations.oSaveQuestion()) operations.oRun("ImportFiles", 1);
      return true;
    case 32785: BulkImport(view, operations); return true;
    case 32774: Settings(view, operations); return true;
    case 32772: ClearProjectCache(operations); return true;
    case 32812: SwitchLanguage(operations); return true;
    case 32937: StartReview(operations); return true;
    case 57665:
      if (gpMainFrame) gpMainFrame->close();
      return true;
    default: return false;
  }
}
