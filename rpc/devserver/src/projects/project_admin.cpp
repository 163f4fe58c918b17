// The project administration: project lists (all, or those of a user
// group), copies, settings, parsed files, previews, language preparation
// and attachment types.
#include "server/handler.h"
#include "store/texts.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kNoneChosen = -1;

}  // namespace

SProjectList* CDevServerHandler::pProjectRows(SessionRef session, std::int32_t groupId) {
  const bool administrator = oIsAdministrator(session->miUserId);
  CStatement rows(mDatabase,
                  "SELECT p.id, coalesce(d.kind, 0), p.name, p.description, p.note,"
                  " (SELECT count(*) FROM group_rights g WHERE g.project_id = p.id),"
                  " coalesce((SELECT min(r.level1) FROM group_rights r JOIN group_members m ON m.group_id = r.group_id"
                  "   WHERE m.user_id = ?1 AND r.project_id = p.id), 6),"
                  " coalesce((SELECT max(r.administration) FROM group_rights r JOIN group_members m"
                  "   ON m.group_id = r.group_id WHERE m.user_id = ?1 AND r.project_id = p.id), 0)"
                  " FROM projects p LEFT JOIN dtds d ON d.id = p.dtd_id"
                  " WHERE ?2 = 0 OR EXISTS (SELECT 1 FROM group_rights g WHERE g.project_id = p.id AND g.group_id = ?2)"
                  " ORDER BY p.id");
  rows.Bind(session->miUserId, groupId);
  std::vector<SProject> projects;
  while (rows.oStep()) {
    projects.push_back(SProject{static_cast<std::int32_t>(rows.iColumn(0)), static_cast<std::int32_t>(rows.iColumn(6)),
                                static_cast<std::int32_t>(rows.iColumn(1)), pWire(rows.sColumn(2)),
                                pWire(rows.sColumn(3)), pWire(rows.sColumn(4)),
                                static_cast<std::int32_t>(rows.iColumn(5)), administrator || rows.iColumn(7) != 0});
  }
  SProjectList* list = pNewList<SProject>(projects.size());
  std::copy(projects.begin(), projects.end(), list->pItems());
  return list;
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetProjectsByDtd, SessionRef session, std::int32_t groupId,
                                SProjectList** list, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    *list = pProjectRows(session, groupId);
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_CopyProject, SessionRef session, const SProjectCopyRequest* request,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oAdministers(session, error)) return false;
    if (request == nullptr || rpcmain::sTextOf(request->mpwNewName).empty()) {
      SetError(error, sInLanguage(session->miLanguage, L"The copy needs a name.", L"Die Kopie braucht einen Namen."));
      return false;
    }
    CStatement copy(mDatabase, "INSERT INTO projects (name, description, note, dtd_id, settings1, settings2, settings3)"
                               " SELECT ?, ?, ?, dtd_id, settings1, settings2, settings3 FROM projects WHERE id = ?");
    copy.Bind(sUtf8(request->mpwNewName), sUtf8(request->mpwDescription), sUtf8(request->mpwNote),
              request->miSourceProjectId)
        .Run();
    if (mDatabase.iChanges() == 0) {
      SetError(error, sInLanguage(session->miLanguage, L"The project does not exist.", L"Das Projekt existiert nicht."));
      return false;
    }
    const std::int64_t copyId = mDatabase.iLastInsertId();
    CStatement(mDatabase, "INSERT INTO group_rights SELECT group_id, ?, administration, review_workflow, level1,"
                          " documents, graphics, toc FROM group_rights WHERE project_id = ?")
        .Bind(copyId, request->miSourceProjectId)
        .Run();
    CStatement(mDatabase, "INSERT INTO attachment_types (name, extensions, project_id, description)"
                          " SELECT name, extensions, ?, description FROM attachment_types WHERE project_id = ?")
        .Bind(copyId, request->miSourceProjectId)
        .Run();
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_ProjectSettings, SessionRef session, std::int32_t* flags,
                                std::int32_t* dtdId, std::int32_t* responsible, SIdKindTextList** dtds,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // A settings word of -1 reads; any other value stores the three numbers.
    if (*flags != kNoneChosen) {
      if (!oAdministersProject(session, session->miProjectId, error)) return false;
      CStatement store(mDatabase, "UPDATE projects SET settings1 = ?, dtd_id = ?, settings2 = ? WHERE id = ?");
      if (*dtdId > 0)
        store.Bind(*flags, *dtdId, *responsible, session->miProjectId);
      else
        store.Bind(*flags, nullptr, *responsible, session->miProjectId);
      store.Run();
    }
    CStatement find(mDatabase, "SELECT settings1, coalesce(dtd_id, -1), settings2 FROM projects WHERE id = ?");
    if (!find.Bind(session->miProjectId).oStep()) {
      SetError(error, sInLanguage(session->miLanguage, L"The project does not exist.", L"Das Projekt existiert nicht."));
      return false;
    }
    *flags = static_cast<std::int32_t>(find.iColumn(0));
    *dtdId = static_cast<std::int32_t>(find.iColumn(1));
    *responsible = find.iColumn(2) > 0 ? static_cast<std::int32_t>(find.iColumn(2)) : kNoneChosen;
    CStatement rows(mDatabase, "SELECT id, kind, name FROM dtds ORDER BY name");
    std::vector<SIdKindText> found;
    while (rows.oStep())
      found.push_back(SIdKindText{static_cast<std::int32_t>(rows.iColumn(0)), static_cast<std::int32_t>(rows.iColumn(1)),
                                  pWire(rows.sColumn(2))});
    *dtds = pNewList<SIdKindText>(found.size());
    std::copy(found.begin(), found.end(), (*dtds)->pItems());
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_HasParsedFiles, SessionRef session, std::int32_t dtdId, bool* parsed,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Documents were parsed against the project's DTD; without one (-1, 0) nothing was.
    CStatement find(mDatabase, "SELECT count(*) FROM files WHERE project_id = ? AND kind = 0");
    *parsed = dtdId > 0 && find.Bind(session->miProjectId).oStep() && find.iColumn(0) > 0;
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_CreateMissingPreviews, SessionRef session, std::int32_t, bool,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // The development server keeps no preview graphics: nothing is missing.
    return oAdministersProject(session, session->miProjectId, error);
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_PrepareTranslation, SessionRef session, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // The language variants are kept together as stored: nothing to align.
    return oAdministersProject(session, session->miProjectId, error);
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_AttachTypeList, SessionRef session, const SAttachTypeList* change,
                                SAttachTypeList** types, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    if (change != nullptr && change->miCount > 0) {
      if (!oAdministersProject(session, session->miProjectId, error)) return false;
      for (std::int32_t i = 0; i < change->miCount; ++i) {
        const SAttachType& type = change->pItems()[i];
        if (type.miId == 0) {
          CStatement(mDatabase, "INSERT INTO attachment_types (name, description, project_id) VALUES (?, ?, ?)")
              .Bind(sUtf8(type.mpwText1), sUtf8(type.mpwText2), session->miProjectId)
              .Run();
        } else if (type.mpwText1 == nullptr && type.mpwText2 == nullptr) {
          CStatement(mDatabase, "DELETE FROM attachment_types WHERE id = ? AND project_id = ?")
              .Bind(type.miId, session->miProjectId)
              .Run();
        } else {
          CStatement(mDatabase, "UPDATE attachment_types SET name = ?, description = ? WHERE id = ? AND project_id = ?")
              .Bind(sUtf8(type.mpwText1), sUtf8(type.mpwText2), type.miId, session->miProjectId)
              .Run();
        }
      }
    }
    CStatement rows(mDatabase, "SELECT id, name, description FROM attachment_types WHERE project_id = ? ORDER BY id");
    rows.Bind(session->miProjectId);
    std::vector<SAttachType> found;
    while (rows.oStep())
      found.push_back(SAttachType{static_cast<std::int32_t>(rows.iColumn(0)), pWire(rows.sColumn(1)),
                                  pWire(rows.sColumn(2))});
    *types = pNewList<SAttachType>(found.size());
    std::copy(found.begin(), found.end(), (*types)->pItems());
    return true;
  });
}

}  // namespace devserver
