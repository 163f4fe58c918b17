// The bulk-import starters and their two workers.
#include "fundel/message_ids.h"
#include "quillon/operations/bulk_import.h"

#include <QFileDialog>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <system_error>

#include "calvo/dispatch.h"
#include "calvo/excel_application.h"
#include "calvo/excel_sheet.h"
#include "fenestra/threads.h"
#include "fenestra/wnd.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/worker_reports.h"
#include "quillon/operations/doc_action_list.h"
#include "quillon/operations/import_file_search.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/check_in.h"
#include "quillon/server/export_calls.h"
#include "quillon/server/server_calls.h"
#include "quillon/operations/toc_reloads.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free.h"

namespace {

namespace fs = std::filesystem;
using quillon::oHasGraphicExtension;
using quillon::sImportExtension;

// Neither list is owned here. SetImportTargetLists stores both pointers, and a running worker
// still loads the graphics one in NoteGraphicsAlong, which is why they are atomic.
std::atomic<IDocActionList*> gpImportDocuments{nullptr}, gpImportGraphics{nullptr};

constexpr std::int32_t kImportOkCancel = ask_kind::kOkCancel, kImportOk = ask_kind::kOk;
constexpr std::int32_t kImportInformation = ask_kind::kInformation;
constexpr std::int32_t kNewIcnImportFlags = 0x180;
constexpr const wchar_t* kBulkImportModule = L"Client\\FileBulkImport";
// The graphics filter index of the file dialog, kept for the session.
int giGraphicsFilter = 0;

// The list's marks after an imported file, by worker, list and whether the
// list's folder was switched.
DWORD uImportMarks(bool excel, const IDocActionList* list, bool switched) {
  // Without a list the kind is -1, so it counts as neither documents nor graphics.
  const std::int32_t kind = list != nullptr ? list->iGetListKind() : -1;
  const bool documents = kind == eDocListDocuments;
  using namespace list_update;
  // A documents list gets kDocFolderSelect only after a folder switch, but kGraphicFolderSelect
  // either way. So the table worker with a documents list and no switch returns kRefillAll |
  // kGraphicFolderSelect.
  const std::uint32_t select = (documents && switched ? kDocFolderSelect : 0) | kGraphicFolderSelect;
  if (!excel) return kRefillAll | select | (documents ? kRefsUnrefDocs | kRefsOldGraphics : kGraphicRefs);
  if (documents) return kRefillAll | select;
  return kRefillAll | (switched && kind == eDocListGraphics ? kGraphicFolderSelect : 0);
}

// An absolute name replaces the folder altogether, as the path operator does, so names from
// outside have to be checked before they come here.
std::wstring sJoin(const std::wstring& folder, const std::wstring& name) {
  return (fs::path(folder) / fs::path(name)).wstring();
}

// One imported file into the list's ids to select and its folder; true
// when the folder was switched.
bool oNoteImported(SCheckInRequest& request, IDocActionList* list, bool listHasFolder, std::int32_t& currentFolder) {
  // Without a list the folder is not followed either: currentFolder keeps its value for the whole
  // run.
  if (list == nullptr) return false;
  const SIntList* ids = request.mEndResult.mpIds;
  // The first id is the imported file itself; any further ids are left to NoteGraphicsAlong.
  if (ids != nullptr && ids->miCount > 0) list->rUpdates().AddSelectID(ids->pItems()[0]);
  const std::int32_t landed = request.mpFile != nullptr ? request.mpFile->miNumber : 0;
  // A landed folder of 0 means none is known. The list is left alone as well when it showed no
  // folder at the start or shows the right one already.
  if (!listHasFolder || landed == 0 || landed == currentFolder) return false;
  list->SetFolderID(landed);
  // The caller's variable moves too, so the next file is recorded in the new folder. With 12 shown
  // and a file landing in 15, the list goes to 15, true is returned, and a second file landing in
  // 15 returns false.
  currentFolder = landed;
  return true;
}

// The graphics a document brought along: the graphics list selects them.
void NoteGraphicsAlong(const SCheckInRequest& request, IDocActionList* target, bool& first) {
  const SIntList* ids = request.mEndResult.mpIds;
  // With fewer than two ids there is only the document itself. For ids 40, 51, 52, oNoteImported
  // has selected 40 and the loop below selects 51 and 52.
  if (ids == nullptr || ids->miCount < 2) return;
  IDocActionList* graphics = gpImportGraphics.load();
  // The old selection of the graphics list is cleared once per run, and only when a document
  // really brings graphics. Clearing it for each document would lose the graphics of the ones
  // before.
  if (first) {
    if (graphics != nullptr) graphics->rUpdates().ClearSelectIDs();
    if (target != nullptr) target->rUpdates().AddBits(list_update::kGraphicTreeKeep);
    first = false;
  }
  if (graphics != nullptr)
    for (std::int32_t i = 1; i < ids->miCount; ++i) graphics->rUpdates().AddSelectID(ids->pItems()[i]);
}

// Returns 0 both without a list and when the list shows no folder; hasFolder tells the caller
// whether the number may be used to follow later switches.
std::int32_t iListFolder(const IDocActionList* list, bool& hasFolder) {
  std::int32_t folder = 0;
  hasFolder = list != nullptr && list->oGetShownFolder(folder);
  return hasFolder ? folder : 0;
}

// The session an import works in: the caller's, with the project's flags
// read when they are not yet (which document files parse depends on them).
SSessionSnapshot ImportSession(bool documents) {
  // The flags are asked from the server only for documents and only while they are 0. If that call
  // fails they stay 0 and the import goes on.
  SSessionSnapshot session = TakeSessionSnapshot();
  int flags = 0;
  if (documents && session.mProject.miFlags == 0 && oRpcGetProjectFlags(session.mContext, flags))
    session.mProject.miFlags = flags;
  return session;
}

// Takes out names without extension and shortcuts, each logged.
void DropUnimportable(std::vector<std::wstring>& names, bool refuseShortcuts) {
  // The predicate also writes the log. It is applied exactly once to each name, so each dropped
  // name gives one line, and the remaining names keep their order.
  std::erase_if(names, [refuseShortcuts](const std::wstring& name) {
    const std::wstring extension = sImportExtension(name);
    if (extension.empty()) {
      ReportToFrame(kReportErrorLine, sOperationText(fundel_msg::kFileNoExtension, name));
      return true;
    }
    if (refuseShortcuts && sToLower(extension) == L"lnk") {
      ReportToFrame(kReportErrorLine, sOperationText(quillon_msg::kCannotImportLinksIntoSystem, name));
      return true;
    }
    return false;
  });
}

bool oAnyGraphicName(const std::vector<std::wstring>& names) {
  return std::any_of(names.begin(), names.end(), [](const std::wstring& name) { return oHasGraphicExtension(name); });
}

// The progress is opened with cancelling allowed; the workers notice a cancel between two files,
// through gbCancelRequested or oReportCancelled.
void OpenImportProgress(QWidget* owner) {
  SProgressOpen open;
  open.mbCancelAllowed = true;
  open.miKind = 1;
  open.mpOwner = owner;
  ReportToFrame(kReportOpenProgress, &open);
}

// From here on the worker belongs to its thread and deletes itself at the end of uRun, so a caller
// must set all its fields before this call and not touch it afterwards.
void StartImportWorker(IRunnable* worker, bool documents) { StartWorkerThread(worker, ImportSession(documents)); }

// The repeated names of the cells, without regard to case, each once.
std::vector<std::wstring> vRepeatedNames(std::vector<std::wstring> names) {
  // Stable, so each repeated name is listed as its first row spells it.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::wstring& a, const std::wstring& b) { return sToLower(a) < sToLower(b); });
  // Equal names are neighbours after the sort, so comparing with the last one stored is enough to
  // list each once. B.xml, a.xml, b.XML, b.xml sort to a.xml, B.xml, b.XML, b.xml and give just
  // B.xml.
  std::vector<std::wstring> repeated;
  for (std::size_t i = 1; i < names.size(); ++i)
    if (oCompEqualNoCase(names[i], names[i - 1]) &&
        (repeated.empty() || !oCompEqualNoCase(repeated.back(), names[i])))
      repeated.push_back(names[i - 1]);
  return repeated;
}

}  // namespace

// Affects workers created later: each one takes its target list when it is set up. The graphics
// list for documents' graphics is the exception, as it is looked up during the run.
void SetImportTargetLists(IDocActionList* documents, IDocActionList* graphics) {
  gpImportDocuments = documents;
  gpImportGraphics = graphics;
}

IDocActionList* pGetImportTargetList(bool documents) {
  return documents ? gpImportDocuments.load() : gpImportGraphics.load();
}

CThreadImportFiles::CThreadImportFiles(bool documents)
    : mbDocuments(documents), mpTargetList(pGetImportTargetList(documents)) {}

// Checks in the files one after the other, then reports the list changes in one go and deletes the
// worker. It runs on its own thread, or directly in the caller's when StartImportFileList calls
// it, so the worker must come from new.
DWORD CThreadImportFiles::uRun() {
  SCheckInRequest request;
  InitCheckInRequest(request);
  // Emptied before the first file, so that the ids selected at the end are those of this run.
  if (mpTargetList != nullptr) mpTargetList->rUpdates().ClearSelectIDs();
  request.msGraphicsFolder = msGraphicsFolder;
  ReportToFrame(kReportRestartBar, nullptr);
  const bool several = mvFileNames.size() >= 2;
  bool listHasFolder = false;
  std::int32_t currentFolder = iListFolder(mpTargetList, listHasFolder);
  bool firstGraphics = true;
  for (const std::wstring& name : mvFileNames) {
    const std::wstring path = sJoin(msSourceFolder, name);
    // The record is set anew for each file, because the previous file may have moved
    // currentFolder. The extra flags are added to that record, so this order matters.
    SetCheckInFileRecord(request, false, mbDocuments, currentFolder, 0, 0, false);
    AddCheckInFileFlags(request, static_cast<std::uint32_t>(miImportFlags));
    const std::int32_t result = iCheckInFile(request, L"", path, -1, false, several, mbQuiet);
    if (result == kCheckInDone) {
      const bool switched = oNoteImported(request, mpTargetList, listHasFolder, currentFolder);
      if (mpTargetList != nullptr) mpTargetList->rUpdates().AddBits(uImportMarks(false, mpTargetList, switched));
      NoteGraphicsAlong(request, mpTargetList, firstGraphics);
    } else if (result == kCheckInStopRun) {
      // A stop asked for by the check-in uses the same flag as a cancel by the user, so both leave
      // the loop in the same way and after the same clean-up.
      gbCancelRequested = true;
    }
    // The source is removed whatever the result was, and before the cancel test. Set
    // mbDeleteSource only for a file nobody needs after the attempt; a failed removal is ignored.
    if (mbDeleteSource) {
      std::error_code ignored;
      fs::remove(fs::path(path), ignored);
    }
    if (gbCancelRequested) break;
  }
  oReportCancelled();
  // Takes the folder with everything below it, also after a cancelled run, so it has to wait until
  // the loop no longer reads from it.
  if (mbRemoveSourceFolder) {
    std::error_code ignored;
    fs::remove_all(fs::path(msSourceFolder), ignored);
  }
  if (mpTargetList != nullptr) ReportToFrame(kReportListUpdates, mpTargetList);
  // A quiet run was started without a progress window, so there is none to close.
  if (!mbQuiet) ReportToFrame(kReportCloseProgress, nullptr);
  if (mbDocuments) LoadActiveTocAgain(true);
  FreeCheckInRequest(request);
  // Nothing may use a member after this; the target list and the flags are all read above.
  delete this;
  return 0;
}

// Imports the files named in the first sheet that has all the required columns, with the metadata
// taken from the same row. Errors inside the try are reported and then fall through to the common
// clean-up, while the early return has to free the request and the worker itself.
DWORD CThreadImportExcel::uRun() {
  SCheckInRequest request;
  InitCheckInRequest(request);
  request.mpListToUpdate = nullptr;
  request.msGraphicsFolder = msGraphicsFolder;
  if (mpTargetList != nullptr) mpTargetList->rUpdates().ClearSelectIDs();
  // This comes before the progress is opened, so the failure path has no window to close.
  if (!oRpcGetMetaFields(rSession(), mbDocuments, false, request.mpMainFields)) {
    FreeCheckInRequest(request);
    delete this;
    return 1;
  }
  // The values come from the table: no metadata dialog.
  request.mbMainFieldsFetched = true;
  // Marks the metadata question as answered and not to be repeated; each row only has to fill
  // mvMainValues before its check-in.
  request.mbMainAnswered = true;
  request.mbMainAgain = false;
  // Title 0 is the column with the file names, and title i + 1 belongs to field i. A field without
  // text still gets an empty title, as skipping it would shift all later values.
  std::vector<std::wstring> titles{sOperationText(mbDocuments ? quillon_msg::kDocument : quillon_msg::kGraphic)};
  for (std::int32_t i = 0; request.mpMainFields != nullptr && i < request.mpMainFields->miCount; ++i) {
    const wchar_t* field = request.mpMainFields->pItems()[i].mpwText;
    titles.emplace_back(field != nullptr ? field : L"");
  }
  bool listHasFolder = false;
  std::int32_t currentFolder = iListFolder(mpTargetList, listHasFolder);
  OpenLogProgress(0, true);
  try {
    // Application and sheet live inside the try, so a failure destroys them, the sheet first,
    // before a handler reports it.
    CExlAppl application;
    if (!application.oStart()) throw CVXExceptionW(MsgId{fundel_msg::kExcelInterfaceCannotStarted}, std::wstring());
    if (!application.oOpen(msTablePath)) throw CVXExceptionW(MsgId{fundel_msg::kFileCannotRead}, msTablePath);
    CExlSheet sheet(application);
    bool found = false;
    const DWORD sheets = application.uGetSheets();
    for (DWORD n = 0; n < sheets && !found; ++n) {
      // Sheets are counted from 0 here, but the message names them from 1.
      if (!sheet.oOpen(n)) throw CVXExceptionW(MsgId{fundel_msg::kExcelSpreadsheetCannotOpened}, static_cast<int>(n + 1));
      DWORD firstColumn = 0, columnCount = 0, firstRow = 0, rowCount = 0;
      sheet.GetUsedRange(firstColumn, columnCount, firstRow, rowCount);
      // The found columns are relative to firstColumn; the cell lambda adds it back.
      std::vector<DWORD> indexes(titles.size());
      if (!sheet.oFindColumns(firstColumn, columnCount, firstRow, titles, indexes.data())) continue;
      // Set before the check for repeated names, so a sheet refused there does not also bring the
      // message that no sheet was found. It also ends the sheet loop after this one.
      found = true;
      const auto cell = [&](std::size_t title, DWORD row) {
        std::wstring text;
        // A cell that cannot be read counts as empty and does not stop the run.
        if (!sheet.oGetText(firstColumn + indexes[title], row, text)) text.clear();
        return text;
      };
      std::vector<std::wstring> names;
      // The first used row holds the titles. With firstRow 1 and rowCount 4 the rows 2, 3 and 4
      // are read, and row 2 becomes names[0]; the row loop below uses the same offset.
      for (DWORD row = firstRow + 1; row < firstRow + rowCount; ++row) names.push_back(cell(0, row));
      const std::vector<std::wstring> repeated = vRepeatedNames(names);
      if (!repeated.empty()) {
        std::wstring joined;
        for (const std::wstring& name : repeated) joined += (joined.empty() ? L"" : L", ") + name;
        iAskFromWorker(kImportOk, 0, quillon_msg::kFollowingEntriesAppearMoreThan, joined, L"", L"", L"");
        // Leaves the sheet loop before any check-in, so a table with repeated names imports
        // nothing at all.
        break;
      }
      ReportStepCount(names.size());
      ReportToFrame(kReportRestartBar, nullptr);
      // One value for each field, without the file name column, hence one less than the titles.
      request.mvMainValues.assign(titles.size() - 1, std::wstring());
      request.mbMoreFilesFollow = names.size() > 1;
      for (DWORD row = firstRow + 1; row < firstRow + rowCount; ++row) {
        const std::wstring& name = names[row - firstRow - 1];
        // Has to come before sJoin, where an absolute name would replace the import folder.
        if (!quillon::oIsSafeRelativeCell(name)) {
          // A cell names a file only below the chosen folder.
          ReportToFrame(kReportErrorLine, sOperationText(fundel_msg::kFileNotFound, name));
          // The row never reaches iCheckInFile, but it is part of the announced step count, so its
          // step is reported here.
          ReportToFrame(kReportNextStep, name);
          continue;
        }
        const std::wstring path = sJoin(msImportFolder, name);
        std::error_code error;
        // With the error code the test does not throw, so a path that cannot be examined only
        // costs its own row.
        if (!fs::is_regular_file(fs::path(path), error)) {
          ReportToFrame(kReportErrorLine, sOperationText(fundel_msg::kFileNotFound, path));
          ReportToFrame(kReportNextStep, name);
          continue;
        }
        for (std::size_t title = 1; title < titles.size(); ++title) request.mvMainValues[title - 1] = cell(title, row);
        SetCheckInFileRecord(request, false, mbDocuments, currentFolder, 0, 0, false);
        const std::int32_t result = iCheckInFile(request, L"", path, -1, false, request.mbMoreFilesFollow, false);
        if (result == kCheckInDone) {
          const bool switched = oNoteImported(request, mpTargetList, listHasFolder, currentFolder);
          if (mpTargetList != nullptr) mpTargetList->rUpdates().AddBits(uImportMarks(true, mpTargetList, switched));
        } else if (result == kCheckInStopRun) {
          gbCancelRequested = true;
        }
        // Leaves only the row loop; the sheet loop then stops because found is true.
        if (oReportCancelled()) break;
      }
    }
    if (!found) ReportToFrame(kReportErrorLine, sOperationText(fundel_msg::kNoSpreadsheetFoundRequiredColumns));
  } catch (const CVXExceptionW& failure) {
    ReportToFrame(kReportErrorLine, failure.sGetMsg(static_cast<DWORD>(rSession().miLanguage)));
  } catch (const CDispatchError& failure) {
    wchar_t text[1024];
    std::swprintf(text, 1024, L"COleDispatchException. SCODE: %08lx, Description: \"%ls\".",
                  static_cast<unsigned long>(failure.hrCode()), failure.rsDescription().c_str());
    iAskFromWorker(kImportOk, 0, fundel_msg::kGeneralError, text, L"", L"", L"");
  } catch (const std::exception&) {
    iAskFromWorker(kImportOk, 0, quillon_msg::kGeneralErrorModule, kBulkImportModule, L"", L"", L"");
  }
  // Reached after a failure too, so files imported before it still show up in the list.
  if (mpTargetList != nullptr) ReportToFrame(kReportListUpdates, mpTargetList);
  ReportToFrame(kReportCloseProgress, nullptr);
  FreeCheckInRequest(request);
  delete this;
  return 0;
}

void StartImportFolders(bool documents, const std::wstring& documentsFolder, const std::wstring& graphicsFolder,
                        QWidget* owner, std::int32_t importFlags, bool removeFolderAfter) {
  // The worker is owned here until StartImportWorker; each earlier return has to delete it.
  auto* worker = new CThreadImportFiles(documents);
  worker->mbRemoveSourceFolder = removeFolderAfter;
  const std::wstring source = documents ? documentsFolder : graphicsFolder;
  if (documents) worker->msGraphicsFolder = sSelectPath(graphicsFolder.c_str());
  worker->miImportFlags = importFlags;
  quillon::SImportFiles files;
  if (!quillon::oFindImportFiles(source, files)) {
    // For a folder the message shows the folder with *.* behind it, otherwise the source as it was
    // given.
    const std::wstring pattern = fs::is_directory(fs::path(source)) ? sJoin(source, L"*.*") : source;
    iAskFromWorker(kImportOk, 0, fundel_msg::kFileNotFound, pattern, L"", L"", L"");
    delete worker;
    return;
  }
  worker->msSourceFolder = files.msFolder;
  OpenImportProgress(owner);
  // The names left out, logged in name order.
  std::map<std::wstring, DWORD> leftOut;
  // A name in both groups keeps this first message, since emplace does not replace an existing
  // entry.
  for (const std::wstring& name : files.mvNoExtension) leftOut.emplace(name, fundel_msg::kFileNoExtension);
  for (const std::wstring& name : files.mvShortcuts) leftOut.emplace(name, quillon_msg::kCannotImportLinksIntoSystem);
  for (const auto& [name, message] : leftOut) ReportToFrame(kReportErrorLine, sOperationText(message, name));
  worker->mvFileNames = files.mvNames;
  // The conditions are tested in order: no question at all without files, and the one about
  // graphics extensions only for documents and only after the first was accepted.
  const bool go =
      !worker->mvFileNames.empty() &&
      iAskFromWorker(kImportOkCancel, kImportInformation, fundel_msg::kFreeText,
                     sOperationText(quillon_msg::kFollowingNumberFilesListedExtensions) + quillon::sImportSummaryLines(files.mCounts), L"", L"", L"") == IDOK &&
      (!documents || !files.mbGraphicExtension ||
       iAskFromWorker(kImportOkCancel, kImportInformation, quillon_msg::kImportingFilesTypicalGraphicsExtensions, L"", L"", L"",
                      L"") == IDOK);
  if (!go) {
    ReportToFrame(kReportCloseProgress, nullptr);
    // The worker would have removed the folder at the end of its run; as it never starts, that
    // falls to this branch.
    if (removeFolderAfter) {
      std::error_code ignored;
      fs::remove_all(fs::path(worker->msSourceFolder), ignored);
    }
    delete worker;
    return;
  }
  ReportStepCount(worker->mvFileNames.size());
  StartImportWorker(worker, documents);
}

void StartImportFileList(bool documents, const std::wstring& sourceFolder, const std::vector<std::wstring>& names,
                         bool quiet, const std::wstring& graphicsFolder) {
  auto* worker = new CThreadImportFiles(documents);
  worker->mvFileNames = names;
  worker->msSourceFolder = sourceFolder;
  worker->mbQuiet = quiet;
  worker->msGraphicsFolder = graphicsFolder;
  // Asked before unusable names are dropped: of five names with one lacking an extension, the
  // question says 5 and four are imported.
  if (!quiet && iAskFromWorker(kImportOkCancel, kImportInformation, quillon_msg::kFileSImportedIntoSystem,
                               std::to_wstring(names.size()), L"", L"", L"") != IDOK) {
    delete worker;
    return;
  }
  if (!quiet) OpenLogProgress(0, true);
  // Shortcuts are let through here; only names without an extension are taken out.
  DropUnimportable(worker->mvFileNames, false);
  bool dropped = false;
  if (!worker->mvFileNames.empty() && documents && oAnyGraphicName(worker->mvFileNames) && !quiet)
    dropped = iAskFromWorker(kImportOkCancel, kImportInformation, quillon_msg::kImportingFilesTypicalGraphicsExtensions, L"", L"",
                             L"", L"") != IDOK;
  if (worker->mvFileNames.empty() || dropped) {
    if (!quiet) ReportToFrame(kReportCloseProgress, nullptr);
    delete worker;
    return;
  }
  ReportStepCount(worker->mvFileNames.size());
  const SSessionSnapshot session = ImportSession(documents);
  // The import runs in the caller's thread, so the session is put in place by this scope, which
  // has to last until uRun returns. uRun also closes the progress and deletes the worker.
  const CSessionScope scope(session);
  worker->uRun();
}

bool ImportFiles(bool documents) {
  auto* worker = new CThreadImportFiles(documents);
  QString filter;
  if (documents) {
    // Bit 1 is tested first and wins over the bits of 6: flags of 3 give 50578, flags of 4 give
    // 50579 and flags of 0 give 50577.
    const DWORD kind = (rOpenProject().miFlags & 1) ? 50578 : (rOpenProject().miFlags & 6) ? 50579 : 50577;
    filter = qsNameFilter(sOperationText(kind));
  } else {
    filter = qsNameFilter(sOperationText(quillon_msg::kTIFFFilesTifTiffTif));
  }
  QFileDialog dialog(nullptr, QString::fromStdWString(sOperationText(documents ? quillon_msg::kImportNewDocument : quillon_msg::kImportNewGraphic)),
                     QString::fromStdWString(documents ? gsImportDocFolder : gsImportImgFolder), filter);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  // Keeps a chosen shortcut as the .lnk file itself; resolved to its target, it would slip past
  // the test for lnk below.
  dialog.setOption(QFileDialog::DontResolveSymlinks);
  const QStringList filters = filter.split(QStringLiteral(";;"));
  if (!documents && giGraphicsFilter < filters.size()) dialog.selectNameFilter(filters[giGraphicsFilter]);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    delete worker;
    return false;
  }
  if (!documents) giGraphicsFilter = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  OpenLogProgress(0, true);
  for (const QString& chosen : dialog.selectedFiles()) {
    std::wstring folder, name, extension;
    SplitPath(chosen.toStdWString(), &folder, &name, &extension);
    // Set again for each chosen file, while the worker keeps a single folder for all names: the
    // files of one selection have to share it.
    worker->msSourceFolder = folder;
    const std::wstring file = extension.empty() ? name : name + L"." + extension;
    if (extension.empty()) {
      ReportToFrame(kReportErrorLine, sOperationText(fundel_msg::kFileNoExtension, file));
    } else if (sToLower(extension) == L"lnk") {
      ReportToFrame(kReportErrorLine, sOperationText(quillon_msg::kCannotImportLinksIntoSystem, file));
    } else {
      worker->mvFileNames.push_back(file);
    }
  }
  if (worker->mvFileNames.empty()) {
    ReportToFrame(kReportCloseProgress, nullptr);
    delete worker;
    return false;
  }
  ReportStepCount(worker->mvFileNames.size());
  StartImportWorker(worker, documents);
  // True means that the worker was started, not that the files are imported.
  return true;
}

void ImportNewGraphicFile(const std::wstring& sourceFolder, const std::wstring& fileName) {
  auto* worker = new CThreadImportFiles(false);
  worker->msSourceFolder = sourceFolder;
  // The file is handed over for good: the worker deletes it after the attempt, whether or not the
  // check-in succeeded.
  worker->mbDeleteSource = true;
  worker->miImportFlags = kNewIcnImportFlags;
  worker->mvFileNames.push_back(fileName);
  OpenLogProgress(0, true);
  ReportStepCount(1);
  StartImportWorker(worker, false);
}

void StartImportExcel(bool documents, const std::wstring& tablePath, const std::wstring& documentsFolder,
                      const std::wstring& graphicsFolder) {
  auto* worker = new CThreadImportExcel;
  worker->msTablePath = tablePath;
  worker->mbDocuments = documents;
  worker->msImportFolder = sSelectPath((documents ? documentsFolder : graphicsFolder).c_str());
  if (documents) worker->msGraphicsFolder = sSelectPath(graphicsFolder.c_str());
  // Set by hand, unlike in CThreadImportFiles, whose constructor looks the list up. The progress
  // is opened by the worker itself, once it has read the fields.
  worker->mpTargetList = pGetImportTargetList(documents);
  StartImportWorker(worker, documents);
}
