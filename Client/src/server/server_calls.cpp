#include "quillon/server/server_calls.h"

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "rpcmain/free.h"

void oShowVersionCheckError(char*& text) {
  if (text != nullptr) oErrorMsg(fundel_msg::kFreeText, sToWString(text));
  std::free(text);
  text = nullptr;
}

bool oRpcCheckClientVersion(int language, const char* clientVersion, char*& updateText, char*& errorText) {
  SStringListA* files = nullptr;
  bool ok = false;
  if (!oRpcCallBare(ok, ZERAN_CheckClientVersion, language, clientVersion, &files, &updateText, &errorText))
    return false;
  RpcFreeValue(files);  // the list of files is not the caller's concern
  if (ok) return true;
  oShowVersionCheckError(errorText);
  return false;
}

bool oRpcGetFileTime(const wchar_t* file, int& time) {
  std::int32_t answer = 0;
  bool ok = false;
  if (!oRpcCallBare(ok, ZERAN_GetFileTime, file, &answer) || !ok) return false;
  time = answer;
  return true;
}

bool oRpcGetServerFileVersion(const wchar_t* file, std::wstring& version) {
  wchar_t* text = nullptr;
  bool ok = false;
  return oRpcCallBare(ok, ZERAN_GetServerFileVersion, file, &text) && oTakeRpcText(ok, text, version);
}

bool oRpcGetUserName(const SSessionContext& session, int userId, wchar_t*& name) {
  return oRpcCall(ZERAN_GetUserName, session, static_cast<std::int32_t>(userId), &name);
}

bool oRpcGetProjectFlags(const SSessionContext& session, int& flags) {
  std::int32_t answer = 0;
  if (!oRpcCall(ZERAN_GetProjectFlags, session, &answer)) return false;
  flags = answer;
  return true;
}

bool oRpcGetServerDiagnostics(SStringList*& lines) {
  bool ok = false;
  if (!oRpcCallBare(ok, ZERAN_GetServerDiagnostics, &lines)) return false;
  return ok || oReportServerError(nullptr);
}

bool oRpcGetModuleUpdates(int language, const wchar_t* clientVersion, const SStringList* moduleVersions,
                          SStringList*& updates, wchar_t*& text) {
  return oRpcCallOn(ZERAN_GetModuleUpdates, language, clientVersion, pListOrNone(moduleVersions), &updates, &text);
}

bool oRpcGetFileDiscrepancies(const SSessionContext& session, SFileDiscrepancyList*& discrepancies) {
  return oRpcCall(ZERAN_GetFileDiscrepancies, session, &discrepancies);
}

bool oRpcListServerFiles(int language, const wchar_t* folder, SStringList*& names) {
  return oRpcCallOn(ZERAN_ListServerFiles, language, folder, &names);
}

bool oRpcDeleteServerFile(const SSessionContext& session, const wchar_t* path, bool flag) {
  return oRpcCall(ZERAN_DeleteServerFile, session, path, flag);
}

bool oRpcPreparePreview(const wchar_t* path) {
  bool ok = false;
  return oRpcCallBare(ok, ZERAN_PreparePreview, path) && ok;
}

bool oRpcGetDtdStamp(const wchar_t* folder, std::string& stamp) {
  char* text = nullptr;
  bool ok = false;
  if (!oRpcCallBare(ok, ZERAN_GetDtdStamp, folder, &text)) return false;
  oTakeRpcText(ok, text, stamp);
  return true;
}

bool oRpcCreateMissingPreviews(const SSessionContext& session, int number, bool flag) {
  return oRpcCall(ZERAN_CreateMissingPreviews, session, number, flag);
}

bool oRpcGetServerMessages(const SSessionContext& session, const SIntList* ids, bool flag,
                           SServerMessageList*& messages) {
  return oRpcCall(ZERAN_GetServerMessages, session, ids, flag, &messages);
}

bool oRpcReserved13(const SSessionContext& session, const wchar_t* text1, const wchar_t* text2, int number1,
                    int number2, bool flag, std::wstring& result) {
  wchar_t* text = nullptr;
  return oTakeRpcText(oRpcCall(ZERAN_Reserved13, session, text1, text2, number1, number2, flag, &text), text,
                      result);
}

bool oRpcReserved27(const SSessionContext& session, const wchar_t* text) {
  return oRpcCall(ZERAN_Reserved27, session, text);
}

bool oRpcReserved133(const SSessionContext& session, int number) {
  return oRpcCall(ZERAN_Reserved133, session, number);
}
