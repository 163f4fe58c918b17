// The versions and languages of one file: the references between documents
// and graphics, the language versions, purging old issues, bringing a
// language version up to another's issue and the preceding issue.
#include "server/handler.h"
#include "store/texts.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

int iKind(bool documents) { return documents ? 0 : 1; }

// The row of the newest issue of a file: row id, original id, language,
// issue. The key is a file id or, as the lists name their rows, the id of
// one version, whose language version then counts.
struct SNewestRow {
  std::int64_t id = 0;
  std::int32_t original = 0, language = 0, issue = 0;
};

bool oNewestRow(CServerDatabase& database, std::int32_t projectId, int kind, std::int32_t key, SNewestRow& row) {
  CStatement found(database,
                   "SELECT n.id, n.doclist_id, COALESCE(n.language_id, 0), n.issue FROM files s JOIN files n"
                   " ON n.file_id = s.file_id AND n.kind = s.kind"
                   " AND (s.file_id = ?3 OR COALESCE(n.language_id, 0) = COALESCE(s.language_id, 0))"
                   " WHERE s.project_id = ?1 AND s.kind = ?2 AND (s.file_id = ?3 OR s.id = ?3)"
                   " ORDER BY s.file_id = ?3 DESC, n.issue DESC LIMIT 1");
  if (!found.Bind(projectId, kind, key).oStep()) return false;
  row = SNewestRow{found.iColumn(0), static_cast<std::int32_t>(found.iColumn(1)),
                    static_cast<std::int32_t>(found.iColumn(2)), static_cast<std::int32_t>(found.iColumn(3))};
  return true;
}

bool oUnknownFile(SessionRef session, wchar_t** error) {
  SetError(error, sInLanguage(session->miLanguage, L"The file does not exist.", L"Die Datei existiert nicht."));
  return false;
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_GetReferences, SessionRef session, std::int32_t, bool documents,
                                const SIntList* ids, SReferenceList** references, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Documents: the graphics they reference; graphics: the documents that
    // reference them; of each the newest issue per language, named by its
    // row id. Each id is read as the document action reads it: a file id or
    // the row id of one version.
    const std::string source =
        "(SELECT file_id FROM files WHERE project_id = ?2 AND kind = ?3 AND (file_id = ?1 OR id = ?1)"
        " ORDER BY file_id = ?1 DESC LIMIT 1)";
    const std::string sql =
        std::string("SELECT DISTINCT f.id, COALESCE(l.code, ''), f.name, COALESCE(f.folder_id, 0), f.deactivated"
                    " FROM file_references r JOIN files f ON ") +
        (documents ? "f.file_id = r.target_file_id AND f.kind = 1" : "f.file_id = r.source_file_id AND f.kind = 0") +
        " LEFT JOIN languages l ON l.id = f.language_id WHERE " +
        (documents ? "r.source_file_id = " : "r.target_file_id = ") + source +
        " AND f.project_id = ?2 AND f.deactivated = 0"
        " AND f.issue = (SELECT MAX(g.issue) FROM files g WHERE g.file_id = f.file_id"
        " AND g.kind = f.kind AND COALESCE(g.language_id, 0) = COALESCE(f.language_id, 0))";
    std::vector<SReference> found;
    std::vector<std::int32_t> seen;
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      CStatement related(mDatabase, sql.c_str());
      related.Bind(ids->pItems()[i], session->miProjectId, iKind(documents));
      while (related.oStep()) {
        const auto rowId = static_cast<std::int32_t>(related.iColumn(0));
        if (std::find(seen.begin(), seen.end(), rowId) != seen.end()) continue;
        seen.push_back(rowId);
        // File id, language, name, folder, current, deactivated.
        found.push_back(SReference{rowId, iLanguageNumber(related.sColumn(1)), pWire(related.sColumn(2)),
                                   static_cast<std::int32_t>(related.iColumn(3)), true, related.dColumn(4) != 0});
      }
    }
    *references = pNewList<SReference>(found.size());
    std::copy(found.begin(), found.end(), (*references)->pItems());
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_PurgeFile, SessionRef session, const SPurgeRequest* request,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (request != nullptr && !oHasLevel(session, eFileLevel(request->mbFlag1), 2, error)) return false;
    if (!oLoggedOn(session, error)) return false;
    SNewestRow row;
    if (request == nullptr || !oNewestRow(mDatabase, session->miProjectId, iKind(request->mbFlag1),
                                          request->miNumber2, row))
      return oUnknownFile(session, error);
    // Label 0: every older issue of the same language version goes; a label keeps its issues and newer ones.
    std::int32_t upTo = row.issue;
    if (request->miNumber1 != 0) {
      CStatement labelled(mDatabase,
                          "SELECT MIN(f.issue) FROM label_files l JOIN files f ON f.id = l.file_id"
                          " WHERE l.label_id = ? AND f.doclist_id = ?");
      if (labelled.Bind(request->miNumber1, row.original).oStep() && !labelled.oColumnIsNull(0))
        upTo = static_cast<std::int32_t>(labelled.iColumn(0));
    }
    CStatement(mDatabase,
               "DELETE FROM files WHERE project_id = ? AND kind = ? AND doclist_id = ?"
               " AND COALESCE(language_id, 0) = ? AND issue < ? AND checked_out_by IS NULL")
        .Bind(session->miProjectId, iKind(request->mbFlag1), row.original, row.language, upTo)
        .Run();
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_SyncLanguages, SessionRef session, SFileKey key, std::int32_t number,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasLevel(session, eFileLevel(key.mbDocuments), 1, error)) return false;
    SNewestRow row;
    if (!oNewestRow(mDatabase, session->miProjectId, iKind(key.mbDocuments), key.miFileId, row))
      return oUnknownFile(session, error);
    if (number > row.issue) CStatement(mDatabase, "UPDATE files SET issue = ? WHERE id = ?").Bind(number, row.id).Run();
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetPrecedingIssue, SessionRef session, SFileKey key, std::int32_t* id,
                                std::int32_t* number, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    *id = 0;
    *number = 0;
    SNewestRow row;
    if (!oNewestRow(mDatabase, session->miProjectId, iKind(key.mbDocuments), key.miFileId, row)) return true;
    CStatement before(mDatabase,
                      "SELECT file_id, issue FROM files WHERE project_id = ? AND kind = ? AND doclist_id = ?"
                      " AND COALESCE(language_id, 0) = ? AND issue < ? ORDER BY issue DESC LIMIT 1");
    if (before.Bind(session->miProjectId, iKind(key.mbDocuments), row.original, row.language, row.issue).oStep()) {
      *id = static_cast<std::int32_t>(before.iColumn(0));
      *number = static_cast<std::int32_t>(before.iColumn(1));
    }
    return true;
  });
}

}  // namespace devserver
