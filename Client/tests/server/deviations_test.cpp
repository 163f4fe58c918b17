// The calls whose shape deviates, against a server on the skeleton that
// answers each case with the result, text or fault the case chooses.
#include "quillon/server/list_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/shell/request_statistics.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "rpcmain/server.h"
#include "server_test_support.h"

namespace server_test {
namespace {

namespace rows = rpcmain::rows;

// The answer of the next call: its result, its text (none when empty) or a fault.
struct SScript {
  bool oResult = true;
  std::wstring sText;
  RPC_STATUS uFault = RPC_S_OK;
};

class CScriptedHandler : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;
  SScript mScript;

  bool oHandle(rows::ZERAN_DtdList, const SSessionContext*, const SDtd*, SDtdList**, wchar_t** error) override {
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_CopyToc, const SSessionContext*, const STocCopyRequest*, wchar_t** error) override {
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_GetDocList, const SSessionContext*, const SDocListQuery*, SDocListResult*,
               wchar_t** error) override {
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_GetUserRights, const SSessionContext*, SUserRights* rights, wchar_t** error) override {
    *rights = SUserRights{true, true, 1, 1, 1, 1};
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_GetDatabaseKind, const SSessionContext*, std::int32_t* kind) override {
    *kind = 1;
    return oAnswer(nullptr);
  }
  bool oHandle(rows::ZERAN_HeartBeat) override { return oAnswer(nullptr); }

 private:
  bool oAnswer(wchar_t** error) {
    if (mScript.uFault != RPC_S_OK) throw CRpcException(mScript.uFault);
    if (error != nullptr && !mScript.sText.empty()) *error = rpcmain::pCopyText(mScript.sText);
    return mScript.oResult;
  }
};

class DeviationsTest : public ::testing::Test {
 protected:
  DeviationsTest() {
    mServer.AddInterface(RpcMainServerInterface(mHandler));
    EXPECT_EQ(mServer.Listen(), RPC_S_OK);
    EXPECT_EQ(devtest::BindLoopback(mServer.uPort()), RPC_S_OK);
  }
  ~DeviationsTest() override { RpcBindingFree(&ghBinding); }
  CScriptedHandler mHandler;
  CRpcServer mServer;
  SSessionContext mSession{1, 1, eLangEnglish, 0};
};

const std::wstring kAny = L"*";  // some banner

TEST_F(DeviationsTest, EachCallShowsWhatItsShapeSays) {
  struct SCase {
    const char* pcCall;
    SScript script;
    bool oResult;
    std::wstring sShown;  // empty: nothing; kAny: a banner of a fault
    bool oWarning = false;
  };
  const SCase cases[] = {
      {"dtds", {false, L"No DTDs."}, false, L"No DTDs."},
      {"dtds", {false, L""}, false, L""},
      {"dtds", {true, L"Partly read."}, true, L"Partly read.", true},
      {"dtds", {true, L""}, true, L""},
      {"dtds", {true, L"", 1726}, false, kAny},
      {"copy", {true, L"Copied with gaps."}, true, L"Copied with gaps.", true},
      {"copy", {false, L"Not copied."}, false, L"Not copied."},
      {"doclist", {true, L"Cut at 1000 rows."}, true, L"Cut at 1000 rows."},
      {"doclist", {false, L"Bad filter."}, false, L"Bad filter."},
      {"rights", {false, L""}, false, L""},
      {"kind", {false, L""}, true, L""},
      {"kind", {true, L"", 1726}, false, kAny},
      {"heartbeat", {true, L"", 1726}, false, L""},
  };
  for (const SCase& c : cases) {
    CShownBoxes shown;
    mHandler.mScript = c.script;
    const std::string call = c.pcCall;
    bool warning = false;
    bool result = false;
    if (call == "dtds") {
      SDtdList* dtds = nullptr;
      result = oRpcDtdList(mSession, nullptr, dtds, &warning);
      FreeRpcDtdList(dtds);
    } else if (call == "copy") {
      result = oRpcCopyToc(mSession, nullptr, &warning);
    } else if (call == "doclist") {
      SDocListQuery query{};
      SDocListResult list{};
      result = oRpcGetDocList(mSession, query, list);
      RpcFreeValue(list);
    } else if (call == "rights") {
      SUserRights rights{};
      result = oRpcGetUserRights(mSession, rights);
      EXPECT_EQ(rights.miToc, 6) << "a failed read resets the rights";
    } else if (call == "kind") {
      int kind = 0;
      result = oRpcGetDatabaseKind(mSession, kind);
      if (result) EXPECT_EQ(kind, 3);
    } else if (call == "heartbeat") {
      result = oRpcHeartBeat();
    }
    EXPECT_EQ(result, c.oResult) << c.pcCall << " " << c.script.oResult;
    EXPECT_EQ(warning, c.oWarning) << c.pcCall;
    if (c.sShown.empty()) {
      EXPECT_TRUE(shown.rvShown().empty()) << c.pcCall;
    } else {
      ASSERT_EQ(shown.rvShown().size(), 1u) << c.pcCall;
      if (c.sShown == kAny)
        EXPECT_NE(shown.rvShown()[0].sText.find(L"[Error Code 1726]"), std::wstring::npos) << c.pcCall;
      else
        EXPECT_EQ(shown.rvShown()[0].sText, c.sShown) << c.pcCall;
    }
  }
}

TEST_F(DeviationsTest, TheDocumentListCountsEveryRequestAFaultToo) {
  CShownBoxes shown;
  SDocListQuery query{};
  const std::uint32_t before = uGetTimingCount();
  for (const RPC_STATUS fault : {RPC_S_OK, static_cast<RPC_STATUS>(1726)}) {
    mHandler.mScript = SScript{true, L"", fault};
    SDocListResult list{};
    EXPECT_EQ(oRpcGetDocList(mSession, query, list), fault == RPC_S_OK);
    RpcFreeValue(list);
  }
  EXPECT_EQ(uGetTimingCount(), before + 2);
}

}  // namespace
}  // namespace server_test
