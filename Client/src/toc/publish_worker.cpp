// The publishing worker's start on the user-interface thread: the target
// folder agreed with the user, prepared and, for a viewer publication, the
// job file written; then the progress window and the worker's thread.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/toc/publish_worker.h"

#include <filesystem>

#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fenestra/threads.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/paths.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/operations/thread_open_doc.h"
#include "quillon/toc/pub_info.h"
#include "quillon/toc/viewer_runs.h"

namespace quillon {

namespace fs = std::filesystem;

namespace {

// Upper limit, in wide characters, for the part of the table of contents' name that goes into the
// default folder name.
constexpr std::size_t kNameUnits = 64;

// A missing path or a plain file counts as holding nothing, so the callers ask about clearing only
// for a folder that really has entries.
bool oHoldsEntries(const std::wstring& folder) {
  std::error_code error;
  return fs::is_directory(folder, error) && fs::directory_iterator(folder, error) != fs::directory_iterator();
}

std::wstring sMessage(DWORD id, const std::wstring& p1 = {}) {
  return sGetErrorTextW(eGetUserLanguage(), MsgId{id}, p1);
}

// The target folder for a worker that is no check run; false: abandoned.
bool oAgreeTarget(CThreadPublishTOC& worker, IPublishStart& start, SPubInfoOptions& options) {
  const std::wstring defaultFolder = sDefaultPublishFolder(gsPublishFolder, worker.msTocName);
  // The default folder is created before the dialog opens, and it stays on disk if the user then
  // abandons the publication.
  CreatePath(defaultFolder);
  std::wstring folder;
  const bool toc = worker.miTocId != 0;
  if (worker.miKind == kPubViewer) {
    if (!start.oChooseViewerFolder(defaultFolder, worker.muPubFlags, folder, options)) return false;
    // Forced on whatever the dialog returned; StartPublishWorker later turns this option into the
    // kRunSvg flag.
    options.mbCreateSVG = 1;
  } else if (toc && (worker.miKind == kPubStructure || worker.miKind == kPubFmBook)) {
    if (!start.oChooseExportFolder(defaultFolder, folder)) return false;
  } else if (!start.oChooseFolder(worker, defaultFolder, folder)) {
    return false;
  }
  if (worker.miKind == kPubViewer && toc) {
    std::error_code error;
    // Noted before clearing, because an existing but empty folder is deleted as well, though
    // without a question.
    const bool existed = fs::exists(folder, error);
    if (oHoldsEntries(folder) && !oClearTargetFolder(folder, start)) return false;
    // oClearTargetFolder removes only the files lying directly in the folder, so its sub-folders
    // are left to this call. StartPublishWorker creates the target again before it writes the job
    // file.
    if (existed && !DeletePathComplete(folder, true)) {
      oErrorMsg(fundel_msg::kFileCannotSaved, folder);
      return false;
    }
  } else if (oHoldsEntries(folder)) {
    // A book clears the folder's own files. The other kinds only ask, and after a yes the old
    // files stay and are overwritten where names match.
    if (worker.miKind == kPubFmBook) {
      if (!oClearTargetFolder(folder, start)) return false;
    } else if (start.iAskFolderNotEmpty() != IDOK) {
      return false;
    }
  }
  worker.msTargetFolder = folder;
  return true;
}

// The result opens as a plain file of its folder with the program chosen;
// a result below the target folder keeps its sub-folder.
void OpenWithDocumentOpener(const std::wstring& file, const std::wstring& folder, const std::wstring& program) {
  // With the folder "out", the result "sub/book.pdf" opens as book.pdf in out/sub, and a bare
  // "book.pdf" opens in out itself. An absolute result keeps its own folder and ignores the one
  // passed in.
  const fs::path result(file);
  CDocumAction action;
  action.msFileName = result.filename().wstring();
  if (!result.has_parent_path())
    action.msCacheFolder = folder;
  else
    action.msCacheFolder = (result.is_absolute() ? result.parent_path() : fs::path(folder) / result.parent_path()).wstring();
  action.mpszProgram = program.c_str();
  action.muSteps = kStepOpenCached;
  oStartOpenDocWorker(action);
}

FnOpenResult& rOpener() {
  // Returned by reference so that one function serves both for calling the opener and for
  // replacing it in SetPublishResultOpener. The static starts with the default opener on first
  // use.
  static FnOpenResult opener = &OpenWithDocumentOpener;
  return opener;
}

FnViewerRun& rViewerRun() {
  static FnViewerRun run = &RunViewerTocPublication;
  return run;
}

}  // namespace

// The whole flag value is compared as a number, not masked: 0x20 and 0x25 are check runs, 0x05 and
// 0x120 are not. Any flag added to muRunFlags therefore takes part in the answer.
bool CThreadPublishTOC::oIsCheckRun() const { return miPubId == 0 && muRunFlags >= 0x10 && muRunFlags <= 0xF0; }

void CThreadPublishTOC::SetBookTexts(const SPubInstruction& instruction) {
  const wchar_t* texts[7] = {instruction.mpwText11, instruction.mpwText12, instruction.mpwText13, instruction.mpwText14,
                             instruction.mpwText15, instruction.mpwText16, instruction.mpwText17};
  mpBookTexts = std::make_unique<std::array<std::wstring, 7>>();
  // The texts are copied in the order 11 to 17, with null turned into an empty string, so the
  // worker does not depend on the instruction's memory afterwards.
  for (std::size_t i = 0; i < 7; ++i) (*mpBookTexts)[i] = texts[i] != nullptr ? texts[i] : L"";
}

std::wstring sDefaultPublishFolder(const std::wstring& base, const std::wstring& tocName) {
  if (tocName.empty()) return base + L"/__FileList__";
  // The name is cut before invalid characters are replaced: a name of 80 characters keeps its
  // first 64. An empty name never gets here, as it has the fixed folder above.
  std::wstring name = tocName.substr(0, kNameUnits);
  ReplaceInvalidFileChar(name);
  return base + L"/" + name;
}

std::wstring sWithoutUpSteps(const std::wstring& path) {
  std::wstring out = path;
  for (const wchar_t* step : {L"..\\", L"../"})
    for (std::size_t at = out.find(step); at != std::wstring::npos; at = out.find(step)) out.erase(at, 3);
  return out;
}

std::optional<std::wstring> oPathBelow(const std::wstring& folder, const std::wstring& relative) {
  // With create false the path is only checked; no folder is made, and nothing is remembered since
  // the object is temporary.
  return CPathsBelow(folder).oPath(relative, false);
}

CPathsBelow::CPathsBelow(const std::wstring& folder) : mFolder(folder) {
  std::error_code error;
  // Links in the existing part of the folder are resolved, so that the comparison in oPath sees
  // real locations. If this fails, mbValid stays false and oPath refuses every name.
  mBase = fs::weakly_canonical(mFolder, error);
  mbValid = !error;
}

std::optional<std::wstring> CPathsBelow::oPath(const std::wstring& relative, bool create) {
  std::wstring name = relative;
  for (wchar_t& c : name)
    if (c == L'\\') c = L'/';
  // Only a relative name is accepted: an empty one, a leading slash or a drive such as "C:" is
  // refused. Backslashes were turned into slashes above, so one test covers both forms.
  if (!mbValid || name.empty() || name.front() == L'/' || (name.size() > 1 && name[1] == L':')) return std::nullopt;
  const fs::path rel(name);
  for (const fs::path& part : rel)
    if (part == L"..") return std::nullopt;
  const fs::path target = (mFolder / rel).lexically_normal();
  const fs::path parent = target.parent_path();
  std::error_code error;
  // A parent that has passed once is neither resolved nor created again. It is remembered only
  // when create is set, so a pure check resolves it on each call.
  if (msetVerified.count(parent) == 0) {
    // Whatever already exists of the target's folders must stay below the base.
    const fs::path resolved = fs::weakly_canonical(parent, error);
    if (error) return std::nullopt;
    // The paths are compared part by part, and the base must be used up completely. For the base
    // /out/pub, /out/pub/img passes but /out/pub2 fails, which a comparison of characters would
    // let through.
    const auto [end, unused] = std::mismatch(mBase.begin(), mBase.end(), resolved.begin(), resolved.end());
    if (end != mBase.end()) return std::nullopt;
    if (create) {
      fs::create_directories(parent, error);
      if (error) return std::nullopt;
      msetVerified.insert(parent);
    }
  }
  // Tested on every call, even for a remembered parent, since writing to a link would change the
  // file it points to.
  if (fs::is_symlink(target, error)) return std::nullopt;
  return target.wstring();
}

bool oServerVersionsOnly(std::int32_t kind, std::int32_t format, std::uint32_t pubFlags) {
  if (kind == kPubStructure) return true;
  // The three module kinds need the XML format and at least one of the bits in 0xF00: 0x200
  // qualifies, 0x0FF does not.
  const bool module = kind == kPubInfoObject || kind == kPubPM23 || kind == kPubPM41;
  return module && format == kFormatXML && (pubFlags & 0xF00u) != 0;
}

DWORD uPublishSteps(std::size_t documents, std::size_t graphics, std::size_t transferStrings) {
  // Each file counts twice and each pair of transfer strings once: 3 documents, 1 graphic and 4
  // strings give 2 * 4 + 2 = 10 steps.
  return static_cast<DWORD>(2 * (documents + graphics) + transferStrings / 2);
}

FnOpenResult SetPublishResultOpener(FnOpenResult opener) {
  // The former opener is returned so that a caller can put it back later.
  const FnOpenResult previous = rOpener();
  rOpener() = opener;
  return previous;
}

FnViewerRun SetPublishViewerRun(FnViewerRun run) {
  const FnViewerRun previous = rViewerRun();
  rViewerRun() = run;
  return previous;
}

// Used by the run (publish_run.cpp).
void StartViewerRun(const std::wstring& jobFolder, QWidget* owner, int kind) { rViewerRun()(jobFolder, owner, kind); }

void OpenPublishResult(const std::wstring& file, const std::wstring& folder, const std::wstring& program) {
  rOpener()(file, folder, program);
}

bool oClearTargetFolder(const std::wstring& folder) { return oClearTargetFolder(folder, rClientPublishStart()); }

bool oClearTargetFolder(const std::wstring& folder, IPublishStart& start) {
  if (start.iAskClearFolder(folder) != IDOK) return false;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code itemError;
    // Real sub-folders are kept. A link to a folder does not count as one and is removed like a
    // file.
    if (entry.is_directory(itemError) && !entry.is_symlink(itemError)) continue;
    // Write permission is added because a read-only file may refuse deletion. With nofollow the
    // permissions of a link's target stay as they are; a failure here is ignored, as only the
    // removal's result counts.
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add |
                    fs::perm_options::nofollow, itemError);
    if (!fs::remove(entry.path(), itemError) || itemError) {
      oErrorMsg(fundel_msg::kFileCannotSaved, entry.path().wstring());
      return false;
    }
  }
  return true;
}

void StartPublishWorker(CThreadPublishTOC* worker) { StartPublishWorker(worker, rClientPublishStart()); }

void StartPublishWorker(CThreadPublishTOC* worker, IPublishStart& start) {
  // Takes ownership at once, so each early return and a caught exception delete the worker. Only
  // the release in the last line passes it on, and from then on its thread's Run deletes it.
  std::unique_ptr<CThreadPublishTOC> owned(worker);
  SPubInfoOptions options;
  std::wstring caption;
  try {
    if (owned->oIsCheckRun()) {
      owned->muFolderOptions = 0;
      // A check run asks for no folder. It uses this fixed one below the cache and deletes the
      // last run's content first.
      owned->msTargetFolder = rsCacheRoot() + L"/__Publish/Leafscope/Check";
      std::error_code error;
      if (fs::exists(owned->msTargetFolder, error)) DeletePathComplete(owned->msTargetFolder, true);
      options = PubInfoFixedOptions(true);
      options.mbCreateElectric = 1;
      options.mbDebug = 1;
      caption = sMessage(quillon_msg::kChecks);
    } else {
      owned->muFolderOptions = 0;
      if (!oAgreeTarget(*owned, start, options)) return;
      caption = sMessage(quillon_msg::kPublication);
    }
    if (owned->miKind == kPubViewer) {
      // The folders must exist before oWritePubInfo puts the job file there; for a table of
      // contents oAgreeTarget may just have deleted the target.
      CreatePath(owned->msTargetFolder);
      CreatePath(owned->msTargetFolder + L"/" + sMultiByteToWString(kJobTocFolder));
      if (!oWritePubInfo(owned->msTargetFolder, owned->oIsCheckRun() ? kRunCheck : kRunRelease, true, options))
        return;
      if (options.mbCreateSVG) owned->muRunFlags |= kRunSvg;
    }
  } catch (const CVXExceptionW& e) {
    oErrorMsg(fundel_msg::kFreeText, e.sGetMsg(static_cast<DWORD>(eGetUserLanguage())));
    return;
  }
  start.Launch(owned.release(), caption);
}

void IPublishStart::Launch(CThreadPublishTOC* worker, const std::wstring& caption) {
  // The window is opened before the thread starts because the worker reports its progress from its
  // first step. After StartWorkerThread the worker may already have deleted itself, so it must not
  // be touched here.
  SProgressOpen open{caption, true, 1, worker->mpParentWnd};
  ReportToFrame(kReportOpenProgress, &open);
  StartWorkerThread(worker);
}

}  // namespace quillon
