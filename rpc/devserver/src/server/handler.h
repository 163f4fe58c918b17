// The development server's answers to the procedures of RpcMain. One class,
// its members by family: src/session/ (connection, log-on, rights,
// projects), src/files/ (transfers and server files), src/checks/ (the data
// checks). Every call runs in one transaction of the database.
#pragma once

#include "rpcmain/server.h"
#include "store/database.h"

#include <filesystem>
#include <functional>
#include <string>

namespace devserver {

using SessionRef = const SSessionContext*;

class CDevServerHandler : public CRpcMainHandler {
 public:
  CDevServerHandler(CServerDatabase& database, std::filesystem::path dataDir);
  using CRpcMainHandler::oHandle;

  // Connection and session (src/session/).
  bool oHandle(rpcmain::rows::ZERAN_Ping) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckClientVersion, std::int32_t language, const char* version,
               SStringListA** list, char** update, char** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CreateLoginContext, SContextHandle* handle) override;
  bool oHandle(rpcmain::rows::ZERAN_Login, SContextHandle handle, SessionRef session, const wchar_t* user,
               const char* password, std::int32_t* userId, wchar_t** error) override;
  void oHandle(rpcmain::rows::ZERAN_ReleaseLoginContext, SContextHandle* handle) override;
  bool oHandle(rpcmain::rows::ZERAN_UpdateSession, SContextHandle handle, SessionRef session) override;
  bool oHandle(rpcmain::rows::ZERAN_GetUserRights, SessionRef session, SUserRights* rights, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetDatabaseKind, SessionRef session, std::int32_t* kind) override;
  bool oHandle(rpcmain::rows::ZERAN_GetUsersAndGroups, SessionRef session, SIdNameList** users,
               SIdNameList** groups, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetUserName, SessionRef session, std::int32_t userId, wchar_t** name,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_ProjectList, SessionRef session, const SProject* project, SProjectList** list,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetLanguages, SessionRef session, bool flag, SLanguageList** list,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetProjectState, SessionRef session, std::int32_t* first, std::int32_t* second,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetProjectFlags, SessionRef session, std::int32_t* flags,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetProjectDtdFolder, SessionRef session, wchar_t** folder,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetServerDiagnostics, SStringList** texts) override;
  bool oHandle(rpcmain::rows::ZERAN_HeartBeat) override;

  // Files (src/files/).
  bool oHandle(rpcmain::rows::ZERAN_FileOpen, SContextHandle* handle, const STransferContext* context,
               const wchar_t* path, std::int32_t mode, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_FileRead, SContextHandle handle, SByteBlock** block, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_FileWrite, SContextHandle handle, const SByteBlock* block,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_FileClose, SContextHandle* handle) override;
  bool oHandle(rpcmain::rows::ZERAN_GetFileTime, const wchar_t* path, std::int32_t* time) override;
  bool oHandle(rpcmain::rows::ZERAN_ListServerFiles, std::int32_t language, const wchar_t* folder,
               SStringList** names, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetServerFileVersion, const wchar_t* file, wchar_t** version) override;
  bool oHandle(rpcmain::rows::ZERAN_DeleteServerFile, SessionRef session, const wchar_t* path, bool flag,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_PreparePreview, const wchar_t* path) override;

  // Workflow (src/workflow/).
  bool oHandle(rpcmain::rows::ZERAN_GetActivities, SessionRef session, std::int32_t breakdown, SActivityList** list,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_SetActivityColor, SessionRef session, std::int32_t activityId,
               std::int32_t color, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetTodoList, SessionRef session, std::int32_t kind, STodoList** list,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_AssignActivity, SessionRef session, std::int32_t userId, std::int32_t kind,
               std::int32_t objectId, std::int32_t entryId, std::int32_t step, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetWfHistory, SessionRef session, std::int32_t userId, std::int32_t kinds,
               const SIntList* ids, std::int32_t pageSize, std::int32_t key, SWfHistoryList** list,
               wchar_t** error) override;

  // Data checks (src/checks/).
  bool oHandle(rpcmain::rows::ZERAN_RunInternalChecks, SessionRef session, std::int32_t number1,
               std::int32_t number2, std::int32_t number3, const SIntList* ids, wchar_t** error) override;

 private:
  // Runs body in one transaction, committed when it returns true; a
  // database failure becomes false with its text.
  bool oInTransaction(wchar_t** error, const std::function<bool(CTransaction&)>& body);
  // False with a text unless the session's user has logged on.
  bool oLoggedOn(SessionRef session, wchar_t** error);
  bool oIsAdministrator(std::int32_t userId);
  void EndSession(std::int64_t sessionId);

  CServerDatabase& mDatabase;
  std::filesystem::path mDataDir;
};

}  // namespace devserver
