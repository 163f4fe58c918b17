// Attachments of files: the lists (by file, or by type over the project),
// the deleted flag, and the import transaction (begin hands out an upload
// path, end stores the file as "<project>\Attach\<name>_<id>.<ext>").
// An attachment belongs to a file row and is listed for that row and every
// later issue of the same file and language; review forms (no type) are
// not listed.
#include "server/contexts.h"
#include "server/handler.h"
#include "store/texts.h"
#include "fundel/dates.h"
#include "fundel/messages.h"
#include "junctor/names.h"

#include <unistd.h>

#include <atomic>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// Carries what the begin call has checked over to the end call, which gets only the handle and no
// session; project and user therefore have to be kept here.
struct SAttachImportState : SContextState {
  SAttachImportState() : SContextState(EContextKind::eAttachImport) {}
  std::filesystem::path upload;
  std::int64_t projectId = 0;
  std::int64_t userId = 0;
  std::int32_t fileId = 0;
  std::int32_t typeId = 0;
  std::string name;
  std::string description;
};

// The file store path of an attachment, with "/" steps below Files.
std::filesystem::path StorePath(std::int64_t projectId, const std::wstring& name, std::int64_t id) {
  // The id makes the path unique, so two attachments of one name do not collide.
  std::wstring path = sGetProjPath(name, static_cast<DWORD>(projectId), L"Attach", static_cast<DWORD>(id));
  // On this platform a backslash is an ordinary character in a file name, so without the change
  // the whole path would be one step: "Attach\plan_12.pdf" has to become "Attach/plan_12.pdf".
  for (wchar_t& c : path)
    if (c == L'\\') c = L'/';
  return std::filesystem::path(sEncodeUTF8(path));
}

// An attachment name is one step: no separator, no "..", no ":".
bool oSafeName(const std::wstring& name) {
  // Dots are refused only when they are the whole name: "a..b.pdf" passes, "a/b.pdf" does not.
  return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"\\/:") == std::wstring::npos;
}

}  // namespace

// One query serves both lists. With a file id it gives the attachments of that file's rows up to
// the given issue and ignores the type; with file id 0 it gives those of the type across the
// project.
bool CDevServerHandler::oHandle(rows::ZERAN_GetAttachments, SessionRef session, std::int32_t /*labelId*/,
                                std::int32_t fileId, std::int32_t objectKind, std::int32_t typeId,
                                SAttachmentList** attachments, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The client's object kind 2 is kind 1 in the files table; any other number counts as kind 0.
    const std::int32_t kind = objectKind == 2 ? 1 : 0;
    // For a file: the attachments of its rows up to its issue; else those of the type in the project.
    CStatement select(mDatabase,
                      "SELECT a.id, a.name, a.description, COALESCE(NULLIF(u.full_name, ''), u.login, ''),"
                      " COALESCE(t.name, ''), a.created, a.size, a.flags, f.id, COALESCE(l.code, ''), f.name"
                      " FROM attachments a JOIN files f ON f.id = a.file_id LEFT JOIN users u ON u.id = a.user_id"
                      " LEFT JOIN attachment_types t ON t.id = a.type_id LEFT JOIN languages l ON l.id = f.language_id"
                      " WHERE f.project_id = ? AND f.kind = ? AND a.type_id IS NOT NULL AND (? = 0 OR a.type_id = ?)"
                      " AND (? = 0 OR EXISTS ("
                      "  SELECT 1 FROM files o WHERE o.id = ? AND o.file_id = f.file_id AND o.kind = f.kind"
                      "  AND COALESCE(o.language_id, 0) = COALESCE(f.language_id, 0) AND o.issue >= f.issue))"
                      " ORDER BY a.id");
    // The third and fifth values switch the two filters. File 0 with type 5 binds 1, 5, 0, 0, so
    // only the type counts; file 42 with type 5 binds 0, 5, 42, 42, so only the file counts. If
    // row 42 is issue 3, attachments of issues 1 to 3 in its language are found, with a missing
    // language compared as 0.
    select.Bind(session->miProjectId, kind, fileId == 0 ? 1 : 0, typeId, fileId, fileId);
    std::vector<SAttachment> found;
    while (select.oStep()) {
      // iGetLangID is asked with the first two letters of the code; a file without a language, or
      // a negative answer, goes out as language 0.
      const std::wstring code = sMultiByteToWString(select.sColumn(9).substr(0, 2));
      found.push_back(SAttachment{static_cast<std::int32_t>(select.iColumn(0)), pWire(select.sColumn(1)),
                                  pWire(select.sColumn(2)), pWire(select.sColumn(3)), pWire(select.sColumn(4)),
                                  select.dColumn(5), static_cast<std::int32_t>(select.iColumn(6)),
                                  static_cast<std::int32_t>(select.iColumn(7)),
                                  static_cast<std::int32_t>(select.iColumn(8)),
                                  code.empty() ? 0 : std::max(0, iGetLangID(code.c_str())), pWire(select.sColumn(10))});
    }
    *attachments = pNewList<SAttachment>(found.size());
    std::copy(found.begin(), found.end(), (*attachments)->pItems());
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_SetAttachmentFlags, SessionRef session, std::int32_t attachmentId,
                                std::int32_t flags, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // A first test before the attachment is looked up: the caller needs level 4 for at least one
    // kind of file. The exact kind is tested once it is known.
    if (!oHasAnyFileLevel(session, 4, error)) return false;
    CStatement kind(mDatabase, "SELECT f.kind FROM attachments a JOIN files f ON f.id = a.file_id WHERE a.id = ?");
    // An unknown id skips this test and ends at the update, which then changes no row.
    if (kind.Bind(attachmentId).oStep() && !oHasLevel(session, eFileLevel(kind.iColumn(0) == 0), 4, error))
      return false;
    // The project condition keeps a session from changing attachments of other projects. An
    // unknown id and one from another project give the same refusal.
    CStatement update(mDatabase,
                      "UPDATE attachments SET flags = ? WHERE id = ? AND file_id IN"
                      " (SELECT id FROM files WHERE project_id = ?)");
    update.Bind(flags, attachmentId, session->miProjectId).Run();
    if (mDatabase.iChanges() == 0) {
      SetError(error, L"The attachment " + std::to_wstring(attachmentId) + L" is not in the project.");
      return false;
    }
    return true;
  });
}

// Starts an import: it checks the request, hands out an upload path and keeps the rest in a
// context. No attachment row is written until the end call. In the request miNumber1 is the
// attachment type, miNumber2 the object kind and miNumber3 the row id of the file.
bool CDevServerHandler::oHandle(rows::ZERAN_AttachImportBegin, SContextHandle* handle, SessionRef session,
                                const SAttachImportRequest* request, wchar_t** path, wchar_t** error) {
  auto state = std::make_shared<SAttachImportState>();
  const std::wstring name = rpcmain::sTextOf(request->mpwFileName);
  const bool begun = oInTransaction(error, [&](CTransaction&) {
    if (!oHasLevel(session, eFileLevel(request->miNumber2 != 2), 4, error)) return false;
    // The name later becomes part of the path below Files, so it is tested before anything is
    // stored under it.
    if (!oSafeName(name)) {
      SetError(error, L"The attachment name \"" + name + L"\" is not allowed.");
      return false;
    }
    // The level was tested for the kind the request claims, so the file has to be of that kind
    // too. Otherwise a caller with rights for one kind could attach to a file of the other.
    CStatement file(mDatabase, "SELECT id FROM files WHERE id = ? AND project_id = ? AND kind = ?");
    if (!file.Bind(request->miNumber3, session->miProjectId, request->miNumber2 == 2 ? 1 : 0).oStep()) {
      SetError(error, L"The file " + std::to_wstring(request->miNumber3) + L" is not in the project.");
      return false;
    }
    // Types belong to a project, so an id from another project is refused like an unknown one.
    CStatement type(mDatabase, "SELECT id FROM attachment_types WHERE id = ? AND project_id = ?");
    if (!type.Bind(request->miNumber1, session->miProjectId).oStep()) {
      SetError(error, L"The attachment type " + std::to_wstring(request->miNumber1) + L" is not in the project.");
      return false;
    }
    state->projectId = session->miProjectId;
    state->userId = session->miUserId;
    return true;
  });
  if (!begun) return false;
  // Reached only after all checks have passed, so a refused request gets no temporary place.
  const STempStore store = NewTempStore("AttachImport", ".bin");
  state->upload = store.local;
  state->fileId = request->miNumber3;
  state->typeId = request->miNumber1;
  state->name = sUtf8(request->mpwFileName);
  state->description = sUtf8(request->mpwText2);
  *path = rpcmain::pCopyText(store.sServerPath);
  *handle = hNewContext(Call(), state, [](std::shared_ptr<void>& open) {
    auto* import = static_cast<SAttachImportState*>(std::static_pointer_cast<SContextState>(open).get());
    // The cleanup must not throw, hence the error code; an upload that is no longer there is no
    // failure either.
    std::error_code ignored;
    std::filesystem::remove(import->upload, ignored);
  });
  return true;
}

// Finishes an import: it takes the upload's size, adds the row and moves the file to its place in
// the store.
bool CDevServerHandler::oHandle(rows::ZERAN_AttachImportEnd, SContextHandle* handle, wchar_t** error) {
  auto state = pContextOf<SAttachImportState>(Call(), *handle, EContextKind::eAttachImport);
  // The handle is given up before anything can fail, so a failed end cannot be repeated and the
  // client has to begin anew. The shared pointer above keeps the state alive until the return.
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  std::error_code failure;
  // Asking for the size also shows whether the upload arrived. An empty file has size 0 and is
  // accepted; a missing one is refused before any row is written.
  const auto size = std::filesystem::file_size(state->upload, failure);
  if (failure) {
    SetError(error, L"The attachment was not uploaded.");
    return false;
  }
  return oInTransaction(error, [&](CTransaction&) {
    CStatement(mDatabase,
               "INSERT INTO attachments (file_id, type_id, name, description, size, user_id, created)"
               " VALUES (?, ?, ?, ?, ?, ?, ?)")
        .Bind(state->fileId, state->typeId, state->name, state->description, static_cast<std::int64_t>(size),
              state->userId, dGetNowUTC())
        .Run();
    // The store path contains the id, so the row is inserted first and gets its path by the update
    // at the end.
    const std::int64_t id = mDatabase.iLastInsertId();
    const std::filesystem::path store = StorePath(state->projectId, sMultiByteToWString(state->name), id);
    const std::filesystem::path target = mDataDir / "Files" / store;
    // rename creates no folders, and the first attachment of a project may find none.
    std::filesystem::create_directories(target.parent_path());
    // A rename moves the file without copying, which works only within one file system; this
    // overload throws on failure, before the path is recorded.
    std::filesystem::rename(state->upload, target);
    // The database keeps the path with backslashes, so the steps are turned back:
    // "Attach/plan_12.pdf" is stored as "Attach\plan_12.pdf".
    std::string storePath = store.generic_string();
    for (char& c : storePath)
      if (c == '/') c = '\\';
    CStatement(mDatabase, "UPDATE attachments SET store_path = ? WHERE id = ?").Bind(storePath, id).Run();
    return true;
  });
}

}  // namespace devserver
