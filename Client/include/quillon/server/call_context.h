// What every server call needs besides its stub: the log-on context, the
// converters from the client's containers into the interface's blocks, and
// the reporters of a failed call.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "quillon/server/session.h"
#include "rpcmain/client.h"
#include "rpcmain/free.h"
#include "rpcmain/records_documents.h"

// Made once per process by the first log-on and reused by later ones.
extern SContextHandle ghLoginContext;

// True when the server no longer knows this process's log-on context (a
// restarted server answers it with a context mismatch); the context is
// dropped then, so that the next log-on makes a new one. False when not
// logged on or when the server knows the log-on.
bool oLogOnForgottenByServer();
// Shows that the server was restarted and the user has to log on again,
// and calls the observer (null for none) on the calling thread; once, until
// ShowRefusalsAgain or the next log-on (oRpcLogin). Meanwhile the texts of
// failed calls are not shown (oReportServerError): the server refuses them
// for the ended log-on.
void ReportServerRestarted();
using PFN_LogOnLost = void (*)();
void SetLogOnLostObserver(PFN_LogOnLost observer);
// True from the notice of the restart until the log-on after it.
bool oLogOnEndedByRestart();
// Failed calls show their texts again, the plain "not logged on" of a user
// who chose not to log on again included.
void ShowRefusalsAgain();

// Both flags off, all four levels 6 (no rights).
void ResetUserRights(SUserRights& rights);

// malloc copies with room for the terminator; null for an empty text.
wchar_t* pDupForRpc(const std::wstring& text);
wchar_t* pDupForRpc(const wchar_t* text);

// Blocks for the wire, allocated with malloc; null for an empty input, so
// that the wire carries a null list, never one of count 0.
SIntList* MakeRpcIntArray(const std::vector<int>& values);
SIntList* MakeRpcIntArrayFromKeys(const std::set<int>& keys);
template <class V>
SIntList* MakeRpcIntArrayFromKeys(const std::map<int, V>& map) {
  std::vector<int> keys;
  keys.reserve(map.size());
  for (const auto& entry : map) keys.push_back(entry.first);
  return MakeRpcIntArray(keys);
}
// An id list made for one call and freed after it:
// oRpcX(session, CRpcIntArray(ids).pList(), ...).
class CRpcIntArray {
 public:
  explicit CRpcIntArray(const std::vector<int>& values) : mpList(MakeRpcIntArray(values)) {}
  explicit CRpcIntArray(const std::set<int>& keys) : mpList(MakeRpcIntArrayFromKeys(keys)) {}
  ~CRpcIntArray() { FreeRpcIntArray(mpList); }
  CRpcIntArray(const CRpcIntArray&) = delete;
  CRpcIntArray& operator=(const CRpcIntArray&) = delete;
  const SIntList* pList() const { return mpList; }

 private:
  SIntList* mpList;
};

// For a reference parameter, which may not be null: the list, or a list of none.
template <class T>
const TRpcList<T>* pListOrNone(const TRpcList<T>* list) {
  static const TRpcList<T> kNone{};
  return list != nullptr ? list : &kNone;
}
// Each element through pDupForRpc: an empty element is a null text.
SStringList* MakeRpcStringArray(const std::vector<std::wstring>& texts);
SIntPairList* MakeRpcPairArray(const std::map<int, int>& pairs);
struct SClientIdName {
  int iId = 0;
  std::wstring sName;
};
SIdNameList* MakeRpcIdNameArray(const std::vector<SClientIdName>& items);

// A text the server returned: copied into target when the call succeeded,
// freed and set to null in any case; the call's result passes through.
bool oTakeRpcText(bool ok, wchar_t*& text, std::wstring& target);
bool oTakeRpcText(bool ok, char*& text, std::string& target);

// The server's error text as an error line (code 22) or, with the 2, as a
// warning line (code 21); a null text shows nothing. The text is freed;
// the result is always false.
bool oReportServerError(wchar_t* error);
bool oReportServerError2(wchar_t* error);
// The text of a refused log-on as an error line, also while the refusals of
// an ended log-on are not shown; freed; false.
bool oReportLogOnRefused(wchar_t* error);
// Message id with %1 = text in the session language, as an error line.
void ReportMessageError(DWORD messageId, const std::wstring& text);
