// The viewer runs: TOC publication or check, module preview, delete all.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/toc/viewer_runs.h"

#include <filesystem>
#include <system_error>

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/toc/dlg_toc_publish.h"
#include "quillon/toc/pub_info.h"
#include "quillon/toc/viewer_env.h"
#include "quillon/tools/link_resolution.h"
#include "quillon/base/tool_texts.h"

namespace fs = std::filesystem;

namespace {


// Opens the page (report 0, kind 3), hands it the job and starts it;
// report 18 when it does not start.
void StartOnPage(DWORD caption, QWidget* owner, const std::wstring& jobFolder, int kind,
                 const std::wstring& previewFile, DWORD previewFileId) {
  // The page must exist as soon as the report returns, since pGetOpen asks for it right after.
  // Without a page the progress is closed again and no run starts.
  SProgressOpen open;
  open.msTitle = sToolText(caption);
  open.mbCancelAllowed = true;
  open.miKind = 3;
  open.mpOwner = owner;
  ReportToFrame(kReportOpenProgress, &open);
  CDlgTocPublishPubIETD* page = CDlgTocPublishPubIETD::pGetOpen();
  if (!page) {
    ReportToFrame(kReportCloseProgress2, nullptr);
    return;
  }
  page->SetRunData(jobFolder, static_cast<eCreation>(kind), previewFile);
  // Counterpart of the ResetHtmlPrvwID at the start of PreviewModuleHTML; other kinds of run leave
  // the id alone.
  if (kind == kRunPreviewHtml) SetHtmlPrvwID(static_cast<int>(previewFileId));
  if (!page->oStartRun()) ReportToFrame(kReportCloseProgress2, nullptr);
}

// Empties the job folder (kept) or creates it.
void ResetJobFolder(const std::wstring& folder) {
  // Errors are ignored here, so a file that cannot be removed may remain in the folder.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder), error)) fs::remove_all(entry.path(), error);
  fs::create_directories(fs::path(folder), error);
}

// Makes the target writable and copies the source over it; 39018 when that fails.
bool oCopyInto(const std::wstring& source, const std::wstring& target) {
  std::error_code error;
  // A read-only target from an earlier copy could not be overwritten, so write permission is added
  // first. An empty source path counts as a failed copy.
  if (fs::exists(fs::path(target), error))
    fs::permissions(fs::path(target), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  if (source.empty() || !fs::copy_file(fs::path(source), fs::path(target), fs::copy_options::overwrite_existing, error)) {
    ReportToFrame(kReportIndentedError, sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{fundel_msg::kFileCannotSaved}, target));
    return false;
  }
  return true;
}

}  // namespace

void RunViewerTocPublication(const std::wstring& jobFolder, QWidget* owner, int kind) {
  // A mere check does not need the installed viewer, the other kinds do. The progress is closed
  // here because StartOnPage, which would otherwise do so, is not reached.
  if (!oPrepareViewerPublishing(kind != kRunCheck, false)) {
    ReportToFrame(kReportCloseProgress2, nullptr);
    return;
  }
  StartOnPage(kind == kRunCheck ? quillon_msg::kChecks : quillon_msg::kPublication, owner, jobFolder, kind, {}, 0);
}

void PreviewModuleHTML(IPreviewFiles& files, bool workingCopy) {
  // Reset before the preparation, so that a preview that fails early does not leave the id of the
  // previous one.
  ResetHtmlPrvwID();
  if (!oPrepareViewerPublishing(false, false)) return;
  try {
    const std::wstring job = sViewerJobFolder();
    // The job folder has to be emptied before Input is created and filled, or files of the
    // previous job would be published as well.
    ResetJobFolder(job);
    const std::wstring input = job + L"/Input";
    std::error_code error;
    fs::create_directories(fs::path(input), error);
    const std::wstring source = files.sModuleSource(workingCopy);
    if (source.empty()) return;
    if (!oCopyInto(source, input + L"/" + files.rsModuleName())) return;
    for (std::size_t i = 0; i < files.uGraphicCount(); ++i) {
      std::wstring path, name;
      // A graphic without a preview is left out and the module is still shown, whereas a failed
      // copy ends the whole preview.
      if (!files.oFetchPreview(i, path, name)) continue;
      if (!oCopyInto(path, input + L"/" + name)) return;
    }
    files.SaveCache();
    // The job description is written once the input is complete and before the page starts the run
    // that works on this folder.
    if (!oWritePubInfo(job, kRunPreviewHtml, false, PubInfoFixedOptions(false))) return;
    StartOnPage(quillon_msg::kPublication, nullptr, job, kRunPreviewHtml, files.rsModuleName(), files.uModuleFileId());
  } catch (const CVXExceptionW& e) {
    oErrorMsg(fundel_msg::kFreeText, e.sGetMsg(static_cast<DWORD>(rSession().miLanguage)));
  }
}

void DeleteAllViewerPublications() {
  // Deleting needs the installed viewer but no DTDs, so their synchronisation is skipped.
  if (!oPrepareViewerPublishing(true, true)) return;
  try {
    const std::wstring job = sViewerJobFolder();
    ResetJobFolder(job);
    if (!oWritePubInfo(job, kRunDeleteAll, false, PubInfoFixedOptions(false))) return;
    StartOnPage(quillon_msg::kPublication, nullptr, job, kRunDeleteAll, {}, 0);
  } catch (const CVXExceptionW& e) {
    oErrorMsg(fundel_msg::kFreeText, e.sGetMsg(static_cast<DWORD>(rSession().miLanguage)));
  }
}

void StartReview() {}
