// Links resolved through the development server and shown in a recording
// frame; the link thread's calls beside the user-interface thread's.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include "../../admin/qt_application.h"
#include "../../server/server_test_support.h"
#include "fundel/cipher.h"
#include "link_test_support.h"
#include "quillon/base/globals.h"
#include "quillon/base/ui_thread.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/tools/link_replies.h"
#include "quillon/tools/link_resolution.h"
#include "quillon/tools/link_server.h"
#include "recording_link_frame.h"
#include "rpcmain/free_value.h"

using link_test::ParseReply;
using link_test::sErrorDocument;

namespace {

// Resolves links against the sample development server and checks both the reply and the calls
// that reach a recording frame. A request goes through sHandleRequest to the server's calls; the
// target found is reported to CShowingFrame, whose Show leads to the entries in the frame's
// mvCalls. Most tests call the handler directly, while the curl and stop tests run the server on a
// port of its own. Session, login handle, report handler and preview row are global, so the
// fixture sets them anew for each test.
constexpr const char* kShownModule = "DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML";

// Shows code 30's target, as the main frame does.
class CShowingFrame : public IWorkerReportHandler {
 public:
  // There is one handler for the whole process. It is cleared again in the destructor so that no
  // later report reaches a destroyed object.
  CShowingFrame() { SetWorkerReportHandler(this); }
  ~CShowingFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    // The code decides the payload's type, so the cast holds only after this comparison; other
    // reports are ignored.
    if (report.muCode == kReportLinkRequest) static_cast<const SZeranLinkTarget*>(report.mpPayload)->Show();
  }
};

class LinkResolution : public devtest::CDevServerTest {
 protected:
  LinkResolution() : mServer(mRoot.sRoot(), link_test::kPort) {
    // A further project without the author's groups (after the sample's two),
    // and a deactivated module.
    Execute("INSERT INTO projects (id, name) VALUES (3, 'Other');"
            "INSERT INTO folders (id, project_id, name) VALUES (10, 3, 'Modules');"
            "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue)"
            " VALUES (3001, 3001, 3, 0, 10, 'DMC-ZS-B-00-00-00-00A-040A-A_001-00_EN-US.XML', 1033, 1);"
            "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue, deactivated)"
            " VALUES (1004, 1004, 1, 0, 1, 'DMC-ZS-A-00-30-00-00A-040A-A_001-00_EN-US.XML', 1033, 1, 1.5);");
    // The handle is global; it is emptied so that the logon below does not start from an earlier
    // test's.
    ghLoginContext = SContextHandle{};
    LogOn(L"author");
    ResetHtmlPrvwID();
  }
  ~LinkResolution() override { ResetHtmlPrvwID(); }

  // Returns void because gtest's ASSERT macros need that; a failed ASSERT leaves this function
  // only, not its caller. The same holds for LogOn.
  void Execute(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    // Waits up to 5 seconds for a lock held by another connection to the database instead of
    // failing at once.
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  void LogOn(const wchar_t* user) {
    // Starts from a fresh context, so a second logon in a test, such as the admin's, keeps nothing
    // of the first. The language is set to English because the expected texts are. The login call
    // then takes gSession as input and fills it as output.
    gSession = SSessionContext{0, devtest::kSample, eLangEnglish, 0};
    ASSERT_TRUE(oRpcLogin(gSession, user, devtest::sEncoded(devtest::kSamplePassword).c_str(), gSession));
  }
  std::string sLink(const std::string& plain) const {
    return mServer.sHandleRequest("GET /ZERAN-Link/" + sEncodeText(plain) + " HTTP/1.1\r\n\r\n");
  }
  // A further parameter follows RefDM and must not become part of its value: the error texts below
  // quote RefDM without it.
  std::string sModuleLink(const std::string& dmc, const std::string& refDm) const {
    return mServer.sHandleRequest("GET /ZeranLinkMod?DMC=" + dmc + "&RefDM=" + refDm + "&t=17 HTTP/1.1\r\n\r\n");
  }
  // Links by id put the project and file elements into names; module links pass an empty string,
  // since their reply holds only the ok element.
  static std::string sSuccess(const std::string& names) {
    return std::string(gpcLinkXmlProlog) + "<ZeranLink>\r\n" + sScriptElement() +
           "<ok>ZERAN-Link processed</ok>\r\n" + names + "</ZeranLink>";
  }

  server_test::CShownBoxes mShown;
  link_test::CWebRoot mRoot;
  CThreadZeranLink mServer;
  CShowingFrame mShowing;
};

TEST_F(LinkResolution, LinkIdsByStatusValueAndRights) {
  const struct {
    const char* pcLink;
    int iStatus;
    std::string sBody;
  } cases[] = {
      {"1|en|9999", 404, sErrorDocument("The selected file does not exist (any more).")},
      {"1|de|1002", 404, sErrorDocument("The selected file does not exist (any more).")},
      {"1|en|1004", 403, sErrorDocument("The selected file is deactivated.")},
      {"1|en|3001", 403, sErrorDocument("For this action a project change is required. But you have no rights to "
                                        "open the other project.")},
      {"1|en|1002", 200, sSuccess("<project>Sample</project>\r\n<file>" + std::string(kShownModule) + "</file>\r\n")},
      {"0|xx|2002", 200,
       sSuccess("<project>Sample</project>\r\n<file>ICN-ZS-A-000000-A-00002-00001-A-002-01.CGM</file>\r\n")},
  };
  // Module 1002 asked for in German gets the same 404 as the unknown id 9999. A deactivated file
  // and a project without rights get 403, as the file does exist.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcLink);
    // A new frame for each case, so mvCalls starts empty and shows this link's calls alone.
    link_test::CRecordingLinkFrame frame;
    frame.miShownFolder = 1;
    const auto reply = ParseReply(sLink(c.pcLink));
    EXPECT_EQ(reply.iStatus, c.iStatus);
    EXPECT_EQ(reply.sBody, c.sBody);
    // A refused link must leave the frame untouched, and a resolved one must reach it.
    EXPECT_EQ(frame.mvCalls.empty(), c.iStatus != 200);
  }
  link_test::CRecordingLinkFrame frame;
  frame.miShownFolder = 1;
  // The loop only tells whether there were calls; this repeat pins down which ones and their
  // order.
  sLink("1|en|1002");
  EXPECT_EQ(frame.mvCalls, (std::vector<std::string>{"foreground 5000", "deselect",
                                                     "mark document 1002 " + std::string(kShownModule) + " 2 by id",
                                                     "focus"}));
  EXPECT_TRUE(mShown.rvShown().empty());
}

TEST_F(LinkResolution, AnotherProjectAsksAndCancelLeavesTheListsWithSuccess) {
  // The admin may open project 3, which the author may not, so the link gets as far as the
  // question.
  LogOn(L"admin");
  link_test::CRecordingLinkFrame frame;
  // Answers the question with no. The link itself was resolved, so the reply is still 200 and
  // names the project, but no call follows the question.
  frame.mbConfirm = false;
  const auto reply = ParseReply(sLink("1|en|3001"));
  EXPECT_EQ(reply.iStatus, 200);
  EXPECT_NE(reply.sBody.find("<project>Other</project>"), std::string::npos);
  EXPECT_EQ(frame.mvCalls, (std::vector<std::string>{"foreground 5000", "ask 50401"}));
}

TEST_F(LinkResolution, AFailedCallIsAServerError) {
  gSession.miUserId = 77;  // no session of this user
  const auto reply = ParseReply(sLink("1|en|1002"));
  EXPECT_EQ(reply.iStatus, 500);
  EXPECT_EQ(reply.sBody, sErrorDocument("RPC server error @ ProcessZeranLink"));
}

TEST_F(LinkResolution, ModuleLinksOfThePreviewView) {
  const std::string dmc = "ZS-A-00-10-00-00A-040A-A";
  link_test::CRecordingLinkFrame frame;
  frame.miShownFolder = 1;
  // The fixture has reset the preview row, so even a pair of existing modules is refused with 400
  // before any lookup.
  EXPECT_EQ(ParseReply(sModuleLink(dmc, "ZS-A-00-20-00-00A-520A-A")).iStatus, 400);
  // Row 2 is the module that dmc names. The last case names another DMC and is therefore obsolete,
  // while the first shows that upper and lower case do not matter.
  SetHtmlPrvwID(2);  // the row of the module shown
  const struct {
    std::string sDmc, sRefDm;
    int iStatus;
    std::string sBody;
  } cases[] = {
      {"zs-a-00-10-00-00a-040a-a", "zs-a-00-20-00-00a-520a-a", 200, sSuccess("")},
      {dmc, "ZS-A-99-00-00-00A-040A-A", 404, sErrorDocument(sLinkXmlText("There is no document for REFDM 'ZS-A-99-00-00-00A-040A-A'."))},
      {dmc, "ZS-A-00-30-00-00A-040A-A", 404, sErrorDocument(sLinkXmlText("The document for REFDM 'ZS-A-00-30-00-00A-040A-A' is disabled."))},
      {"ZS-A-00-00-00-00A-040A-A", "ZS-A-00-20-00-00A-520A-A", 404,
       sErrorDocument(sLinkXmlText("The current data module view for DMC 'ZS-A-00-00-00-00A-040A-A' is "
                                   "obsolete.\nA new data module view has been opened meanwhile."))},
  };
  // The deactivated module 00-30 gives 404 here, whereas its link by id gives 403.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sRefDm);
    const auto reply = ParseReply(sModuleLink(c.sDmc, c.sRefDm));
    EXPECT_EQ(reply.iStatus, c.iStatus);
    EXPECT_EQ(reply.sBody, c.sBody);
  }
  // One frame serves all the requests so far, so the single sequence proves that only the first
  // case, module 1003, reached it.
  EXPECT_EQ(frame.mvCalls, (std::vector<std::string>{
                               "foreground 5000", "deselect",
                               "mark document 1003 DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML 0 by id", "focus"}));
  ResetHtmlPrvwID();
  const auto obsolete = ParseReply(sModuleLink(dmc, "ZS-A-00-20-00-00A-520A-A"));
  // With no row remembered the status is 400; a row that belongs to another module gives 404, as
  // in the last case above.
  EXPECT_EQ(obsolete.iStatus, 400);
  EXPECT_EQ(obsolete.sBody, sErrorDocument("The current data module view is obsolete\n(e.g. due to a change of project)."));
}

TEST_F(LinkResolution, LinkThreadAndUserInterfaceThreadCallAtOnce) {
  link_test::CRecordingLinkFrame frame;
  // Results are counted rather than checked inside the thread, and read after the join. Only
  // resolved is written by the link thread.
  std::atomic<int> resolved{0}, answered{0};
  std::thread linkThread([&] {
    for (int i = 0; i < 40; ++i)
      if (ParseReply(sLink("0|xx|2001")).iStatus == 200) ++resolved;
  });
  for (int i = 0; i < 40; ++i) {
    SUserRights rights{};
    SLinkTarget target{};
    // The two threads ask for different files, 2001 and 1003. Comparing the id therefore also
    // catches an answer that went to the wrong thread.
    if (oRpcGetUserRights(gSession, rights) && oRpcResolveLink(gSession, SFileLangKey{true, 1003, 2}, target) &&
        target.miFileId == 1003)
      ++answered;
    // Each turn has a target of its own and frees it here, whether or not the calls succeeded.
    RpcFreeValue(target);
  }
  linkThread.join();
  EXPECT_EQ(resolved, 40);
  EXPECT_EQ(answered, 40);
}

TEST_F(LinkResolution, CurlFollowsTheRedirectToTheResolvedLink) {
  link_test::CRecordingLinkFrame frame;
  const std::uint16_t port = link_test::uFreePort();
  // Counted before the start, so that the wait after the stop can tell when the server's threads
  // are gone.
  const std::size_t threads = link_test::uThreadCount();
  StartZeranLink(std::make_unique<CThreadZeranLink>(mRoot.sRoot(), port));
  // The reply does not matter; the exchange only makes sure that curl finds the port open.
  link_test::sExchange(port, "GET / HTTP/1.1\r\n\r\n");  // listening now
  std::string output;
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/ZeranLink?TypeDoc=1&Lang=en&DocList=1002";
  // With -L curl follows the 301 to the link by id. The redirect has an empty body, so the output
  // is the final document alone. If curl cannot be run, the output stays empty and the comparison
  // fails.
  if (FILE* pipe = popen(("curl -s -L '" + url + "'").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  StopZeranLink();
  EXPECT_TRUE(link_test::oWaitForThreads(threads));
  EXPECT_EQ(output, sSuccess("<project>Sample</project>\r\n<file>" + std::string(kShownModule) + "</file>\r\n"));
}

// Holds the link thread in its request when the frame is brought to the
// front, until the test lets it go on.
class CHoldingLinkFrame : public link_test::CRecordingLinkFrame {
 public:
  // Records the call first, then tells the test that the request has arrived, and only then
  // blocks.
  void BringToForeground(int timeoutMs) override {
    CRecordingLinkFrame::BringToForeground(timeoutMs);
    mEntered.set_value();
    mGo.get_future().wait();
  }
  // A promise can be fulfilled only once, so this frame serves a single request.
  std::promise<void> mEntered, mGo;
};

TEST_F(LinkResolution, AStopWaitsForTheRequestThatWaitsForTheUserInterfaceThread) {
  // With an application object, the link thread's calls for the user interface are queued for this
  // thread and run only when it delivers them.
  admin_test::EnsureApplication();
  CHoldingLinkFrame frame;
  frame.miShownFolder = 1;
  const std::uint16_t port = link_test::uFreePort();
  const std::size_t threads = link_test::uThreadCount();
  StartZeranLink(std::make_unique<CThreadZeranLink>(mRoot.sRoot(), port));
  // The exchange blocks until the reply comes, so it needs a thread of its own; this one has to
  // stay free to deliver the queued calls.
  std::thread client([port] { link_test::sExchange(port, "GET /ZERAN-Link/" + sEncodeText("1|en|1002") + " HTTP/1.1\r\n\r\n"); });
  // The request reads the session on this thread before it reaches the frame.
  const std::future<void> entered = frame.mEntered.get_future();
  while (entered.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) DeliverQueuedCalls();
  // From here the request's report of its target waits for this thread,
  // which only the stop lets run.
  frame.mGo.set_value();
  // The stop has to deliver queued calls while it waits for the link thread. Otherwise the request
  // would wait for this thread and this thread for the request, for ever.
  StopZeranLink();
  client.join();
  // The full sequence up to "focus" shows that the stop let the request finish instead of cutting
  // it off.
  EXPECT_EQ(frame.mvCalls, (std::vector<std::string>{"foreground 5000", "deselect",
                                                     "mark document 1002 " + std::string(kShownModule) + " 2 by id",
                                                     "focus"}));
  EXPECT_TRUE(link_test::oWaitForThreads(threads));
  EXPECT_TRUE(mShown.rvShown().empty());
}

}  // namespace
