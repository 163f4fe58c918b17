// The connection, log-on and session procedures, and what every call shares.
#include "access/password_hash.h"
#include "paths/private_files.h"
#include "server/contexts.h"
#include "server/handler.h"
#include "store/texts.h"

#include "fundel/dates.h"
#include "fundel/versions.h"

namespace devserver {

namespace rows = rpcmain::rows;

// mTempStores and mLogonDelays are built from the members mDataDir and mLog, because the
// parameters have been moved from by then. Members are initialised in the order of their
// declaration, so the class must keep mDataDir before mTempStores and mLog before mLogonDelays.
CDevServerHandler::CDevServerHandler(CServerDatabase& database, std::filesystem::path dataDir,
                                     std::function<void(const std::string&)> log)
    : mDatabase(database), mDataDir(std::move(dataDir)), mTempStores(mDataDir), mLog(std::move(log)), mLogonDelays(mLog) {
  CreatePrivateFolder(mDataDir / "Files");
  std::filesystem::remove_all(mDataDir / kUploadFolder);  // uploads a stopped server left open
  CreatePrivateFolder(mDataDir / kUploadFolder);
  auto transaction = mDatabase.Begin();
  mDatabase.Execute("DELETE FROM sessions");  // no client of an earlier run is connected
  transaction.Commit();
}

// Runs body under the database lock. When body returns false, it has set its own error text, and
// the destructor of transaction rolls back. A CDatabaseError becomes the text in error, and other
// exceptions pass through after the rollback. SQLite refuses a BEGIN inside a transaction, so body
// must not call this method again.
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

// Opens no transaction of its own, so callers run it inside oInTransaction. The row and the entry
// in mSessions are removed together.
void CDevServerHandler::EndSession(std::int64_t sessionId) {
  CStatement(mDatabase, "DELETE FROM sessions WHERE id = ?").Bind(sessionId).Run();
  mSessions.Remove(sessionId);
}

STempStore CDevServerHandler::NewTempStore(const char* kind, const std::string& extension) {
  return mTempStores.New(Call().uAssociation(), kind, extension);
}

// Two checks in order: the path must resolve under the data directory, then the calling
// association must be allowed to reach it. On a refusal by the second check local is cleared, so
// the caller cannot go on with it, and the text quotes the path as sent, not the resolved one.
bool CDevServerHandler::oResolveCallerPath(const wchar_t* path, EPathBase base, std::filesystem::path& local,
                                           std::wstring& error) {
  const std::wstring text = rpcmain::sTextOf(path);
  if (!oResolveServerPath(mDataDir, text, base, local, error)) return false;
  if (mTempStores.oMayReach(Call().uAssociation(), local)) return true;
  error = L"The server path \"" + text + L"\" is not allowed.";
  local.clear();
  return false;
}

bool CDevServerHandler::oHandle(rows::ZERAN_Ping) { return true; }
bool CDevServerHandler::oHandle(rows::ZERAN_HeartBeat) { return true; }

bool CDevServerHandler::oHandle(rows::ZERAN_CheckClientVersion, std::int32_t language, const char* version,
                                SStringListA**, char** update, char** error) {
  std::string minimum, program;
  // oInTransaction reports in wide characters but this call answers in char, so the text is caught
  // here, converted and freed.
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
  // An empty minimum switches the check off, and a null version is compared as an empty one. A
  // client that is too old still gets true, with the question in error and the program in update.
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
    // 0 means that the context holds no session, either because no log-on succeeded or because the
    // session was released.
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
  using EAttempt = CLogonDelays::EAttempt;
  auto logon = pContextOf<SLogonState>(Call(), handle, EContextKind::eLogon);
  const std::string name = sUtf8(user);
  const std::string digest = password ? password : "";
  const std::uint64_t association = Call().uAssociation();
  // The wait comes before the context's mutex and the transaction are taken, so a delayed attempt
  // holds up no other call.
  if (!mLogonDelays.oWaitForTurn(association, name)) {
    SetError(error, sInLanguage(session->miLanguage, L"The server is stopping.", L"Der Server wird beendet."));
    return false;
  }
  // Stays undecided when the database fails before the password was checked, so that such an
  // attempt is reported as neither right nor wrong.
  EAttempt attempt = EAttempt::eUndecided;
  // Reports the end of the turn on every way out from here, exceptions included. It refers to
  // attempt instead of copying it, so Done sees the value set last. Being declared before lock, it
  // runs after the mutex is released.
  struct STurn {
    CLogonDelays& delays;
    std::uint64_t association;
    const std::string& name;
    const EAttempt& attempt;
    ~STurn() { delays.Done(association, name, attempt); }
  } turn{mLogonDelays, association, name, attempt};
  std::lock_guard lock(logon->mMutex);
  std::int32_t id = 0;
  std::string stored;
  bool active = false;
  if (!oInTransaction(error, [&](CTransaction&) {
        CStatement find(mDatabase, "SELECT id, password, flags FROM users WHERE login = ?");
        // An unknown name is not a database error: id stays 0 and the check below refuses it.
        if (!find.Bind(name).oStep()) return true;
        id = static_cast<std::int32_t>(find.iColumn(0));
        stored = find.sColumn(1);
        // Bit 2 of flags marks a user who may not log on: flags 1 gives 1 & 2 = 0, active; flags 3
        // gives 3 & 2 = 2, not active.
        active = (find.iColumn(2) & 2) == 0;
        return true;
      }))
    return false;
  // The slow hash runs outside the transaction, which would hold up every other call.
  if (id == 0 || !active || !oDigestMatches(stored, digest)) {
    attempt = EAttempt::eWrong;
    // One text for an unknown name, an inactive user and a wrong password, so the answer does not
    // tell which it was.
    SetError(error, sInLanguage(session->miLanguage, L"The user name or the password is wrong.",
                                L"Der Benutzername oder das Kennwort ist falsch."));
    return false;
  }
  // Set before the lock check below, as the password was right even if the locked database then
  // refuses the log-on.
  attempt = EAttempt::eRight;
  return oInTransaction(error, [&](CTransaction&) {
    const std::string lockedBy = mDatabase.sSetting(kLockedBySetting, "0");
    // With "7" stored, user 7 may log on and user 8 is refused; "0" lets everybody in.
    if (lockedBy != "0" && lockedBy != std::to_string(id)) {
      SetError(error, sInLanguage(session->miLanguage, L"The database is locked.", L"Die Datenbank ist gesperrt."));
      return false;
    }
    // A second log-on through the same context replaces its earlier session.
    if (logon->miSessionId != 0) EndSession(logon->miSessionId);
    logon->miSessionId = 0;
    const double now = dGetNowUTC();
    CStatement(mDatabase, "INSERT INTO sessions (user_id, project_id, language_id, started) VALUES (?, ?, ?, ?)")
        .Bind(id, session->miProjectId, session->miLanguage, now)
        .Run();
    // Must be read before another INSERT on this connection; the transaction's lock keeps other
    // calls out in between.
    logon->miSessionId = mDatabase.iLastInsertId();
    logon->miUserId = id;
    // Lets code that holds just the log-on state end the session. It opens its own transaction, so
    // it must not be called from within one.
    logon->mEnd = [this](std::int64_t sessionId) {
      oInTransaction(nullptr, [&](CTransaction&) {
        EndSession(sessionId);
        return true;
      });
    };
    mSessions.Add(Call().uAssociation(), SAssociationSession{logon->miSessionId, id, digest});
    CStatement(mDatabase, "UPDATE users SET last_logon = ? WHERE id = ?").Bind(now, id).Run();
    *userId = id;
    return true;
  });
}

void CDevServerHandler::oHandle(rows::ZERAN_ReleaseLoginContext, SContextHandle* handle) {
  auto logon = pContextOf<SLogonState>(Call(), *handle, EContextKind::eLogon);
  // The state is fetched before the handle is closed and zeroed. The mutex is taken after
  // CloseContext, since the context's clean-up callback locks the same one.
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  std::lock_guard lock(logon->mMutex);
  if (logon->miSessionId == 0) return;
  oInTransaction(nullptr, [&](CTransaction&) {
    EndSession(logon->miSessionId);
    return true;
  });
  logon->miSessionId = 0;
  // The temporary stores belong to the association, so they stay while another of its sessions is
  // open.
  if (vCallerSessions().empty()) mTempStores.EndGroup(Call().uAssociation());
}

bool CDevServerHandler::oHandle(rows::ZERAN_UpdateSession, SContextHandle handle, SessionRef session) {
  auto logon = pContextOf<SLogonState>(Call(), handle, EContextKind::eLogon);
  std::lock_guard lock(logon->mMutex);
  // A context without a session, or one logged on as another user than the session record names,
  // changes nothing.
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
    // Server administration's data: for an association with such a log-on only.
    if (!oCallerLoggedOn(0, true, nullptr)) return false;
    lines.push_back("schema version " + std::to_string(mDatabase.iSchemaVersion()));
    for (const char* table : {"sessions", "users", "projects", "files"}) {
      // A table name cannot be a bound parameter; it is joined in here from the fixed list above.
      CStatement count(mDatabase, (std::string("SELECT count(*) FROM ") + table).c_str());
      // A count(*) yields exactly one row even for an empty table, so the result needs no check.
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
