// The labels of a project (procedure 103): a request is stored first (id 0
// creates, an id with texts changes, an id without texts deletes), then the
// project's labels come back by id. Names are unique in any case.
#include <cwctype>
#include <vector>

#include "fundel/dates.h"
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

std::wstring sLower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Another label of the project already has the name (any case).
bool oNameTaken(CServerDatabase& database, std::int32_t projectId, std::int32_t id, const std::wstring& name) {
  CStatement all(database, "SELECT id, name FROM labels WHERE project_id = ?");
  all.Bind(projectId);
  while (all.oStep())
    if (all.iColumn(0) != id && sLower(sMultiByteToWString(all.sColumn(1))) == sLower(name)) return true;
  return false;
}

// The file rows a new label covers: the newest row of every file (and
// language) of the project for type 0; the marked rows (the client's file
// ids are row ids) for types 1 and 2, documents with the newest rows of the
// graphics they reference; TOCs have no file rows here.
std::vector<std::int64_t> vCoveredRows(CServerDatabase& database, std::int32_t projectId, std::int32_t type,
                                       const SIntList* ids) {
  std::vector<std::int64_t> found;
  const char* newest =
      "SELECT f.id FROM files f WHERE f.project_id = ? AND f.deactivated = 0 AND (? = 1 OR (f.kind = 1 AND f.file_id = ?))"
      " AND f.issue = (SELECT max(g.issue) FROM files g WHERE g.project_id = f.project_id AND g.kind = f.kind"
      " AND g.file_id = f.file_id AND coalesce(g.language_id, 0) = coalesce(f.language_id, 0))";
  auto addNewest = [&](bool all, std::int32_t fileId) {
    CStatement rows(database, newest);
    rows.Bind(projectId, all ? 1 : 0, fileId);
    while (rows.oStep()) found.push_back(rows.iColumn(0));
  };
  if (type == 0) {
    addNewest(true, 0);
    return found;
  }
  if ((type != 1 && type != 2) || ids == nullptr) return found;
  for (std::int32_t i = 0; i < ids->miCount; ++i) {
    CStatement row(database, "SELECT id, file_id FROM files WHERE id = ? AND project_id = ? AND kind = ?");
    if (!row.Bind(ids->pItems()[i], projectId, type == 1 ? 0 : 1).oStep()) continue;
    found.push_back(row.iColumn(0));
    if (type != 1) continue;
    CStatement refs(database, "SELECT target_file_id FROM file_references WHERE source_file_id = ?");
    refs.Bind(static_cast<std::int32_t>(row.iColumn(1)));
    while (refs.oStep()) addNewest(false, static_cast<std::int32_t>(refs.iColumn(0)));
  }
  return found;
}

}  // namespace

// A label of marked documents or graphics needs level 1 of that kind (the
// list's command); any other change the labels command's levels 1 of all three.
bool CDevServerHandler::oMayStoreLabel(SessionRef session, const SLabelInput& change, wchar_t** error) {
  constexpr std::int32_t kMarkedDocuments = 1, kMarkedGraphics = 2;
  if (change.miId == 0 && (change.miNumber == kMarkedDocuments || change.miNumber == kMarkedGraphics))
    return oHasLevel(session, eFileLevel(change.miNumber == kMarkedDocuments), 1, error);
  return oHasLevel(session, ERightsLevel::eDocuments, 1, error) && oHasLevel(session, ERightsLevel::eGraphics, 1, error) &&
         oHasLevel(session, ERightsLevel::eToc, 1, error);
}

bool CDevServerHandler::oHandle(rows::ZERAN_LabelList, SessionRef session, const SLabelInput* change,
                                SLabelList** labels, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int32_t project = session->miProjectId;
    if (change != nullptr && !oMayStoreLabel(session, *change, error)) return false;
    if (change != nullptr) {
      const std::wstring name = rpcmain::sTextOf(change->mpwName);
      const bool remove = change->miId != 0 && change->mpwName == nullptr && change->mpwText2 == nullptr;
      if (!remove && name.empty()) {
        SetError(error, sInLanguage(session->miLanguage, L"A label needs a name.", L"Ein Label braucht einen Namen."));
        return false;
      }
      if (!remove && oNameTaken(mDatabase, project, change->miId, name)) {
        SetError(error, sInLanguage(session->miLanguage, (L"Label '" + name + L"' already exists in this project.").c_str(),
                                    (L"Das Label '" + name + L"' existiert bereits in diesem Projekt.").c_str()));
        return false;
      }
      if (change->miId != 0) {
        CStatement known(mDatabase, "SELECT count(*) FROM labels WHERE id = ? AND project_id = ?");
        if (!known.Bind(change->miId, project).oStep() || known.iColumn(0) == 0) {
          SetError(error, sInLanguage(session->miLanguage, L"The label does not exist.", L"Das Label existiert nicht."));
          return false;
        }
      }
      if (remove) {
        CStatement(mDatabase, "DELETE FROM labels WHERE id = ?").Bind(change->miId).Run();
      } else if (change->miId != 0) {
        CStatement(mDatabase, "UPDATE labels SET name = ?, description = ? WHERE id = ?")
            .Bind(sUtf8(change->mpwName), sUtf8(change->mpwText2), change->miId)
            .Run();
      } else {
        CStatement insert(mDatabase, "INSERT INTO labels (project_id, name, description, created, kind) VALUES (?, ?, ?, ?, ?)");
        insert.Bind(project, sUtf8(change->mpwName), sUtf8(change->mpwText2), dGetNowUTC(), change->miNumber).Run();
        const std::int64_t labelId = mDatabase.iLastInsertId();
        for (const std::int64_t row : vCoveredRows(mDatabase, project, change->miNumber, change->mpFileIds)) {
          CStatement(mDatabase, "INSERT OR IGNORE INTO label_files (label_id, file_row_id) VALUES (?, ?)")
              .Bind(labelId, row)
              .Run();
          if (change->mbFlag) CStatement(mDatabase, "UPDATE files SET status = status | 1 WHERE id = ?").Bind(row).Run();
        }
      }
    }
    std::vector<SLabel> found;
    CStatement select(mDatabase, "SELECT id, name, description, created, kind FROM labels WHERE project_id = ? ORDER BY id");
    select.Bind(project);
    while (select.oStep())
      found.push_back(SLabel{static_cast<std::int32_t>(select.iColumn(0)), pWire(select.sColumn(1)),
                             pWire(select.sColumn(2)), select.dColumn(3), static_cast<std::int32_t>(select.iColumn(4))});
    *labels = pNewList<SLabel>(found.size());
    std::copy(found.begin(), found.end(), (*labels)->pItems());
    return true;
  });
}

}  // namespace devserver
