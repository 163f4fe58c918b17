// Editing of files: the edit question with its refusal during translation,
// the data modules that documents reference and the project lacks, and the
// rights level a check-out needs.
#include <map>

#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// Files locked while they are translated: (kind, file id). The table is the
// development server's own and made when first used.
void EnsureTranslationLocks(CServerDatabase& database) {
  database.Execute("CREATE TABLE IF NOT EXISTS translation_locks (kind INTEGER NOT NULL, file_id INTEGER NOT NULL,"
                   " PRIMARY KEY (kind, file_id))");
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_BeginEdit, SessionRef session, SFileKey key, const wchar_t*,
                                std::int32_t* number, bool* refused, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const int kind = key.mbDocuments ? 0 : 1;
    // The number of the file's other language versions.
    CStatement count(mDatabase, "SELECT COUNT(DISTINCT language_id) FROM files WHERE file_id = ? AND kind = ?");
    const std::int64_t languages = count.Bind(key.miFileId, kind).oStep() ? count.iColumn(0) : 0;
    *number = static_cast<std::int32_t>(languages > 0 ? languages - 1 : 0);
    EnsureTranslationLocks(mDatabase);
    CStatement locked(mDatabase, "SELECT 1 FROM translation_locks WHERE kind = ? AND file_id = ?");
    *refused = locked.Bind(kind, key.miFileId).oStep();
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetMissingRefs, SessionRef session, const SIntList* ids,
                                SMissingRefList** missing, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Module references (kind 0) by code whose target is no document of the project.
    std::map<std::string, std::vector<std::int32_t>> byCode;
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      CStatement find(mDatabase,
                      "SELECT DISTINCT target_text FROM file_references WHERE source_file_id = ? AND kind = 0"
                      " AND target_text <> '' AND target_file_id NOT IN"
                      " (SELECT file_id FROM files WHERE project_id = ? AND kind = 0) ORDER BY target_text");
      find.Bind(ids->pItems()[i], session->miProjectId);
      while (find.oStep()) byCode[find.sColumn(0)].push_back(ids->pItems()[i]);
    }
    *missing = pNewList<SMissingRef>(byCode.size());
    std::size_t at = 0;
    for (const auto& [code, files] : byCode) {
      SIntList* list = pNewList<std::int32_t>(files.size());
      std::copy(files.begin(), files.end(), list->pItems());
      (*missing)->pItems()[at++] = SMissingRef{pWire(code), list};
    }
    return true;
  });
}

}  // namespace devserver
