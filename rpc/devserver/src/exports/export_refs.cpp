// The files an export or the client's cache asks for (every purpose alike;
// for the export into folders, 11, a TOC's id stands for its documents): the given files (by
// file id, else by the id of a row of the document lists, which names its file) of
// one kind (the newest issue of each in the session's project) and, for
// documents, the graphics they reference, with one id list per document in
// document order. The purpose number is the client's; it changes nothing here.
#include "exports/export_rules.h"
#include "exports/file_ref_rows.h"
#include "server/handler.h"
#include "rpcmain/free.h"
#include "store/texts.h"

#include <algorithm>
#include <set>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// The client's language number (0 neutral, 1 German, 2 English, 3 French, ...)
// from the language code of the row.
constexpr const char* kFileRefColumns =
    "SELECT f.store_path, f.name, f.size, f.file_id, f.issue,"
    " CASE substr(coalesce(l.code, ''), 1, 2) WHEN 'de' THEN 1 WHEN 'en' THEN 2 WHEN 'fr' THEN 3 WHEN 'it' THEN 4"
    " WHEN 'es' THEN 5 WHEN 'nl' THEN 6 ELSE 0 END"
    " FROM files f LEFT JOIN languages l ON l.id = f.language_id"
    " WHERE f.project_id = ? AND f.kind = ? AND f.file_id = ? AND f.deactivated = 0 ORDER BY f.issue DESC LIMIT 1";

}  // namespace

bool oReadFileRef(CServerDatabase& database, std::int32_t projectId, int kind, std::int32_t fileId, SFileRef& ref) {
  CStatement found(database, kFileRefColumns);
  found.Bind(projectId, kind, fileId);
  if (!found.oStep()) return false;
  ref = SFileRef{pWire(found.sColumn(0)),
                 pWire(found.sColumn(1)),
                 pWire(""),
                 pWire(sMasterSlaveRule(database, projectId, kind == 0, found.sColumn(1))),
                 static_cast<std::int32_t>(found.iColumn(2)),
                 static_cast<std::int32_t>(found.iColumn(3)),
                 static_cast<std::int32_t>(found.iColumn(4)),
                 static_cast<std::int32_t>(found.iColumn(5))};
  return true;
}

SFileRefList* pRefList(const std::vector<SFileRef>& refs) {
  SFileRefList* list = pNewList<SFileRef>(refs.size());
  std::copy(refs.begin(), refs.end(), list->pItems());
  return list;
}

namespace {

constexpr std::int32_t kPurposeExport = 11;

// The file of an id the client names: a file id stays, the id of a row of
// the document lists names the row's file; 0 for neither.
std::int32_t iFileIdOf(CServerDatabase& database, std::int32_t projectId, int kind, std::int32_t id) {
  CStatement file(database,
                  "SELECT file_id FROM files WHERE project_id = ?1 AND kind = ?2 AND file_id = ?3"
                  " UNION ALL SELECT file_id FROM files WHERE project_id = ?1 AND kind = ?2 AND id = ?3 LIMIT 1");
  file.Bind(projectId, kind, id);
  return file.oStep() ? static_cast<std::int32_t>(file.iColumn(0)) : 0;
}

bool oIsToc(CServerDatabase& database, std::int32_t projectId, std::int32_t id) {
  CStatement toc(database, "SELECT 1 FROM tocs WHERE id = ? AND project_id = ?");
  return toc.Bind(id, projectId).oStep();
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_GetExportRefs, SessionRef session, bool documents, std::int32_t purpose,
                                const SIntList* ids, SFileRefList** documentRefs, SFileRefList** graphicRefs,
                                SIdIntListList** idLists, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    std::vector<SFileRef> docs, graphics;
    std::vector<std::vector<std::int32_t>> graphicIds;
    std::set<std::int32_t> seenDocs, seenGraphics;
    const auto addGraphic = [&](std::int32_t id) {
      SFileRef ref{};
      const std::int32_t fileId = iFileIdOf(mDatabase, session->miProjectId, 1, id);
      if (seenGraphics.count(fileId)) return true;
      if (!oReadFileRef(mDatabase, session->miProjectId, 1, fileId, ref)) return false;
      seenGraphics.insert(fileId);
      graphics.push_back(ref);
      return true;
    };
    // An export of a TOC names the TOC's id: it stands for the documents of its newest version.
    std::vector<std::int32_t> given;
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      const std::int32_t id = ids->pItems()[i];
      SFileRef probe{};
      if (documents && purpose == kPurposeExport && !oReadFileRef(mDatabase, session->miProjectId, 0, id, probe) &&
          oIsToc(mDatabase, session->miProjectId, id)) {
        CStatement items(mDatabase,
                         "SELECT i.file_id FROM toc_items i JOIN toc_versions v ON v.id = i.toc_version_id"
                         " JOIN tocs t ON t.id = v.toc_id WHERE t.id = ? AND t.project_id = ? AND i.file_id <> 0"
                         " AND v.version = (SELECT MAX(version) FROM toc_versions WHERE toc_id = t.id)"
                         " ORDER BY i.position, i.id");
        items.Bind(id, session->miProjectId);
        while (items.oStep()) given.push_back(static_cast<std::int32_t>(items.iColumn(0)));
        continue;
      }
      RpcFreeValue(probe);
      given.push_back(documents ? iFileIdOf(mDatabase, session->miProjectId, 0, id) : id);
    }
    for (const std::int32_t fileId : given) {
      if (!documents) {
        addGraphic(fileId);
        continue;
      }
      SFileRef ref{};
      if (seenDocs.count(fileId) || !oReadFileRef(mDatabase, session->miProjectId, 0, fileId, ref)) continue;
      seenDocs.insert(fileId);
      docs.push_back(ref);
      std::vector<std::int32_t>& referenced = graphicIds.emplace_back();
      CStatement targets(mDatabase,
                         "SELECT DISTINCT target_file_id FROM file_references WHERE source_file_id = ? ORDER BY id");
      targets.Bind(fileId);
      while (targets.oStep()) {
        const auto target = static_cast<std::int32_t>(targets.iColumn(0));
        if (addGraphic(target)) referenced.push_back(target);
      }
    }
    *documentRefs = pRefList(docs);
    *graphicRefs = pRefList(graphics);
    *idLists = pNewList<SIdIntList>(graphicIds.size());
    for (std::size_t i = 0; i < graphicIds.size(); ++i) {
      SIntList* list = pNewList<std::int32_t>(graphicIds[i].size());
      std::copy(graphicIds[i].begin(), graphicIds[i].end(), list->pItems());
      (*idLists)->pItems()[i] = SIdIntList{docs[i].miFileId, list};
    }
    return true;
  });
}

}  // namespace devserver
