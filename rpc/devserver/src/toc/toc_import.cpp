// The import of a TOC file: begin hands out the upload path, end reads the
// uploaded file with the publishing library's reader and, in one transaction,
// makes a new TOC of it (kind 0), gives an existing TOC the names and
// variables of the file's language (kind 1; this server keeps one name per
// entry, so the file must have the TOC's structure) or replaces an existing
// TOC by a new version of the file's entries (kind 2). Kinds 1 and 2 find the
// TOC by the file's name attribute, else by the file name. An Info Object or
// a publication module (source kinds 1, 2) is read only when it was converted
// into a TOC file; else it gives a new TOC without entries.
#include "server/contexts.h"
#include "server/handler.h"
#include "store/texts.h"
#include "toc/toc_import_file.h"
#include "toc/toc_import_store.h"
#include "toc/toc_store.h"
#include "workflow/workflow_entries.h"

#include "fundel/dates.h"

#include <unistd.h>

#include <atomic>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kNewToc = 0, kNewLanguage = 1, kOverwrite = 2;

struct STocImportState : SContextState {
  STocImportState() : SContextState(EContextKind::eTocImport) {}
  std::filesystem::path upload;
  SSessionContext session{};
  std::int32_t iLanguage = 0;
  std::int32_t iKind = kNewToc;
  std::int32_t iSource = 0;  // 0 a TOC file, 1 an Info Object, 2 a publication module
  std::string sName;  // the file name without its extension
};

// The remarks of an import that succeeded, as one text; empty without any.
std::wstring sRemarks(const SImportRemarks& remarks, bool sourceUnread, bool workflowMissing,
                     std::int32_t uiLanguage) {
  std::wstring text;
  auto add = [&](const std::wstring& line) { text += (text.empty() ? L"" : L"\n") + line; };
  if (sourceUnread)
    add(sInLanguage(uiLanguage,
                    L"The entries of an Info Object or a publication module are not read: the TOC has no entries.",
                    L"Die Eintr\u00e4ge eines Info Objects oder eines Publikationsmoduls werden nicht gelesen: das TOC"
                    L" hat keine Eintr\u00e4ge."));
  if (remarks.iMissingDocuments != 0)
    add(sInLanguage(uiLanguage, L"Entries imported without their document, which the project does not have: ",
                    L"Eintr\u00e4ge ohne ihr Dokument importiert, das das Projekt nicht hat: ") +
        std::to_wstring(remarks.iMissingDocuments));
  if (remarks.iDroppedSubTocs != 0)
    add(sInLanguage(uiLanguage,
                    L"Sub-TOC references left out (the project has no such TOC, or the TOC would contain itself): ",
                    L"Ausgelassene Unter-TOC-Verweise (das Projekt hat kein solches TOC, oder das TOC w\u00fcrde sich"
                    L" selbst enthalten): ") +
        std::to_wstring(remarks.iDroppedSubTocs));
  if (workflowMissing)
    add(sInLanguage(uiLanguage, L"The workflow was not started: the project has no workflow.",
                    L"Der Workflow wurde nicht gestartet: das Projekt hat keinen Workflow."));
  return text;
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_TocImportBegin, SContextHandle* handle, SessionRef session,
                                std::int32_t language, std::int32_t importKind, std::int32_t source,
                                const wchar_t* fileName,
                                wchar_t** path, wchar_t** error) {
  if (!oInTransaction(error, [&](CTransaction&) { return oHasLevel(session, ERightsLevel::eToc, 4, error); }))
    return false;
  if (importKind != kNewToc && importKind != kNewLanguage && importKind != kOverwrite) {
    SetError(error, sInLanguage(session->miLanguage, L"Unknown TOC import kind ", L"Unbekannte Art des TOC-Imports ") +
                        std::to_wstring(importKind) + L".");
    return false;
  }
  auto state = std::make_shared<STocImportState>();
  const STempStore store = NewTempStore("TocImport", ".bin");
  state->upload = store.local;
  state->session = *session;
  state->iLanguage = language;
  state->iKind = importKind;
  state->iSource = source;
  const std::string name = sUtf8(fileName);
  state->sName = name.substr(0, name.rfind('.'));
  *path = rpcmain::pCopyText(store.sServerPath);
  *handle = hNewContext(Call(), state, [](std::shared_ptr<void>& open) {
    auto* import = static_cast<STocImportState*>(std::static_pointer_cast<SContextState>(open).get());
    std::error_code ignored;
    std::filesystem::remove(import->upload, ignored);
  });
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_TocImportEnd, SContextHandle* handle, const wchar_t*, bool workflow,
                                std::int32_t* tocId, std::int32_t* language, wchar_t** error) {
  auto state = pContextOf<STocImportState>(Call(), *handle, EContextKind::eTocImport);
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  const SessionRef session = &state->session;
  const std::int32_t ui = session->miLanguage;
  const bool arrived = std::filesystem::is_regular_file(state->upload);
  SImportFile file;
  const bool read = arrived && oReadImportFile(state->upload, file);
  std::error_code ignored;
  std::filesystem::remove(state->upload, ignored);
  if (!arrived) {
    SetError(error, sInLanguage(ui, L"The TOC file did not arrive.", L"Die TOC-Datei ist nicht angekommen."));
    return false;
  }
  // An Info Object or a publication module that was not converted into a TOC
  // file still gives a new TOC, without entries.
  const bool sourceUnread = !read && state->iSource != 0 && state->iKind == kNewToc;
  if (!read && !sourceUnread) {
    SetError(error, sInLanguage(ui, L"The file is not a TOC file (TocStruct) that can be read.",
                                L"Die Datei ist keine lesbare TOC-Datei (TocStruct)."));
    return false;
  }
  const std::int32_t tocLanguage = file.iLanguage != 0 ? file.iLanguage : state->iLanguage;
  const std::int32_t languageRow = iLanguageRow(tocLanguage);
  const std::int32_t project = session->miProjectId;
  SImportRemarks remarks;
  bool workflowMissing = false;
  std::int64_t id = 0;
  const bool stored = oInTransaction(error, [&](CTransaction&) {
    std::wstring refusal;
    auto refuse = [&](const std::wstring& text) {
      SetError(error, text);
      return false;
    };
    const double now = dGetNowUTC();
    if (state->iKind == kNewToc) {
      CStatement taken(mDatabase, "SELECT 1 FROM tocs WHERE project_id = ? AND name = ? COLLATE NOCASE");
      if (state->sName.empty() || taken.Bind(project, state->sName).oStep())
        return refuse(sInLanguage(ui, L"The TOC name is empty or taken.", L"Der TOC-Name ist leer oder vergeben."));
      CStatement(mDatabase, "INSERT INTO tocs (project_id, name) VALUES (?, ?)").Bind(project, state->sName).Run();
      id = mDatabase.iLastInsertId();
      CStatement(mDatabase, "INSERT INTO toc_versions (toc_id, version, created, user_id) VALUES (?, 1.0, ?, ?)")
          .Bind(id, now, session->miUserId)
          .Run();
      if (!oInsertEntries(mDatabase, project, static_cast<std::int32_t>(id), mDatabase.iLastInsertId(), file.vEntries,
                          ui, remarks, refusal))
        return refuse(refusal);
      if (workflow) workflowMissing = !oStartWorkflowEntry(mDatabase, session, kWorkflowToc, static_cast<std::int32_t>(id));
    } else {
      const std::string name = file.sName.empty() ? state->sName : file.sName;
      CStatement target(mDatabase,
                        "SELECT t.id, coalesce(u.login, '') FROM tocs t LEFT JOIN users u ON u.id = t.checked_out_by"
                        " AND u.id <> ? WHERE t.project_id = ? AND t.name = ? COLLATE NOCASE ORDER BY t.id");
      if (!target.Bind(session->miUserId, project, name).oStep())
        return refuse(sInLanguage(ui, L"The project has no TOC named \"", L"Das Projekt hat kein TOC namens \"") +
                      sMultiByteToWString(name) + L"\".");
      if (!target.sColumn(1).empty())
        return refuse(sInLanguage(ui, L"The TOC is being edited by ", L"Das Inhaltsverzeichnis wird bearbeitet von ") +
                      sMultiByteToWString(target.sColumn(1)) + L".");
      id = target.iColumn(0);
      const std::int64_t current = iTocVersion(mDatabase, project, static_cast<std::int32_t>(id));
      // The stamp moves on, so that every editor of the TOC sees the change.
      const double stamp = std::max(now, dTocStamp(mDatabase, current) + 1e-6);
      if (state->iKind == kOverwrite) {
        CStatement(mDatabase,
                   "INSERT INTO toc_versions (toc_id, version, created, user_id)"
                   " SELECT ?, coalesce(max(version), 0) + 1, ?, ? FROM toc_versions WHERE toc_id = ?")
            .Bind(id, stamp, session->miUserId, id)
            .Run();
        if (!oInsertEntries(mDatabase, project, static_cast<std::int32_t>(id), mDatabase.iLastInsertId(),
                            file.vEntries, ui, remarks, refusal))
          return refuse(refusal);
      } else {
        if (!oTakeEntryNames(mDatabase, current, file.vEntries, ui, refusal)) return refuse(refusal);
        CStatement(mDatabase, "UPDATE toc_versions SET created = ? WHERE id = ?").Bind(stamp, current).Run();
      }
    }
    ReplaceVariables(mDatabase, static_cast<std::int32_t>(id), languageRow, file.vVariables);
    return true;
  });
  if (!stored) return false;
  *tocId = static_cast<std::int32_t>(id);
  *language = tocLanguage;
  const std::wstring remark = sRemarks(remarks, sourceUnread, workflowMissing, ui);
  if (!remark.empty()) SetError(error, remark);  // reported as a warning with the success
  return true;
}

}  // namespace devserver
