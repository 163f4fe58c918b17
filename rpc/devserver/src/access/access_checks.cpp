// The guard of every procedure: a session counts only over the association
// group that logged on, and the rights come from the user's groups in the
// session's project (a server administrator passes every level).
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace {

// Decides whether the calling client may do what it asks. The guards first match the user id in
// the request against the live sessions of the caller's association, then look up rights in the
// database on each call, so a change of groups counts at once. Smaller levels mean more rights: 0
// is an administrator's, 5 the last that reads, and 6 stands for none. Guards that take an error
// argument set a message in the caller's language when they refuse; the oMayRead methods just
// answer yes or no.
const char* sLevelColumn(ERightsLevel level) {
  switch (level) {
    case ERightsLevel::eDocuments:
      return "documents";
    case ERightsLevel::eGraphics:
      return "graphics";
    case ERightsLevel::eToc:
      return "toc";
  }
  return "toc";
}

bool oNotLoggedOn(std::int32_t language, wchar_t** error) {
  SetError(error, sInLanguage(language, L"You are not logged on.", L"Sie sind nicht angemeldet."));
  return false;
}

}  // namespace

// The sessions remembered for the association count only while their row is still in the table, so
// deleting a row ends a session even though its connection stays open.
std::vector<SAssociationSession> CDevServerHandler::vCallerSessions() {
  std::vector<SAssociationSession> open;
  for (const SAssociationSession& session : mSessions.vOf(Call().uAssociation()))
    if (CStatement(mDatabase, "SELECT 1 FROM sessions WHERE id = ?").Bind(session.iSessionId).oStep())
      open.push_back(session);
  return open;
}

// The user id in the session comes with the request, so it is accepted only if that user has a
// live session on this association. The project id is not compared here; the rights queries use it
// later.
bool CDevServerHandler::oLoggedOn(SessionRef session, wchar_t** error) {
  for (const SAssociationSession& open : vCallerSessions())
    if (open.iUserId == session->miUserId) return true;
  return oNotLoggedOn(session->miLanguage, error);
}

// For calls that name no user: any live session of the association will do, or, with administrator
// set, any that belongs to a server administrator.
bool CDevServerHandler::oCallerLoggedOn(std::int32_t language, bool administrator, wchar_t** error) {
  const std::vector<SAssociationSession> open = vCallerSessions();
  if (open.empty()) return oNotLoggedOn(language, error);
  for (const SAssociationSession& session : open)
    if (!administrator || oIsAdministrator(session.iUserId)) return true;
  SetError(error, sInLanguage(language, L"This needs server administration.",
                              L"Dazu ist die Serveradministration n\u00f6tig."));
  return false;
}

bool CDevServerHandler::oIsAdministrator(std::int32_t userId) {
  CStatement find(mDatabase, "SELECT flags FROM users WHERE id = ?");
  // The lowest bit of flags marks the administrator: 3 passes, 2 does not. An unknown user has no
  // row and so is none.
  return find.Bind(userId).oStep() && (find.iColumn(0) & 1) != 0;
}

bool CDevServerHandler::oAdministers(SessionRef session, wchar_t** error) {
  if (!oLoggedOn(session, error)) return false;
  if (oIsAdministrator(session->miUserId)) return true;
  SetError(error, sInLanguage(session->miLanguage, L"This needs server administration.",
                              L"Dazu ist die Serveradministration n\u00f6tig."));
  return false;
}

// Takes the project as an argument, since it may differ from the session's own. Server
// administrators pass too, because RightsIn sets their flag.
bool CDevServerHandler::oAdministersProject(SessionRef session, std::int32_t projectId, wchar_t** error) {
  if (!oLoggedOn(session, error)) return false;
  if (RightsIn(session->miUserId, projectId).mbAdministration) return true;
  SetError(error, sInLanguage(session->miLanguage, L"You may not change the settings of this project.",
                              L"Sie d\u00fcrfen die Einstellungen dieses Projekts nicht \u00e4ndern."));
  return false;
}

// The argument most is the highest level number still accepted: with 5, a level of 3 passes and 6
// is refused. A level of -1 becomes 4294967295 and is refused too.
bool CDevServerHandler::oHasLevel(SessionRef session, ERightsLevel level, std::int32_t most, wchar_t** error) {
  if (!oLoggedOn(session, error)) return false;
  // Compared unsigned, as the client does: a negative level is no right.
  if (static_cast<std::uint32_t>(iLevelIn(session->miUserId, session->miProjectId, level)) <=
      static_cast<std::uint32_t>(most))
    return true;
  SetError(error, sInLanguage(session->miLanguage, L"You do not have the rights for this in the project.",
                              L"Dazu fehlen Ihnen die Rechte in diesem Projekt."));
  return false;
}

bool CDevServerHandler::oHasAnyFileLevel(SessionRef session, std::int32_t most, wchar_t** error) {
  // The first check gets no place for a message, because its refusal is not final; the second one
  // reports if both fail.
  return oHasLevel(session, ERightsLevel::eDocuments, most, nullptr) ||
         oHasLevel(session, ERightsLevel::eGraphics, most, error);
}

bool CDevServerHandler::oHasReviewRight(SessionRef session, wchar_t** error) {
  if (!oLoggedOn(session, error)) return false;
  // The administrator is asked for separately, since RightsIn raises only the administration flag
  // for him and leaves the review flag as the groups give it.
  if (oIsAdministrator(session->miUserId) || RightsIn(session->miUserId, session->miProjectId).mbReviewWorkflowStatus)
    return true;
  SetError(error, sInLanguage(session->miLanguage, L"This needs the right for reviews, workflow and status.",
                              L"Dazu ist das Recht f\u00fcr Reviews, Workflow und Status n\u00f6tig."));
  return false;
}

// Without a level, a right to read documents, graphics or the table of contents is enough. The
// log-on is not checked here, so the user ids must come from live sessions, as vCallerUsers gives
// them.
bool CDevServerHandler::oMayReadIn(std::int32_t userId, std::int32_t projectId, std::optional<ERightsLevel> level) {
  constexpr std::int32_t kRead = 5;
  if (level) return static_cast<std::uint32_t>(iLevelIn(userId, projectId, *level)) <= kRead;
  for (ERightsLevel any : {ERightsLevel::eDocuments, ERightsLevel::eGraphics, ERightsLevel::eToc})
    if (static_cast<std::uint32_t>(iLevelIn(userId, projectId, any)) <= kRead) return true;
  return false;
}

// Judges only paths in a project's numbered folder; others get true. "Files/12/Docs/a.xml" asks
// for the documents level in project 12, while "Files/big.bin" has no number in second place and
// passes. One user with the right is enough, and an empty list is refused for project folders.
bool CDevServerHandler::oMayReadPath(const std::vector<std::int32_t>& users, const std::filesystem::path& local) {
  // The store keeps a project's files below "Files/<project id>/<kind folder>".
  const std::filesystem::path relative = local.lexically_relative(mDataDir / "Files");
  auto step = relative.begin();
  if (relative.empty() || step == relative.end() || *step == ".." ) return true;
  const std::string project = step->string();
  // Nine digits at most keep std::stoi below within range: 999999999 fits into an int, while ten
  // digits might not and would throw.
  if (project.empty() || project.find_first_not_of("0123456789") != std::string::npos || project.size() > 9)
    return true;  // no project's folder
  std::optional<ERightsLevel> level;
  // Any other folder, or a path that ends at the project, leaves the level open, so any one
  // reading right suffices.
  if (++step != relative.end()) {
    if (*step == "Docs") level = ERightsLevel::eDocuments;
    else if (*step == "Imgs" || *step == "Prvw") level = ERightsLevel::eGraphics;
  }
  for (std::int32_t user : users)
    if (oMayReadIn(user, std::stoi(project), level)) return true;
  return false;
}

std::vector<std::int32_t> CDevServerHandler::vCallerUsers() {
  std::vector<std::int32_t> users;
  for (const SAssociationSession& session : vCallerSessions()) users.push_back(session.iUserId);
  return users;
}

SUserRights CDevServerHandler::RightsIn(std::int32_t userId, std::int32_t projectId) {
  // Over the user's groups of the project: flags or-ed, the smallest level each.
  CStatement find(mDatabase,
                  "SELECT max(r.administration), max(r.review_workflow), min(r.level1), min(r.documents),"
                  " min(r.graphics), min(r.toc), count(*) FROM group_rights r"
                  " JOIN group_members m ON m.group_id = r.group_id WHERE m.user_id = ? AND r.project_id = ?");
  // Aggregates without GROUP BY give one row even when no group matches, with NULL in place of the
  // values. The count in column 6 tells this apart from a real level 0, which would be the highest
  // right.
  find.Bind(userId, projectId).oStep();
  SUserRights rights{false, false, 6, 6, 6, 6};
  if (find.iColumn(6) > 0) {
    rights = SUserRights{find.iColumn(0) != 0, find.iColumn(1) != 0, static_cast<std::int32_t>(find.iColumn(2)),
                         static_cast<std::int32_t>(find.iColumn(3)), static_cast<std::int32_t>(find.iColumn(4)),
                         static_cast<std::int32_t>(find.iColumn(5))};
  }
  // Added after the query, so that it also holds for an administrator without any group in the
  // project. The levels stay as the groups give them; iLevelIn is what returns 0 for him.
  rights.mbAdministration = rights.mbAdministration || oIsAdministrator(userId);
  return rights;
}

std::int32_t CDevServerHandler::iLevelIn(std::int32_t userId, std::int32_t projectId, ERightsLevel level) {
  if (oIsAdministrator(userId)) return 0;
  // A column name cannot be bound as a parameter, so it is put into the text; it comes from the
  // fixed names in sLevelColumn, while the ids are bound. Of two groups with levels 3 and 5, the
  // user gets 3.
  const std::string sql = std::string("SELECT min(r.") + sLevelColumn(level) +
                          "), count(*) FROM group_rights r JOIN group_members m ON m.group_id = r.group_id"
                          " WHERE m.user_id = ? AND r.project_id = ?";
  CStatement find(mDatabase, sql.c_str());
  find.Bind(userId, projectId).oStep();
  return find.iColumn(1) > 0 ? static_cast<std::int32_t>(find.iColumn(0)) : 6;
}

}  // namespace devserver
