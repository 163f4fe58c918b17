// The workflow definition of a project as XPDL text: export, import and
// removal. The server keeps the text as it came; an import names its users
// and groups as participants "User<id>" and "UserGroup<id>", each of which
// must have rights in the project, else nothing is imported and the client
// is told so. Importing and removing need the administration right of a
// group in the project or server administration.
#include "server/handler.h"
#include "store/texts.h"
#include "workflow/sample_workflow.h"

#include "fundel/dates.h"

#include <regex>
#include <string>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int64_t kWorkflowPresent = 0x10;

std::string sEscaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

bool oUserHasRights(CServerDatabase& database, std::int64_t project, std::int64_t user) {
  CStatement find(database,
                  "SELECT count(*) FROM group_rights r JOIN group_members m ON m.group_id = r.group_id"
                  " WHERE m.user_id = ? AND r.project_id = ?");
  find.Bind(user, project);
  return find.oStep() && find.iColumn(0) > 0;
}

bool oGroupHasRights(CServerDatabase& database, std::int64_t project, std::int64_t group) {
  CStatement find(database, "SELECT count(*) FROM group_rights WHERE group_id = ? AND project_id = ?");
  find.Bind(group, project);
  return find.oStep() && find.iColumn(0) > 0;
}

// True when a participant of the text has no rights in the project.
bool oNamesMissingParticipant(CServerDatabase& database, std::int64_t project, const std::string& xpdl) {
  static const std::regex kParticipant(R"re(Id\s*=\s*"(UserGroup|User)([0-9]+)")re");
  for (auto it = std::sregex_iterator(xpdl.begin(), xpdl.end(), kParticipant); it != std::sregex_iterator(); ++it) {
    const std::int64_t id = std::stoll((*it)[2].str());
    const bool known = (*it)[1] == "User" ? oUserHasRights(database, project, id) : oGroupHasRights(database, project, id);
    if (!known) return true;
  }
  return false;
}

bool oHasWorkflow(CServerDatabase& database, std::int64_t project) {
  CStatement find(database, "SELECT state1 FROM projects WHERE id = ?");
  find.Bind(project);
  return find.oStep() && (find.iColumn(0) & kWorkflowPresent) != 0;
}

void SetWorkflowBit(CServerDatabase& database, std::int64_t project, bool present) {
  CStatement(database, present ? "UPDATE projects SET state1 = state1 | ? WHERE id = ?"
                               : "UPDATE projects SET state1 = state1 & ~? WHERE id = ?")
      .Bind(kWorkflowPresent, project)
      .Run();
}

// An empty workflow with the users and groups that have rights in the project.
std::string sEmptyWorkflow(CServerDatabase& database, std::int64_t project) {
  std::string participants;
  // One participant per row of id and name.
  const auto add = [&](const char* query, const std::string& prefix, const char* type) {
    CStatement rows(database, query);
    rows.Bind(project);
    while (rows.oStep())
      participants += "<Participant Id=\"" + prefix + std::to_string(rows.iColumn(0)) + "\" Name=\"" +
                      sEscaped(rows.sColumn(1)) + "\"><ParticipantType Type=\"" + type + "\"/></Participant>";
  };
  add("SELECT DISTINCT u.id, u.full_name FROM users u JOIN group_members m ON m.user_id = u.id"
      " JOIN group_rights r ON r.group_id = m.group_id WHERE r.project_id = ? ORDER BY u.id",
      "User", "HUMAN");
  add("SELECT g.id, g.name FROM user_groups g JOIN group_rights r ON r.group_id = g.id"
      " WHERE r.project_id = ? ORDER BY g.id",
      "UserGroup", "ROLE");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<Package xmlns=\"http://www.wfmc.org/2002/XPDL1.0\" Id=\"Workflow\" Name=\"Workflow\">"
         "<WorkflowProcesses><WorkflowProcess Id=\"Workflow\" Name=\"Workflow\"><Participants>" +
         participants + "</Participants><Activities/></WorkflowProcess></WorkflowProcesses></Package>";
}

}  // namespace

void FillSampleWorkflowDefinition(CServerDatabase& database, std::int64_t project) {
  CStatement(database, "INSERT INTO workflows (project_id, xpdl, imported) VALUES (?, ?, ?)")
      .Bind(project, sEmptyWorkflow(database, project), dGetNowUTC())
      .Run();
  SetWorkflowBit(database, project, true);
}

bool CDevServerHandler::oHandle(rows::ZERAN_ExportWorkflow, SessionRef session, std::int32_t, wchar_t** xpdl,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    CStatement stored(mDatabase, "SELECT xpdl FROM workflows WHERE project_id = ?");
    stored.Bind(session->miProjectId);
    *xpdl = pWire(stored.oStep() ? stored.sColumn(0) : sEmptyWorkflow(mDatabase, session->miProjectId));
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_ImportWorkflow, SessionRef session, const wchar_t* xpdl,
                                bool newWorkflow, bool* missing, wchar_t** error) {
  *missing = false;
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasReviewRight(session, error)) return false;
    const std::string text = sUtf8(xpdl);
    if (text.find("<Package") == std::string::npos) {
      SetError(error, sInLanguage(session->miLanguage, L"The text is no workflow definition.",
                                  L"Der Text ist keine Workflow-Definition."));
      return false;
    }
    // A client that thinks the project has no workflow while it has one (or
    // the other way round) works on an old state.
    if (newWorkflow == oHasWorkflow(mDatabase, session->miProjectId)) {
      SetError(error, sInLanguage(session->miLanguage, L"The workflow of the project was changed meanwhile.",
                                  L"Der Workflow des Projekts wurde inzwischen ge\u00e4ndert."));
      return false;
    }
    if (oNamesMissingParticipant(mDatabase, session->miProjectId, text)) {
      *missing = true;
      return true;
    }
    CStatement(mDatabase, "INSERT OR REPLACE INTO workflows (project_id, xpdl, imported) VALUES (?, ?, ?)")
        .Bind(session->miProjectId, text, dGetNowUTC())
        .Run();
    SetWorkflowBit(mDatabase, session->miProjectId, true);
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_RemoveWorkflow, SessionRef session, bool history, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasReviewRight(session, error)) return false;
    const std::int64_t project = session->miProjectId;
    CStatement(mDatabase, "DELETE FROM workflows WHERE project_id = ?").Bind(project).Run();
    CStatement(mDatabase, "DELETE FROM activities WHERE project_id = ?").Bind(project).Run();
    if (history) CStatement(mDatabase, "DELETE FROM workflow_history WHERE project_id = ?").Bind(project).Run();
    SetWorkflowBit(mDatabase, project, false);
    return true;
  });
}

}  // namespace devserver
