// The language versions of a file: the newest active issue of the file in
// every language of the session's project.
#include <algorithm>

#include "fundel/messages.h"
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

// The key has to hold a file_id; the row id of a single version is not looked up here, unlike in
// ZERAN_FileExists.
bool CDevServerHandler::oHandle(rows::ZERAN_GetFileLanguages, SessionRef session, SFileKey key,
                                SFileStatusList** languages, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The subquery compares languages with IS because NULL = NULL is not true in SQL: rows without
    // a language form a group of their own instead of dropping out.
    CStatement select(mDatabase,
                      "SELECT f.id, f.doclist_id, COALESCE(l.code, ''), f.name, f.issue, COALESCE(f.folder_id, 0)"
                      " FROM files f LEFT JOIN languages l ON l.id = f.language_id"
                      " WHERE f.file_id = ? AND f.kind = ? AND f.project_id = ? AND f.deactivated = 0"
                      " AND f.issue = (SELECT MAX(g.issue) FROM files g WHERE g.file_id = f.file_id AND g.kind = f.kind"
                      " AND g.project_id = f.project_id AND g.language_id IS f.language_id) ORDER BY f.id");
    select.Bind(key.miFileId, key.mbDocuments ? 0 : 1, session->miProjectId);
    struct SRow {
      std::int32_t id, docListId, language, issue, folder;
      std::string name;
    };
    // Rows are gathered first because pNewList needs the final count.
    std::vector<SRow> found;
    while (select.oStep()) {
      // Only the first two characters of the code count, so "en-US" is looked up as "en".
      const std::wstring code = sMultiByteToWString(select.sColumn(2).substr(0, 2));
      // A missing code becomes language 0, and std::max turns a negative result of iGetLangID into
      // 0 as well.
      found.push_back({static_cast<std::int32_t>(select.iColumn(0)), static_cast<std::int32_t>(select.iColumn(1)),
                       code.empty() ? 0 : std::max(0, iGetLangID(code.c_str())),
                       static_cast<std::int32_t>(select.iColumn(4)), static_cast<std::int32_t>(select.iColumn(5)),
                       select.sColumn(3)});
    }
    *languages = pNewList<SFileStatus>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      SFileStatus& out = (*languages)->pItems()[i];
      // This is the row id of the version, not the file_id from the key, so each language version
      // can be told apart.
      out.miFileId = found[i].id;
      out.miNumber2 = found[i].docListId;
      out.miNumber3 = found[i].language;
      out.miNumber7 = found[i].issue;
      out.mpwFileName = pWire(found[i].name);
    }
    return true;
  });
}

}  // namespace devserver
