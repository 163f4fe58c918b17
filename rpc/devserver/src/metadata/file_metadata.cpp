// The metadata of files stored by users (procedure 39) and the values of a
// keyword attribute such as "%ISSTYPE%" or "%QA%" (procedure 38): the value
// of the session project's field whose extraction rule is that keyword.
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_SetMetaValues, SessionRef session, bool documents, const SIntList* ids,
                                const SIdNameList* values, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasLevel(session, eFileLevel(documents), 4, error)) return false;
    for (std::int32_t v = 0; values != nullptr && v < values->miCount; ++v) {
      const SIdName& change = values->pItems()[v];
      // Only the session project's user fields (kind 0) of the kind take values.
      CStatement field(mDatabase,
                       "SELECT 1 FROM meta_fields WHERE id = ? AND project_id = ? AND documents = ? AND kind = 0");
      if (!field.Bind(change.miId, session->miProjectId, documents ? 1 : 0).oStep()) {
        SetError(error, sInLanguage(session->miLanguage, L"The metadata field does not exist.",
                                    L"Das Metadatenfeld existiert nicht."));
        return false;
      }
      for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
        CStatement store(mDatabase, "INSERT OR REPLACE INTO meta_values (field_id, file_id, value) VALUES (?, " ZERAN_FILE_OF_ID ", ?)");
        store.Bind(change.miId, ids->pItems()[i], ids->pItems()[i], sUtf8(change.mpwName)).Run();
      }
    }
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetPropertyValues, SessionRef session, bool documents,
                                const wchar_t* attribute, const SIntList* ids, SStringList** values, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int32_t count = ids != nullptr ? ids->miCount : 0;
    *values = pNewList<wchar_t*>(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      CStatement find(mDatabase,
                      "SELECT COALESCE(v.value, '') FROM meta_fields f LEFT JOIN meta_values v"
                      " ON v.field_id = f.id AND v.file_id = " ZERAN_FILE_OF_ID " WHERE f.project_id = ? AND f.documents = ?"
                      " AND f.rule = ? COLLATE NOCASE ORDER BY f.id LIMIT 1");
      find.Bind(ids->pItems()[i], ids->pItems()[i], session->miProjectId, documents ? 1 : 0, sUtf8(attribute));
      (*values)->pItems()[i] = pWire(find.oStep() ? find.sColumn(0) : std::string());
    }
    return true;
  });
}

}  // namespace devserver
