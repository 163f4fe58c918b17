/*
 * Wraps the server's check-in calls so that callers work with C++ types and a bool result. The
 * project and metadata calls send the session record; the transaction calls work on the context
 * handle that oRpcCheckInBegin fills and oRpcCheckInEnd finishes. Between those two, the other
 * transaction calls take the handle by value. Plain results are mostly collected in locals and
 * copied out on success, so a failed call leaves the caller's values alone.
 */
#include "quillon/server/check_in_calls.h"

#include "rpcmain/free.h"

namespace {

// The calls on a transaction handle carry no session record; otherwise
// they have the common shape.
template <class Stub, class... Args>
bool oRpcHandleCall(const Stub& stub, Args... args) {
  // oRpcCall passes a session pointer as first argument; the lambda drops it, and an empty record
  // fills the place. Arguments are copied on the way, so results have to be passed as pointers.
  return oRpcCall([&stub](const SSessionContext*, auto... rest) { return stub(rest...); }, SSessionContext{}, args...);
}

// Frees the server's text whether the call succeeded or not; out keeps its old value on failure.
bool oTakeText(bool ok, wchar_t* text, std::wstring& out) {
  if (ok) out = rpcmain::sTextOf(text);
  std::free(text);
  return ok;
}

}  // namespace

bool oRpcCheckNewFile(const SSessionContext& session, bool documents, const std::wstring& name, int language,
                      int number) {
  return oRpcCall(ZERAN_CheckNewFile, session, documents, name.c_str(), static_cast<std::int32_t>(language),
                  static_cast<std::int32_t>(number));
}

bool oRpcGetMetaFields(const SSessionContext& session, bool documents, bool flag, SIdKindTextList*& fields) {
  // Cleared first so that the caller does not hold an old list after a failed call. A list that is
  // returned belongs to the caller.
  fields = nullptr;
  return oRpcCall(ZERAN_GetMetaFields, session, documents, flag, &fields);
}

bool oRpcGetOriginalId(const SSessionContext& session, SFileKey key, int& id) {
  std::int32_t answer = 0;
  if (!oRpcCall(ZERAN_GetOriginalId, session, key, &answer)) return false;
  id = answer;
  return true;
}

bool oRpcGetProjectState(const SSessionContext& session, int& options1, int& options2) {
  std::int32_t first = 0, second = 0;
  if (!oRpcCall(ZERAN_GetProjectState, session, &first, &second)) return false;
  options1 = first;
  options2 = second;
  return true;
}

bool oRpcGetMetaValues(const SSessionContext& session, bool documents, bool flag, const std::vector<int>& ids,
                       SIdNameList*& values) {
  SIntList* list = MakeRpcIntArray(ids);
  // Frees the id list on the way out, also when the call throws. Empty ids give a null list here.
  DeleteRpcIntArray freeList(list);
  values = nullptr;
  return oRpcCall(ZERAN_GetMetaValues, session, documents, flag, pIntListOrNone(list), &values);
}

bool oRpcBeginEdit(const SSessionContext& session, SFileKey key, const std::wstring& text, int& number,
                   bool& refused) {
  std::int32_t answer = 0;
  bool flag = false;
  if (!oRpcCall(ZERAN_BeginEdit, session, key, text.c_str(), &answer, &flag)) return false;
  number = answer;
  refused = flag;
  return true;
}

// The handle goes by address because this call creates it. The caller then has to end it with
// oRpcCheckInEnd.
bool oRpcCheckInBegin(SContextHandle& handle, const SCheckInFile& file, int language, std::wstring& uploadPath) {
  wchar_t* path = nullptr;
  const bool ok = oRpcHandleCall(ZERAN_CheckInBegin, &handle, &file, static_cast<std::int32_t>(language), &path);
  return oTakeText(ok, path, uploadPath);
}

bool oRpcCheckInCompare(SContextHandle handle, bool compare, bool& unchanged) {
  bool answer = false;
  if (!oRpcHandleCall(ZERAN_CheckInCompare, handle, compare, &answer)) return false;
  unchanged = answer;
  return true;
}

bool oRpcCheckInParse(SContextHandle handle, SIdNameList*& graphics, bool option, SCheckInParseState& state) {
  graphics = nullptr;
  return oRpcHandleCall(ZERAN_CheckInParse, handle, &graphics, option, &state);
}

bool oRpcCheckInNext(SContextHandle handle, const SCheckInFile& file, int language, std::wstring& uploadPath) {
  wchar_t* path = nullptr;
  const bool ok = oRpcHandleCall(ZERAN_CheckInNext, handle, &file, static_cast<std::int32_t>(language), &path);
  return oTakeText(ok, path, uploadPath);
}

bool oRpcCheckInDummy(SContextHandle handle, const SCheckInFile& file, int language) {
  return oRpcHandleCall(ZERAN_CheckInDummy, handle, &file, static_cast<std::int32_t>(language));
}

bool oRpcCheckInEnd(SContextHandle& handle, bool commit, bool synchronise, SCheckInResult& result) {
  return oRpcHandleCall(ZERAN_CheckInEnd, &handle, commit, synchronise, &result);
}
