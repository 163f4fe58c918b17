// The questions before a check-in and the metadata of files: the original of
// a version, whether a new file's name is free, the metadata fields and
// values of the session's project.
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

// The row with the highest issue answers for the whole file, so the versions below it play no
// part. An unknown file is not an error: the call succeeds with id 0. The client's document flag
// becomes kind 0 for documents and kind 1 otherwise.
bool CDevServerHandler::oHandle(rows::ZERAN_GetOriginalId, SessionRef session, SFileKey key, std::int32_t* id,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    CStatement find(mDatabase, "SELECT original_id FROM files WHERE file_id = ? AND kind = ? ORDER BY issue DESC LIMIT 1");
    *id = find.Bind(key.miFileId, key.mbDocuments ? 0 : 1).oStep() ? static_cast<std::int32_t>(find.iColumn(0)) : 0;
    return true;
  });
}

// Success means the name is free in the session's project among files of the same kind; a taken
// name comes back as false with a text in the session's language. The two unnamed numbers have no
// influence on the answer.
bool CDevServerHandler::oHandle(rows::ZERAN_CheckNewFile, SessionRef session, bool documents, const wchar_t* name,
                                std::int32_t, std::int32_t, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // NOCASE in SQLite folds ASCII letters only: "Part.doc" collides with "PART.DOC", while names
    // that differ in the case of an umlaut count as two.
    CStatement find(mDatabase, "SELECT 1 FROM files WHERE project_id = ? AND kind = ? AND name = ? COLLATE NOCASE");
    if (!find.Bind(session->miProjectId, documents ? 0 : 1, sUtf8(name)).oStep()) return true;
    SetError(error, sInLanguage(session->miLanguage, L"The file \"", L"Die Datei \"") + rpcmain::sTextOf(name) +
                        sInLanguage(session->miLanguage, L"\" exists already.", L"\" existiert bereits."));
    return false;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetMetaFields, SessionRef session, bool documents, bool,
                                SIdKindTextList** fields, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Here documents is 1 for documents, the reverse of files.kind, where documents are 0.
    // Swapping the two conventions would return the fields of the other sort.
    CStatement find(mDatabase, "SELECT id, kind, name FROM meta_fields WHERE project_id = ? AND documents = ? ORDER BY id");
    find.Bind(session->miProjectId, documents ? 1 : 0);
    // The rows are collected first because the list is allocated with its final size.
    std::vector<SIdKindText> found;
    while (find.oStep())
      found.push_back({static_cast<std::int32_t>(find.iColumn(0)), static_cast<std::int32_t>(find.iColumn(1)),
                       pWire(find.sColumn(2))});
    *fields = pNewList<SIdKindText>(found.size());
    std::copy(found.begin(), found.end(), (*fields)->pItems());
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetMetaValues, SessionRef session, bool documents, bool,
                                const SIntList* ids, SIdNameList** values, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // One value per field over all the files: the common one, or one TAB
    // when the files hold different values.
    std::vector<std::pair<std::int32_t, std::string>> found;
    // The first file fills the result and each later file is compared with it by position. That
    // works because every query returns the same fields in the same order: the LEFT JOIN keeps a
    // field without a value as an empty text, and ORDER BY fixes the sequence. With the values
    // "A", "A", "B" a field stays "A" after the second file and becomes a TAB at the third. A null
    // or empty id list gives an empty result.
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      CStatement find(mDatabase,
                      "SELECT f.id, COALESCE(v.value, '') FROM meta_fields f LEFT JOIN meta_values v"
                      " ON v.field_id = f.id AND v.file_id = " ZERAN_FILE_OF_ID " WHERE f.project_id = ? AND f.documents = ? ORDER BY f.id");
      // The id is bound twice because the file expression in the join takes two parameters ahead
      // of the project and the documents flag.
      find.Bind(ids->pItems()[i], ids->pItems()[i], session->miProjectId, documents ? 1 : 0);
      for (std::size_t n = 0; find.oStep(); ++n) {
        if (i == 0)
          found.emplace_back(static_cast<std::int32_t>(find.iColumn(0)), find.sColumn(1));
        else if (n < found.size() && found[n].second != find.sColumn(1))
          found[n].second = "\t";
      }
    }
    *values = pNewList<SIdName>(found.size());
    for (std::size_t n = 0; n < found.size(); ++n) (*values)->pItems()[n] = {found[n].first, pWire(found[n].second)};
    return true;
  });
}

}  // namespace devserver
