#include "quillon/server/checkin_calls.h"

#include "rpcmain/free.h"

bool oRpcCheckInBegin(SContextHandle& handle, const SCheckInFile& file, int number, std::wstring& path) {
  wchar_t* text = nullptr;
  return oTakeRpcText(oRpcCallOn(ZERAN_CheckInBegin, &handle, &file, number, &text), text, path);
}

bool oRpcCheckInCompare(SContextHandle handle, bool flag, bool& unchanged) {
  return oRpcCallOn(ZERAN_CheckInCompare, handle, flag, &unchanged);
}

bool oRpcCheckInParse(SContextHandle handle, SIdNameList*& findings, bool flag, SCheckInParseState* state) {
  return oRpcCallOn(ZERAN_CheckInParse, handle, &findings, flag, state);
}

bool oRpcCheckInNext(SContextHandle handle, const SCheckInFile& file, int number, std::wstring& path) {
  wchar_t* text = nullptr;
  return oTakeRpcText(oRpcCallOn(ZERAN_CheckInNext, handle, &file, number, &text), text, path);
}

bool oRpcCheckInDummy(SContextHandle handle, const SCheckInFile& file, int number) {
  return oRpcCallOn(ZERAN_CheckInDummy, handle, &file, number);
}

bool oRpcCheckInEnd(SContextHandle& handle, bool commit, bool flag, SCheckInResult& result) {
  return oRpcCallOn(ZERAN_CheckInEnd, &handle, commit, flag, &result);
}

bool oRpcCheckInTempVersion(const SSessionContext& session, const SFileKey& key, int number) {
  return oRpcCall(ZERAN_CheckInTempVersion, session, key, number);
}

bool oRpcGetCheckedInByOthers(const SSessionContext& session, const SIntList* ids, SIntList*& checkedIn) {
  return oRpcCall(ZERAN_GetCheckedInByOthers, session, pListOrNone(ids), &checkedIn);
}

bool oRpcCreateLanguageVersions(const SSessionContext& session, bool flag1, int number, bool flag2,
                                SLanguageVersionRequestList* requests, SFileStatusList*& list1,
                                SFileStatusList*& list2) {
  return oRpcCall(ZERAN_CreateLanguageVersions, session, flag1, number, flag2, &requests, &list1, &list2);
}

bool oRpcCheckOutFiles(const SSessionContext& session, bool flag, const SIntList* ids, const wchar_t* computer,
                       const wchar_t* text, SFileStatusList*& files) {
  return oRpcCall(ZERAN_CheckOutFiles, session, flag, pListOrNone(ids), computer, text, &files);
}

bool oRpcCheckOutFiles(const SSessionContext& session, bool flag, const std::vector<int>& ids,
                       const wchar_t* computer, const wchar_t* text, SFileStatusList*& files) {
  return oRpcCheckOutFiles(session, flag, CRpcIntArray(ids).pList(), computer, text, files);
}

bool oRpcGetMissingRefs(const SSessionContext& session, const SIntList* ids, SMissingRefList*& missing) {
  return oRpcCall(ZERAN_GetMissingRefs, session, pListOrNone(ids), &missing);
}

bool oRpcGetMissingRefs(const SSessionContext& session, const std::vector<int>& ids, SMissingRefList*& missing) {
  return oRpcGetMissingRefs(session, CRpcIntArray(ids).pList(), missing);
}
