// The five callbacks through the server's stubs and the client's callback
// table during a call, with their results; an unset callback is a fault the
// server's stub raises.
#include "rpcmain_fixture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace rpcsample;

// Drives the callbacks from the server's stubs to client functions within one loopback call.
// CCallingHandler calls the stubs on the server side and packs the answers into its error text,
// while the Cb functions in the client's table append a line per call to gvSeen. The tests compare
// both. The table is global, so a test that depends on it sets it first.
std::mutex gMutex;
std::vector<std::wstring> gvSeen;

void Record(const std::wstring& line) {
  std::lock_guard lock(gMutex);
  gvSeen.push_back(line);
}

std::int32_t CbMessageBox(const wchar_t* text, std::int32_t style, std::int32_t value) {
  Record(L"box " + rpcmain::sTextOf(text) + L" " + std::to_wstring(style) + L" " + std::to_wstring(value));
  return 6;
}
// The limit of 500 lies between the two values the handler asks about: 100 is answered false and
// 900 true.
void CbAskProgress(std::int32_t value, bool* answer) {
  Record(L"ask " + std::to_wstring(value));
  *answer = value > 500;
}
void CbLogLine(const wchar_t* text) { Record(L"line " + rpcmain::sTextOf(text)); }
void CbProgressText(const wchar_t* text) { Record(L"progress " + rpcmain::sTextOf(text)); }
void CbLogLevel(const wchar_t* text, std::int32_t level) {
  Record(L"level " + rpcmain::sTextOf(text) + L" " + std::to_wstring(level));
}

// Opnum 137 calls every callback and reports their answers in its error
// text; a failed callback ends it with the status.
class CCallingHandler : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;
  bool oHandle(rpcmain::rows::ZERAN_RunInternalChecks, const SSessionContext*, std::int32_t, std::int32_t,
               std::int32_t, const SIntList*, wchar_t** error) override {
    try {
      const std::int32_t answer = ZERAN_CbMessageBox(L"Weiter?", 0x30 | 4, 9);
      // Both flags start as the opposite of the expected answer, so a callback whose answer got
      // lost would show in the text.
      bool low = true, high = false;
      ZERAN_CbAskProgress(100, &low);
      ZERAN_CbAskProgress(900, &high);
      ZERAN_CbLogLine(nullptr);
      // The literal is split because f and e are hex digits and would otherwise be read as part of
      // the \x escape.
      ZERAN_CbProgressText(L"Pr\x00FC" L"fe");
      ZERAN_CbLogLevel(L"Warnung", 1);
      *error = rpcmain::pCopyText(std::to_wstring(answer) + (low ? L" low" : L"") + (high ? L" high" : L""));
      return true;
    } catch (const CRpcException& e) {
      *error = rpcmain::pCopyText(L"status " + std::to_wstring(e.iStatus()));
      // Caught here, the status reaches the client as an ordinary out-text instead of a fault of
      // the outer call.
      return false;
    }
  }
};

void SetAllCallbacks() {
  RpcMainSetCallback(ZERAN_CbMessageBox, &CbMessageBox);
  RpcMainSetCallback(ZERAN_CbAskProgress, &CbAskProgress);
  RpcMainSetCallback(ZERAN_CbLogLine, &CbLogLine);
  RpcMainSetCallback(ZERAN_CbProgressText, &CbProgressText);
  RpcMainSetCallback(ZERAN_CbLogLevel, &CbLogLevel);
}

std::wstring sCallChecks(bool* result) {
  SSessionContext session{1, 2, 2, 3};
  wchar_t* error = nullptr;
  SIntList ids{1, {42}};
  *result = ZERAN_RunInternalChecks(&session, 1, 2, 3, &ids, &error);
  const std::wstring text = rpcmain::sTextOf(error);
  // The text block belongs to the caller; sTextOf has copied it by now.
  std::free(error);
  return text;
}

TEST(RpcMainCallbacks, EveryCallbackRoundTripsDuringACall) {
  SetAllCallbacks();
  gvSeen.clear();
  CCallingHandler handler;
  CLoopbackServer server(handler);
  bool result = false;
  // 6 comes from CbMessageBox; " low" is absent because 100 > 500 is false.
  EXPECT_EQ(sCallChecks(&result), L"6 high");
  EXPECT_TRUE(result);
  const std::vector<std::wstring> expected = {L"box Weiter? 52 9", L"ask 100", L"ask 900", L"line ",
                                              L"progress Pr\x00FC" L"fe", L"level Warnung 1"};
  EXPECT_EQ(gvSeen, expected);
}

TEST(RpcMainCallbacks, AnUnsetCallbackIsAFault) {
  SetAllCallbacks();
  RpcMainSetCallback(ZERAN_CbMessageBox, nullptr);
  CCallingHandler handler;
  CLoopbackServer server(handler);
  bool result = true;
  EXPECT_EQ(sCallChecks(&result), L"status " + std::to_wstring(RPC_S_PROCNUM_OUT_OF_RANGE));
  EXPECT_FALSE(result);
  // Fills the slot again, since the table outlives this test.
  RpcMainSetCallback(ZERAN_CbMessageBox, &CbMessageBox);
}

TEST(RpcMainCallbacks, TheServersStubOutsideACallFails) {
  try {
    // No call runs on this thread, so the stub throws whatever the table holds.
    ZERAN_CbLogLine(L"x");
    ADD_FAILURE() << "no exception";
  } catch (const CRpcException& e) {
    EXPECT_EQ(e.iStatus(), RPC_S_CALL_FAILED);
  }
}

}  // namespace
