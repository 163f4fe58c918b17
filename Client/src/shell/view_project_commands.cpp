// The view's project-wide dialogs, imports, help topics, settings, cache
// clearing, the user-interface language switch, the review start and exit.
#include <QGuiApplication>

#include "fenestra/help.h"
#include "fenestra/messages.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "quillon/base/message_ids.h"
#include "quillon/admin/dlg_dtd_admin.h"
#include "quillon/admin/dlg_group_admin.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/local_cache.h"
#include "quillon/dialogs/dlg_attach.h"
#include "quillon/dialogs/dlg_embedded_lists.h"
#include "quillon/dialogs/dlg_iprf.h"
#include "quillon/dialogs/dlg_labels.h"
#include "quillon/operations/tool_functions.h"
#include "quillon/tools/data_import.h"
#include "quillon/tools/dlg_app_feedback.h"
#include "quillon/tools/notes_import.h"
#include "quillon/server/toc_calls.h"
#include "quillon/shell/help_documents.h"
#include "quillon/base/globals.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/qt_translations.h"
#include "quillon/shell/command_handlers.h"
#include "quillon/shell/view_commands.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/base/view_settings.h"
#include "quillon/shell/zeran_app.h"
#include "quillon/shell/zeran_view.h"

namespace {

using C = eCommand;
using S = eHandlerStep;

// Documents need a real language, so the neutral language 0 is refused before the save question,
// sparing the user a question for an import that cannot start.
void ImportDocuments(CZeranView&, IViewOperations& operations, const SCommandCall&) {
  if (iDocLanguage() == 0) {
    oErrorMsg(quillon_msg::kDocumentsCannotLanguageNeutralSelect);
    return;
  }
  if (operations.oSaveQuestion()) operations.ImportFiles(true);
}

// Graphics may be imported in the neutral language too, so there is no language check, and no save
// question is asked either.
void ImportGraphics(CZeranView&, IViewOperations& operations, const SCommandCall&) { operations.ImportFiles(false); }

// The dialog starts from the remembered paths, and its answer is stored before it is checked. An
// import refused below therefore shows the user's entries again the next time, so they need not be
// typed twice.
void BulkImport(CZeranView& view, IViewOperations& operations, const SCommandCall&) {
  if (!operations.oSaveQuestion()) return;
  SBulkImportChoice choice{view.rGetPathSettings().msExcelTable, gsImportDocFolder, gsImportImgFolder};
  if (!operations.oBulkImportDialog(choice)) return;
  // The table's path is taken over even when it is empty, unlike the two folders below, where an
  // empty text means that this part was not ticked.
  view.rGetPathSettings().msExcelTable = choice.msExcel;
  if (!choice.msDocuments.empty()) gsImportDocFolder = choice.msDocuments;
  if (!choice.msGraphics.empty()) gsImportImgFolder = choice.msGraphics;
  // mbDocumentLanguage is true when documents were ticked, so a graphics import passes in the
  // neutral language 0. The same flag later tells StartBulkImport whether to import documents or
  // graphics.
  if (choice.mbDocumentLanguage && iDocLanguage() == 0) {
    oErrorMsg(quillon_msg::kDocumentsCannotLanguageNeutralSelect);
    return;
  }
  // The file is only required when the Excel way was ticked; a stale path does not block a folder
  // import.
  if (choice.mbExcel && !oFileExist(choice.msExcel)) {
    oErrorMsg(fundel_msg::kFileNotFound, choice.msExcel);
    return;
  }
  operations.StartBulkImport(choice.mbExcel, choice.mbDocumentLanguage);
}

void Settings(CZeranView& view, IViewOperations& operations, const SCommandCall&) {
  if (!operations.oSettingsDialog()) return;
  // The dialog may have changed the cache folder and its size ("SizeCache" in MB).
  gLocalCache.SetRootPath(rsCacheRoot());
  // The shift by 20 turns megabytes into bytes: 500 becomes 524288000. The cast has to come before
  // the shift, because 4096 MB is already 2 to the power of 32 and does not fit into 32 bits.
  gLocalCache.SetSizeLimit(static_cast<std::uint64_t>(view.rGetPathSettings().miCacheSizeMb) << 20);
}

// Toggles between the languages 1 and 2; any value other than 1 leads to 1. The session, the
// message texts and the Qt translations are switched before the menus get their new texts and the
// help file is chosen, as those two calls are given no language and would otherwise run under the
// old one.
void SwitchLanguage(CZeranView&, IViewOperations& operations, const SCommandCall&) {
  const std::int32_t language = rSession().miLanguage == 1 ? 2 : 1;
  gSession.miLanguage = language;
  SetUILanguage(static_cast<DWORD>(language));
  SetUserLanguage(static_cast<eLanguage>(language), true);
  oInstallQtTranslations(language);
  if (gpMainFrame) gpMainFrame->RetextMenus();
  InitHelpFile();
  HtmlHelpCloseAll();
  // The user has turned this notice off, so the text is not built at all. The switch itself is
  // complete by now.
  if (gsetDontAskAgain.count(50000) != 0) return;
  // The notice is already worded in the new language and names it by its short form.
  operations.ShowLanguageChanged(sGetErrorTextW(static_cast<eLanguage>(language), quillon_msg::kChangedUserLanguage, gppcLangShortW[language]));
}

// Sets the status of the active TOC on the server, with a comment that carries the current date in
// the user's language. The lists are refilled only when the server call succeeds, since otherwise
// nothing in them has changed.
void StartReview(CZeranView&, IViewOperations& operations, const SCommandCall&) {
  if (!operations.oSaveQuestion()) return;
  // The targets are read after the save question, so the id and the name describe the TOC as it
  // stands once the user has answered.
  const SViewTargets targets = operations.Targets();
  if (targets.miActiveToc == 0) {
    oErrorWarn(quillon_msg::kNoTOCOpen);
    return;
  }
  const std::wstring comment =
      sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), quillon_msg::kTOCReview, sGetDateLocW(dGetNowUTC(), 3));
  if (oRpcSetTocStatus(rSession(), targets.miActiveToc, 4, comment.c_str(), targets.msTocName.c_str()))
    operations.RefillLists();
}

void ClearCache(CZeranView&, IViewOperations& operations, const SCommandCall&) { ClearProjectCache(operations); }

// An installed document of the help menu in the user's language.
SPlaceHandler OnHelpDocument(std::int64_t document) {
  // The number is captured by value because the handler runs long after this function has
  // returned. The language is read at the time of the click, so a switch of language needs no new
  // table.
  return OnFrame([document] {
    const std::wstring name = sHelpDocumentName(document, rSession().miLanguage);
    // An empty name means there is nothing to open for this document, and the command then does
    // nothing.
    if (!name.empty()) OpenInstalledDocument(name.c_str());
  });
}

}  // namespace

// Any answer but yes leaves the cache alone. The wait cursor is created after the question, so it
// covers only the clearing and goes away when the function returns.
void ClearProjectCache(IViewOperations& operations) {
  if (iErrorAsk(quillon_msg::kWantClearCacheProject, rOpenProject().msName) != IDYES) return;
  CShellWaitCursor wait;
  operations.ClearCache(rSession().miProjectId);
}

// Handlers that need the view or the operations go through OnView; plain functions are wrapped in
// a lambda for OnFrame. ImportDocuments, BulkImport and StartReview ask the save question
// themselves, so their rows have no S::kSaveFirst.
std::vector<SCommandHandler> vProjectCommandRows() {
  return {
      // Project-wide dialogs and imports.
      HandlerRow(C::kDTDsSchemas, {OnDialog<CDlgDtdAdmin>(nullptr)}),
      HandlerRow(C::kReactivateFiles, S::kSaveFirst, {OnDialog<quillon::CDlgFileReactivate>(nullptr)}),
      HandlerRow(C::kCheckouts, S::kSaveFirst, {OnDialog<quillon::CDlgFindCheckouts>(nullptr)}),
      HandlerRow(C::kUserGroups, {OnDialog<CDlgGroupAdmin>(nullptr)}),
      HandlerRow(C::kLabels, S::kSaveFirst, {OnDialog<quillon::CDlgLabelAdmin>(nullptr)}),
      HandlerRow(C::kAttachmentTypes, S::kSaveFirst, {OnDialog<quillon::CDlgAttachType>(nullptr)}),
      HandlerRow(C::kAllImports, {OnDialog<quillon::CDlgIPRFImport>(nullptr)}),
      HandlerRow(C::kSubmitFeedback, {OnDialog<CDlgAppFeedback>(nullptr)}),
      HandlerRow(C::kImport, {OnFrame([] { ImportNotes(); })}),
      HandlerRow(C::kImportOfReviews, {OnFrame([] { ImportReviewNotes(); })}),
      HandlerRow(C::kImportDocuments, {OnView(ImportDocuments)}),
      HandlerRow(C::kImportGraphics, {OnView(ImportGraphics)}),
      HandlerRow(C::kBulkimport, {OnView(BulkImport)}),
      HandlerRow(C::kWithDDN, S::kSaveFirst, {OnFrame([] { ImportWithDdn(); })}),
      HandlerRow(C::kWithInfoObject, S::kSaveFirst, {OnFrame([] { ImportWithInfoObject(); })}),
      HandlerRow(C::kWithPublicationModule, S::kSaveFirst, {OnFrame([] { ImportWithPubModule(); })}),
      // The review, the settings, the cache and the language.
      HandlerRow(C::kStartReview, {OnView(StartReview)}),
      HandlerRow(C::kEndReview, {OnFrame([] { oEndReview(); })}),
      HandlerRow(C::kSettings, {OnView(Settings)}),
      HandlerRow(C::kClearCache, {OnView(ClearCache)}),
      HandlerRow(C::kSwitchLanguage, {OnView(SwitchLanguage)}),
      // The help menu's documents.
      HandlerRow(C::kHelp, {OnHelpDocument(eDocHelp)}),
      HandlerRow(C::kFileStatusSymbols, {OnHelpDocument(eDocStatusSymbols)}),
      HandlerRow(C::kKeyboardHotkeys, {OnHelpDocument(eDocHotkeys)}),
      HandlerRow(C::kStartParameters, {OnHelpDocument(eDocStartParameters)}),
      HandlerRow(C::kLatestFeatures, {OnHelpDocument(eDocNewFeatures)}),
      HandlerRow(C::kOpenSourceAcknowledgment, {OnHelpDocument(eDocAcknowledgment)}),
      HandlerRow(C::kExit, {OnFrame([] {
                   // close() sends the window a close event, which it can still refuse, so exit
                   // behaves like the window's own close button.
                   if (gpMainFrame) gpMainFrame->close();
                 })}),
  };
}
