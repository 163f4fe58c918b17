#include "quillon/server/server_calls.h"

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "rpcmain/free.h"

namespace {

constexpr DWORD kVersionCheckMessage = 39035;  // "%1"

}  // namespace

void oShowVersionCheckError(char*& text) {
  if (text != nullptr) oErrorMsg(kVersionCheckMessage, sToWString(text));
  std::free(text);
  text = nullptr;
}

bool oRpcCheckClientVersion(int language, const char* clientVersion, char*& updateText, char*& errorText) {
  SStringListA* files = nullptr;
  bool ok = false;
  try {
    ok = ZERAN_CheckClientVersion(language, clientVersion, &files, &updateText, &errorText);
  } catch (const CRpcException& failure) {
    RpcFreeValue(files);
    return ReportRpcStatus(failure.iStatus());
  }
  RpcFreeValue(files);  // the list of files is not the caller's concern
  if (ok) return true;
  oShowVersionCheckError(errorText);
  return false;
}

bool oRpcGetFileTime(const wchar_t* file, int& time) {
  std::int32_t answer = 0;
  try {
    if (!ZERAN_GetFileTime(file, &answer)) return false;
  } catch (const CRpcException& failure) {
    return ReportRpcStatus(failure.iStatus());
  }
  time = answer;
  return true;
}

bool oRpcGetServerFileVersion(const wchar_t* file, std::wstring& version) {
  wchar_t* text = nullptr;
  bool ok = false;
  try {
    ok = ZERAN_GetServerFileVersion(file, &text);
  } catch (const CRpcException& failure) {
    std::free(text);
    return ReportRpcStatus(failure.iStatus());
  }
  if (ok) version = rpcmain::sTextOf(text);
  std::free(text);
  return ok;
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
  try {
    if (ZERAN_GetServerDiagnostics(&lines)) return true;
  } catch (const CRpcException& failure) {
    return ReportRpcStatus(failure.iStatus());
  }
  return oReportServerError(nullptr);
}
