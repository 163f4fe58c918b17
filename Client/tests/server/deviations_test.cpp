// The calls whose shape deviates, against a server on the skeleton that
// answers each case with the result, text or fault the case chooses.
#include "quillon/server/export_calls.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/list_calls.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/server_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/server/toc_calls.h"
#include "quillon/server/request_statistics.h"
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
  bool oHandle(rows::ZERAN_Note, const SSessionContext*, const SFileLangKey*, const SRpcNote*, bool, SRpcNote*,
               wchar_t** error) override {
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_ProjectList, const SSessionContext*, const SProject*, SProjectList**,
               wchar_t** error) override {
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_TocImportEnd, SContextHandle*, const wchar_t*, bool, std::int32_t* number1,
               std::int32_t*, wchar_t** error) override {
    *number1 = 5;
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_DocumentAction, const SSessionContext*, const SDocActionRequest*, SIntPairList** pairs,
               SDocActionResult*, wchar_t** error) override {
    miArrived = *pairs == nullptr ? -1 : (*pairs)->miCount;
    RpcFreeValue(*pairs);
    *pairs = static_cast<SIntPairList*>(std::calloc(1, RpcListBytes<SIntPair>(1)));
    (*pairs)->miCount = 1;
    (*pairs)->pItems()[0] = SIntPair{7, 70};
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_GetExportRefs, const SSessionContext*, bool, std::int32_t, const SIntList* ids,
               SFileRefList**, SFileRefList**, SIdIntListList**, wchar_t** error) override {
    miArrived = ids->miCount;
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_CollectTocFiles, const SSessionContext*, const STocCollectRequest*,
               const SStringList* items1, const SStringList* items2, wchar_t** path, SStringList**, SStringList**,
               SFileRefList**, SFileRefList**, SIdIntListList**, wchar_t** error) override {
    mbArrivedNull = items2 == nullptr;
    miArrived = items1 == nullptr ? -1 : items1->miCount;
    mbArrivedNullText = items1 != nullptr && items1->miCount == 2 && items1->pItems()[1] == nullptr;
    *path = rpcmain::pCopyText(L"Temp\\toc.xml");
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_GetDtdStamp, const wchar_t*, char** stamp) override {
    *stamp = rpcmain::pCopyText8("42");
    return oAnswer(nullptr);
  }
  bool oHandle(rows::ZERAN_GetProjectDtdFolder, const SSessionContext*, wchar_t** folder, wchar_t** error) override {
    *folder = rpcmain::pCopyText(L"S1000D");
    return oAnswer(error);
  }
  bool oHandle(rows::ZERAN_PreparePreview, const wchar_t*) override { return oAnswer(nullptr); }
  bool oHandle(rows::ZERAN_GetServerDiagnostics, SStringList**) override { return oAnswer(nullptr); }

  // What the last call brought: a count (-1: a null list), null lists and texts.
  std::int32_t miArrived = 0;
  bool mbArrivedNull = false;
  bool mbArrivedNullText = false;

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
      {"note", {true, L"Note kept short."}, true, L"Note kept short."},
      {"projects", {true, L"Some are hidden."}, true, L"Some are hidden.", true},
      {"tocimport", {true, L"Imported with gaps."}, true, L"Imported with gaps."},
      {"tocimport", {false, L"Not imported."}, false, L"Not imported."},
      {"action", {true, L"One file skipped."}, false, L"One file skipped."},
      {"action", {true, L""}, true, L""},
      {"exportrefs", {false, L""}, false, L""},
      {"exportrefs", {false, L"No files."}, false, L"No files."},
      {"exportrefs", {true, L"", 1726}, false, kAny},
      {"stamp", {false, L""}, true, L""},
      {"stamp", {true, L"", 1726}, false, kAny},
      {"preview", {false, L""}, false, L""},
      {"preview", {true, L"", 1726}, false, kAny},
      {"diagnostics", {false, L""}, false, L""},
      {"dtdfolder", {false, L"No project open."}, false, L"No project open."},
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
      if (result) {
        EXPECT_EQ(kind, 3);
      }
    } else if (call == "heartbeat") {
      result = oRpcHeartBeat();
    } else if (call == "note") {
      SRpcNote note{};
      result = oRpcNote(mSession, SFileLangKey{}, nullptr, false, note);
      RpcFreeValue(note);
    } else if (call == "projects") {
      SProjectList* projects = nullptr;
      result = oRpcProjectList(mSession, nullptr, projects, &warning);
      FreeRpcProjectList(projects);
    } else if (call == "tocimport") {
      SContextHandle handle{};
      int number1 = 0, number2 = 0;
      result = oRpcTocImportEnd(handle, L"TOC", false, number1, number2);
      EXPECT_EQ(number1, c.script.uFault == RPC_S_OK ? 5 : 0);
    } else if (call == "action") {
      std::map<int, int> pairs;
      SDocActionResult actionResult{};
      result = oRpcDocumentAction(mSession, SDocActionRequest{}, pairs, actionResult);
      RpcFreeValue(actionResult);
    } else if (call == "exportrefs") {
      SFileRefList *documents = nullptr, *graphics = nullptr;
      SIdIntListList* idLists = nullptr;
      result = oRpcGetExportRefs(mSession, true, 0, std::vector<int>{1}, documents, graphics, idLists);
      FreeRpcFileRefs(documents);
      FreeRpcFileRefs(graphics);
      RpcFreeValue(idLists);
    } else if (call == "stamp") {
      std::string stamp;
      result = oRpcGetDtdStamp(L"S1000D", stamp);
    } else if (call == "preview") {
      result = oRpcPreparePreview(L"Previews\\1.png");
    } else if (call == "diagnostics") {
      SStringList* lines = nullptr;
      result = oRpcGetServerDiagnostics(lines);
      FreeRpcStringList(lines);
    } else if (call == "dtdfolder") {
      std::wstring folder = L"kept";
      result = oRpcGetProjectDtdFolder(mSession, folder);
      EXPECT_EQ(folder, L"kept") << "a failed call leaves the caller's text";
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

TEST_F(DeviationsTest, ListsAndTextsArriveAsTheConvertersMadeThemAndTheAnswersReachTheCaller) {
  CShownBoxes shown;
  SDocActionResult actionResult{};
  for (const auto& [pairs, arrived] : std::vector<std::pair<std::map<int, int>, int>>{{{}, -1}, {{{1, 10}, {2, 20}}, 2}}) {
    std::map<int, int> map = pairs;
    ASSERT_TRUE(oRpcDocumentAction(mSession, SDocActionRequest{}, map, actionResult));
    RpcFreeValue(actionResult);
    EXPECT_EQ(mHandler.miArrived, arrived);
    EXPECT_EQ(map, (std::map<int, int>{{7, 70}})) << "cleared and refilled from the answer";
  }

  std::wstring path;
  SStringList *texts1 = nullptr, *texts2 = nullptr;
  SFileRefList *documents = nullptr, *graphics = nullptr;
  SIdIntListList* idLists = nullptr;
  ASSERT_TRUE(oRpcCollectTocFiles(mSession, STocCollectRequest{}, std::vector<std::wstring>{L"a", L""},
                                  std::vector<std::wstring>{}, path, texts1, texts2, documents, graphics, idLists));
  EXPECT_EQ(mHandler.miArrived, 2);
  EXPECT_TRUE(mHandler.mbArrivedNullText) << "an empty text goes as null";
  EXPECT_TRUE(mHandler.mbArrivedNull) << "an empty optional list goes as null";
  EXPECT_EQ(path, L"Temp\\toc.xml");

  // A reference list may not be null: no ids go as a list of none.
  ASSERT_TRUE(oRpcGetExportRefs(mSession, true, 0, std::vector<int>{}, documents, graphics, idLists));
  EXPECT_EQ(mHandler.miArrived, 0);

  std::string stamp;
  ASSERT_TRUE(oRpcGetDtdStamp(L"S1000D", stamp));
  EXPECT_EQ(stamp, "42");
  std::wstring folder;
  ASSERT_TRUE(oRpcGetProjectDtdFolder(mSession, folder));
  EXPECT_EQ(folder, L"S1000D");
  EXPECT_TRUE(shown.rvShown().empty());

  // A refusal brings the answers given during the call back as well.
  mHandler.mScript = SScript{false, L"Refused.", RPC_S_OK};
  std::map<int, int> refused{{1, 10}};
  EXPECT_FALSE(oRpcDocumentAction(mSession, SDocActionRequest{}, refused, actionResult));
  RpcFreeValue(actionResult);
  EXPECT_EQ(refused, (std::map<int, int>{{7, 70}}));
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
