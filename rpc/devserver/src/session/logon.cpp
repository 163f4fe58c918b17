// The connection, log-on and session procedures, and what every call shares.
#include "server/contexts.h"
#include "server/handler.h"
#include "store/texts.h"

#include "fundel/dates.h"
#include "fundel/versions.h"

namespace devserver {

namespace rows = rpcmain::rows;

CDevServerHandler::CDevServerHandler(CServerDatabase& database, std::filesystem::path dataDir)
    : mDatabase(database), mDataDir(std::move(dataDir)) {
  std::filesystem::create_directories(mDataDir / "Files");
  std::filesystem::remove_all(mDataDir / "Temp" / "Uploads");  // uploads a stopped server left open
  std::filesystem::create_directories(mDataDir / "Temp" / "Uploads");
  auto transaction = mDatabase.Begin();
  mDatabase.Execute("DELETE FROM sessions");  // no client of an earlier run is connected
  transaction.Commit();
}

bool CDevServerHandler::oInTransaction(wchar_t** error, const std::function<bool(CTransaction&)>& body) {
  try {
    auto transaction = mDatabase.Begin();
    if (!body(transaction)) return false;
    transaction.Commit();
    return true;
  } catch (const CDatabaseError& failure) {
    SetError(error, L"Database error: " + sMultiByteToWString(failure.what()));
    return false;
  }
}

bool CDevServerHandler::oLoggedOn(SessionRef session, wchar_t** error) {
  CStatement find(mDatabase, "SELECT 1 FROM sessions WHERE user_id = ? LIMIT 1");
  if (find.Bind(session->miUserId).oStep()) return true;
  SetError(error, sInLanguage(session->miLanguage, L"You are not logged on.", L"Sie sind nicht angemeldet."));
  return false;
}

bool CDevServerHandler::oIsAdministrator(std::int32_t userId) {
  CStatement find(mDatabase, "SELECT flags FROM users WHERE id = ?");
  return find.Bind(userId).oStep() && (find.iColumn(0) & 1) != 0;
}

void CDevServerHandler::EndSession(std::int64_t sessionId) {
  CStatement(mDatabase, "DELETE FROM sessions WHERE id = ?").Bind(sessionId).Run();
}

bool CDevServerHandler::oHandle(rows::ZERAN_Ping) { return true; }
bool CDevServerHandler::oHandle(rows::ZERAN_HeartBeat) { return true; }

bool CDevServerHandler::oHandle(rows::ZERAN_CheckClientVersion, std::int32_t language, const char* version,
                                SStringListA**, char** update, char** error) {
  std::string minimum, program;
  wchar_t* failure = nullptr;
  const bool read = oInTransaction(&failure, [&](CTransaction&) {
    minimum = mDatabase.sSetting("minimum_client_version", "");
    program = mDatabase.sSetting("client_update", "Setup.exe");
    return true;
  });
  if (!read) {
    *error = rpcmain::pCopyText8(sToString(rpcmain::sTextOf(failure)));
    std::free(failure);
    return false;
  }
  if (minimum.empty() || uGetVersionID(version ? version : "") >= uGetVersionID(minimum.c_str())) return true;
  *update = rpcmain::pCopyText8(program);
  *error = rpcmain::pCopyText8(sToString(sInLanguage(
      language, (L"This client is older than version " + sToWString(minimum) + L". Install the update now?").c_str(),
      (L"Dieser Client ist \u00e4lter als Version " + sToWString(minimum) + L". Das Update jetzt installieren?")
          .c_str())));
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_CreateLoginContext, SContextHandle* handle) {
  *handle = hNewContext(Call(), std::make_shared<SLogonState>(), [this](std::shared_ptr<void>& state) {
    auto logon = std::static_pointer_cast<SContextState>(state);
    auto* session = static_cast<SLogonState*>(logon.get());
    std::lock_guard lock(session->mMutex);
    if (session->miSessionId == 0) return;
    oInTransaction(nullptr, [&](CTransaction&) {
      EndSession(session->miSessionId);
      return true;
    });
  });
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_Login, SContextHandle handle, SessionRef session, const wchar_t* user,
                                const char* password, std::int32_t* userId, wchar_t** error) {
  auto logon = pContextOf<SLogonState>(Call(), handle, EContextKind::eLogon);
  std::lock_guard lock(logon->mMutex);
  return oInTransaction(error, [&](CTransaction&) {
    CStatement find(mDatabase, "SELECT id, password, flags FROM users WHERE login = ?");
    const bool known = find.Bind(sUtf8(user)).oStep();
    if (!known || find.sColumn(1) != std::string(password ? password : "") || (find.iColumn(2) & 2) != 0) {
      SetError(error, sInLanguage(session->miLanguage, L"The user name or the password is wrong.",
                                  L"Der Benutzername oder das Kennwort ist falsch."));
      return false;
    }
    const auto id = static_cast<std::int32_t>(find.iColumn(0));
    const std::string lockedBy = mDatabase.sSetting(kLockedBySetting, "0");
    if (lockedBy != "0" && lockedBy != std::to_string(id)) {
      SetError(error, sInLanguage(session->miLanguage, L"The database is locked.", L"Die Datenbank ist gesperrt."));
      return false;
    }
    if (logon->miSessionId != 0) EndSession(logon->miSessionId);
    const double now = dGetNowUTC();
    CStatement(mDatabase, "INSERT INTO sessions (user_id, project_id, language_id, started) VALUES (?, ?, ?, ?)")
        .Bind(id, session->miProjectId, session->miLanguage, now)
        .Run();
    logon->miSessionId = mDatabase.iLastInsertId();
    logon->miUserId = id;
    CStatement(mDatabase, "UPDATE users SET last_logon = ? WHERE id = ?").Bind(now, id).Run();
    *userId = id;
    return true;
  });
}

void CDevServerHandler::oHandle(rows::ZERAN_ReleaseLoginContext, SContextHandle* handle) {
  auto logon = pContextOf<SLogonState>(Call(), *handle, EContextKind::eLogon);
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  std::lock_guard lock(logon->mMutex);
  if (logon->miSessionId == 0) return;
  oInTransaction(nullptr, [&](CTransaction&) {
    EndSession(logon->miSessionId);
    return true;
  });
  logon->miSessionId = 0;
}

bool CDevServerHandler::oHandle(rows::ZERAN_UpdateSession, SContextHandle handle, SessionRef session) {
  auto logon = pContextOf<SLogonState>(Call(), handle, EContextKind::eLogon);
  std::lock_guard lock(logon->mMutex);
  if (logon->miSessionId == 0 || logon->miUserId != session->miUserId) return false;
  return oInTransaction(nullptr, [&](CTransaction&) {
    CStatement(mDatabase, "UPDATE sessions SET project_id = ?, language_id = ? WHERE id = ?")
        .Bind(session->miProjectId, session->miLanguage, logon->miSessionId)
        .Run();
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetServerDiagnostics, SStringList** texts) {
  std::vector<std::string> lines;
  const bool read = oInTransaction(nullptr, [&](CTransaction&) {
    lines.push_back("schema version " + std::to_string(mDatabase.iSchemaVersion()));
    for (const char* table : {"sessions", "users", "projects", "files"}) {
      CStatement count(mDatabase, (std::string("SELECT count(*) FROM ") + table).c_str());
      count.oStep();
      lines.push_back(std::string(table) + " " + std::to_string(count.iColumn(0)));
    }
    return true;
  });
  if (!read) return false;
  *texts = pNewList<wchar_t*>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) (*texts)->pItems()[i] = pWire(lines[i]);
  return true;
}

}  // namespace devserver
