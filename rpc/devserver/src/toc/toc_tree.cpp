// A TOC's tree as the editor loads it, new item ids and the file of a
// document number in a language.
#include "server/handler.h"
#include "store/texts.h"
#include "toc/toc_store.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

// Header and items come from one version number: iTocVersion picks it, and both the stamp and the
// tree records are read with it, so the two halves of the answer belong together.
bool CDevServerHandler::oHandle(rows::ZERAN_GetTocTree, SessionRef session, std::int32_t /*labelId*/,
                                std::int32_t language, std::int32_t tocId, STocHeader* header,
                                STocTreeItemList** items, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    *header = STocHeader{};
    if (tocId == 0) return true;  // no TOC: no header, no items
    const std::int64_t version = iTocVersion(mDatabase, session->miProjectId, tocId);
    // Version 0 means that this project has no such TOC, and the user gets a message for it. The
    // header has already been cleared by then, so no older values are left in it.
    if (version == 0) {
      SetError(error, sInLanguage(session->miLanguage, L"The TOC does not exist any more in this project.",
                                  L"Das Inhaltsverzeichnis existiert in diesem Projekt nicht mehr."));
      return false;
    }
    CStatement name(mDatabase, "SELECT name FROM tocs WHERE id = ?");
    name.Bind(tocId).oStep();
    // Only the newest version of each TOC counts (the highest id per toc_id). If version 3 of
    // another TOC nests this one but its version 5 no longer does, the count is 0 and the header's
    // last flag is false.
    CStatement used(mDatabase,
                    "SELECT count(*) FROM toc_items i WHERE i.sub_toc_id = ? AND i.toc_version_id IN"
                    " (SELECT max(id) FROM toc_versions GROUP BY toc_id)");
    used.Bind(tocId).oStep();
    *header = STocHeader{pWire(name.sColumn(0)), dTocStamp(mDatabase, version), used.iColumn(0) != 0};

    const std::int32_t languageRow = iLanguageRow(language);
    const std::vector<STreeRecord> records = vTreeRecords(mDatabase, version);
    STocTreeItemList* list = pNewList<STocTreeItem>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      const SItemRow& row = records[i].row;
      std::string documentName;
      bool exists = false;
      if (row.iFileId != 0) {
        // The comparison gives 1 for the wanted language, so DESC puts that row first and the
        // newest issue decides among equals. A file without that language still gets a name from
        // its highest issue in another one.
        CStatement document(mDatabase,
                            "SELECT name, language_id = ?1 FROM files WHERE file_id = ?2 AND project_id = ?3 AND kind = 0"
                            " ORDER BY language_id = ?1 DESC, issue DESC LIMIT 1");
        if (document.Bind(languageRow, row.iFileId, session->miProjectId).oStep()) {
          documentName = document.sColumn(0);
          // True only when the row found is in the requested language; a name borrowed from
          // another language leaves it false.
          exists = document.iColumn(1) != 0;
        }
      }
      list->pItems()[i] = STocTreeItem{pWire(row.sTitle), row.iKind,         records[i].iLevel, row.iId,
                                       row.iSubTocId,     row.iFileId,       pWire(documentName), exists};
    }
    *items = list;
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_NewTocItemId, SessionRef session, std::int32_t* itemId, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // A smaller level is more rights, so this asks for TOC level 4 or below.
    if (!oHasLevel(session, ERightsLevel::eToc, 4, error)) return false;
    *itemId = static_cast<std::int32_t>(iReserveTocItemIds(mDatabase, 1));
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_FindFileId, SessionRef session, const SFileLangKey* key,
                                std::int32_t /*labelId*/, std::int32_t* fileId, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The answer is the id of one row, the newest issue in that language, and not the file_id that
    // its versions share. No match gives 0 and still counts as success.
    CStatement find(mDatabase,
                    "SELECT id FROM files WHERE file_id = ? AND language_id = ? AND project_id = ? AND kind = ?"
                    " ORDER BY issue DESC LIMIT 1");
    find.Bind(key->miFileId, iLanguageRow(key->miLanguage), session->miProjectId, key->mbDocuments ? 0 : 1);
    *fileId = find.oStep() ? static_cast<std::int32_t>(find.iColumn(0)) : 0;
    return true;
  });
}

}  // namespace devserver
