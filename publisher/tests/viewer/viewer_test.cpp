/*
 * Checks the requests a publishing run sends to the viewer's web server and what the run makes of
 * the answers. A test sets mScript, calls a function of pressel through uRun or directly, and then
 * compares the paths the loopback server received, the messages recorded, the waits asked for and
 * the abort id. The run object's settings lead to that server, so SetUp has to enter its port
 * before the first call. The sleep function, the pending event and the internal log outlive a
 * single test and have to be put back.
 */
#include "viewer/viewer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "fundel/cipher.h"
#include "fundel/exception.h"
#include "library/message_ids.h"
#include "pressel/run.h"
#include "run/run_log.h"
#include "pressel/settings.h"
#include "pressel_test_helpers.h"
#include "system/loopback_server.h"
#include "temp_registry.h"

namespace {
// Besides the connection text it carries a property; the address test checks at its end that this
// switched SQL debugging on.
const std::string kConnReply =
    "<ivSetup><result type='pass' action='GetDbConnStr'>jdbc:db2://dbhost:50000/pubdb;user=x</result>"
    "<properties><entry key='SQLDEBUGGING' val='Yes'/></properties></ivSetup>";

// Takes what stands between the first and the second blank of the request line: "GET
// /lumo/ivSetup?Action=Ping HTTP/1.1" gives "/lumo/ivSetup?Action=Ping".
std::string sPathOf(const std::string& request) {
  const std::size_t start = request.find(' ') + 1;
  return request.substr(start, request.find(' ', start) - start);
}

// A viewer on the loopback interface answering each request through a script,
// a run object pointing at it, and every wait recorded instead of slept.
class Viewer : public TempRegistry {
 protected:
  using Script = std::function<std::string(const std::string& path)>;
  void SetUp() override {
    TempRegistry::SetUp();
    // A proxy set in the environment could take the requests away from the loopback server.
    for (const char* var : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"}) unsetenv(var);
    mJob.eType = CREA_NEW;
    mJob.eEnviron = PUBENV_ZERAN;
    mpRun = std::make_unique<CPubMain>(mJob, eLangEnglish, nullptr, nullptr);
    // The script is looked up at each request, so a test may replace mScript at any time after
    // SetUp. The body "<drop>" stands for an empty reply without even a status line, which the
    // caller sees as a failed transport.
    mpServer = std::make_unique<CLoopbackServer>([this](const std::string& request) {
      const std::string body = mScript(sPathOf(request));
      if (body == "<drop>") return SLoopbackReply {"", 0, 0};
      return SLoopbackReply {CLoopbackServer::sAnswer("200 OK", body), 0, 0};
    });
    const std::string url = mpServer->sUrl("");
    const std::string port = url.substr(url.rfind(':') + 1, url.find('/', 8) - url.rfind(':') - 1);
    CIniOutput& output = settings().rGetIniOutput();
    output.SetWebServer(L"127.0.0.1");
    output.SetWebPort(sToWString(port));
    pressel::SetViewerSleep([this](DWORD ms) { mvSleeps.push_back(ms); });
  }
  // The sleep function holds this object's address, so it must be withdrawn before the object
  // goes. Server and run follow, and the base class comes last, the reverse of SetUp.
  void TearDown() override {
    pressel::SetViewerSleep(nullptr);
    pressel::SetPendingEventLog(L"");
    mpServer.reset();
    mpRun.reset();
    TempRegistry::TearDown();
  }
  CPubSettings& settings() { return *mpRun->pCGetPubSetsNotConst(); }
  std::vector<std::string> vPaths() {
    std::vector<std::string> paths;
    for (const std::string& r : mpServer->vRequests()) paths.push_back(sPathOf(r));
    return paths;
  }
  // Runs the call; the abort id of a critical message, else 0.
  DWORD uRun(const std::function<void()>& call) {
    try {
      call();
    } catch (const CVXAbort& abort) {
      // An abort without an id is turned into 1, as 0 means that the call came back normally.
      return abort.uGetErrID() == 0 ? 1 : abort.uGetErrID();
    }
    return 0;
  }
  std::size_t uCount(eMessageType type, DWORD id) const {
    std::size_t n = 0;
    for (const SMsgEvent& e : mListener.mvEvents) n += e.eType == type && e.uId == id;
    return n;
  }

  CHubReset mReset;
  CRecordingListener mListener;
  SPublish mJob;
  std::unique_ptr<CPubMain> mpRun;
  std::unique_ptr<CLoopbackServer> mpServer;
  Script mScript = [](const std::string&) { return std::string("OK"); };
  std::vector<DWORD> mvSleeps;
};

TEST_F(Viewer, AddressesOfEveryRequest) {
  mScript = [](const std::string& path) {
    return path.find("GetDbConnStr") != std::string::npos ? kConnReply : std::string("OK");
  };
  // These values show up in the ivChangeModel request sent with true; the one sent with false
  // leaves the fields empty but keeps their separators.
  CIniTOC& toc = settings().rGetIniTOC();
  toc.SetMIDesc(L"Desc");
  toc.SetMIRestrict(L"R");
  toc.SetMIRespMail(L"a@b.c");
  toc.SetTocFile(L"C:\\tocs\\main.xml");
  pressel::PingViewer(mpRun.get());
  pressel::oChangeViewerModel(mpRun.get(), L"MODEL", true, nullptr);
  pressel::oChangeViewerModel(mpRun.get(), L"MODEL", false, nullptr);
  pressel::SyncViewerEnviron(mpRun.get(), L"app srv&1");
  // The event addresses are just built, not requested, which is why vPaths has no ivEventLog
  // entry. The number selects the action: 0 is PubStart, 1 PubEnd and 2 PubAbort. With a TOC file
  // set, InstPath is its name without the folder; without one it is code and language, TC_de.
  const std::wstring inTocFile = pressel::sMakeEventLogUrl(mpRun.get(), 2, 0);
  toc.SetTocFile(L"");
  toc.SetTocCode(L"TC");
  toc.SetTocLang(L"de");
  const std::wstring fromCode = pressel::sMakeEventLogUrl(mpRun.get(), 1, 0);
  const std::wstring start = pressel::sMakeEventLogUrl(mpRun.get(), 0, 45000.5);
  const std::string base = sToString(settings().rCGetIniOutput().rsGetWebAppURL());
  // The port differs from run to run, so the comparison stops after the colon. The address says
  // localhost although the server was entered as 127.0.0.1.
  EXPECT_EQ(base.substr(0, 17), "http://localhost:");
  const std::vector<std::string> expected = {
      "/lumo/ivSetup?Action=Ping",
      "/lumo/ivSetup?Action=GetDbConnStr&Fetch=AppProps",
      "/lumo/ivChangeModel?Params=" + sEncodeText(sEncodeUTF8(std::wstring(L"MODEL|Desc|R|a@b.c|GUID"))) + "&Format=xml",
      "/lumo/ivChangeModel?Params=" + sEncodeText("MODEL||||GUID") + "&Format=xml",
      "/lumo/ivSetup?Action=SyncEnviron&key=kol_bravo&AppServerName=app%20srv%261&NCage=&Environ=3&Add=1",
  };
  EXPECT_EQ(vPaths(), expected);
  EXPECT_EQ(sToString(inTocFile), base + "/ivEventLog?Action=PubAbort&InstPath=main.xml&TechRegCode=&LifeCycID=0");
  EXPECT_EQ(sToString(fromCode), base + "/ivEventLog?Action=PubEnd&InstPath=TC_de&TechRegCode=&LifeCycID=0&PubId=0&PubVersion=0");
  EXPECT_EQ(sToString(start), base + "/ivEventLog?Action=PubStart&InstPath=TC_de&TechRegCode=&LifeCycID=0&Date=45000.50000");
  EXPECT_TRUE(settings().oIsSQLDebug());
}

TEST_F(Viewer, TransportFailuresThenSuccess) {
  std::atomic<int> calls {0};
  // The first two requests fail and the third is answered, which makes three calls and two
  // warnings.
  mScript = [&](const std::string&) { return ++calls <= 2 ? std::string("<drop>") : std::string("OK"); };
  std::string reply;
  CPubMainBase::gmVXInternalLog.Init(msDir + "/VXIntern.log", true);
  EXPECT_EQ(uRun([&] { pressel::oCallServlet(mpRun.get(), settings().rCGetIniOutput().rsGetWebAppURL() + L"/ivSetup?Action=Ping", 36458, &reply, true); }), 0u);
  EXPECT_EQ(reply, "OK");
  std::ifstream in(msDir + "/VXIntern.log");
  std::string line, tear;
  while (std::getline(in, line)) if (line.find("TEAR: ") != std::string::npos) tear += line + "\n";
  // Three attempts leave one TEAR line in the log, not one for each attempt.
  EXPECT_EQ(std::count(tear.begin(), tear.end(), '\n'), 1) << tear;
  EXPECT_NE(tear.find("/lumo/ivSetup?Action=Ping | "), std::string::npos) << tear;
  EXPECT_EQ(uCount(MSG_WARN, pressel_msg::kConnectionWebServerCouldNot), 2u);
  EXPECT_EQ(calls.load(), 3);
  // The temporary folder goes: later tests must not write into it.
  CPubMainBase::gmVXInternalLog.CleanUp();
}

TEST_F(Viewer, RepliesThatEndTheRun) {
  // Just a failure marked except='yes', in lower case, is tried again: nine warnings, then the
  // abort with the caller's id. Other failures abort at once with that id. A reply that is no XML,
  // or has no result of a known type, ends with 36188.
  struct SCase {
    const char* body;
    DWORD abort;
    std::size_t warnings;  // with the caller's id
  };
  const SCase cases[] = {
      {"<r><result type='fail' except='yes'>busy</result></r>", 36458, 9},
      {"<r><result type='fail'>broken</result></r>", 36458, 0},
      {"<r><result type='fail' except='Yes'>busy</result></r>", 36458, 0},
      {"not xml at all", 36188, 0},
      {"<r><result type='odd'/></r>", 36188, 0},
      {"<r/>", 36188, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.body);
    mListener.mvEvents.clear();
    mvSleeps.clear();
    mScript = [&](const std::string&) { return std::string(c.body); };
    EXPECT_EQ(uRun([&] { pressel::oCallServlet(mpRun.get(), settings().rCGetIniOutput().rsGetWebAppURL() + L"/x", 36458, nullptr, true); }), c.abort);
    EXPECT_EQ(uCount(MSG_WARN, pressel_msg::kErrorConnectingWebServer), c.warnings);
    // Each warning goes with one wait of 120000 ms, so the busy case would sleep 18 minutes if the
    // waits were real. For 0 warnings the vector is empty.
    EXPECT_EQ(mvSleeps, std::vector<DWORD>(c.warnings, 120000u));
    EXPECT_EQ(uCount(MSG_CRITICAL, c.abort), 1u);
  }
}

TEST_F(Viewer, ConnectionComparisons) {
  struct SCase {
    const wchar_t *access, *db2, *sql;
    const char* viewer;
    DWORD abort;
  };
  const SCase cases[] = {
      {L"", L"HOSTNAME=DBHOST;PORT=50000;DATABASE=PUBDB", L"", "jdbc:db2://dbhost:50000/pubdb", 0},
      {L"", L"", L"Server=.\\SQLEXPRESS;Database=pub", "jdbc:sqlserver://sqlexpress;databaseName=pub", 0},
      {L"", L"", L"Server=.\\SQLEXPRESS;Database=pub", "jdbc:sqlserver://other;databaseName=pub", 36517},
      {L"pub.sqlite", L"", L"Server=nowhere;Database=none", "file:/data/PUB.sqlite", 0},
      {L"pub.sqlite", L"", L"", "file:/data/other.sqlite", 36517},
      {L"", L"Hostname=h1;Port=5;Database=d1", L"", "h1:2/d1", 36517},
      {L"", L"Hostname=h1;Port=1;Database=d1", L"", "h1:1/d2", 36517},
      {L"", L"Port=1", L"", "h1:1/d2", 36517},
      {L"", L"", L"Server=dbhost;Database=pub;PWD=s3cret|sa|s3cret", "dbhost/pub", 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.viewer);
    mListener.mvEvents.clear();
    CIniDatabase& db = settings().rGetIniDatabase();
    // All three are set for each case, so nothing is left over from the one before.
    db.SetMDBTmpl(c.access);
    db.SetDB2Conn(c.db2);
    db.SetSQLConn(c.sql);
    const std::string reply = std::string("<a><result type='pass' action='GetDbConnStr'>") + c.viewer + "</result></a>";
    mScript = [&](const std::string&) { return reply; };
    EXPECT_EQ(uRun([&] { pressel::CheckViewerDbConn(mpRun.get()); }), c.abort);
  }
  // The mismatch shows no password and no user or password fields.
  mListener.mvEvents.clear();
  // The mismatch message quotes both connections. The text after the first | holds user and
  // password and must be gone, PWD is masked, and the password in the viewer's own answer may not
  // appear either.
  settings().rGetIniDatabase().SetMDBTmpl(L"");
  settings().rGetIniDatabase().SetSQLConn(L"Server=a;Database=b;PWD=s3cret|sa|s3cret");
  mScript = [](const std::string&) {
    return std::string("<a><result type='pass' action='GetDbConnStr'>x;Password=vpass</result></a>");
  };
  EXPECT_EQ(uRun([&] { pressel::CheckViewerDbConn(mpRun.get()); }), 36517u);
  ASSERT_FALSE(mListener.mvEvents.empty());
  const std::wstring text = mListener.mvEvents.back().sText;
  EXPECT_NE(text.find(L"Server=a;Database=b;PWD=***"), std::wstring::npos) << sToString(text);
  EXPECT_EQ(text.find(L"s3cret"), std::wstring::npos);
  EXPECT_EQ(text.find(L"vpass"), std::wstring::npos);
  EXPECT_EQ(text.find(L"|sa"), std::wstring::npos);
}

TEST_F(Viewer, PollingProgress) {
  const auto poll = [&](DWORD count) {
    return uRun([&] {
      pressel::PollViewerProgress(mpRun.get(), settings().rCGetIniOutput().rsGetWebAppURL() + L"/p", count,
                                  pressel::SProgressMsgIds {36495, 36499, 36496, 36498, 36497});
    });
  };
  // Falling progress: no message until it exceeds the highest seen; then ok.
  const char* replies[] = {"<r><progress>10</progress><result type='pass'>wait</result></r>",
                           "<r><progress>40</progress><result type='pass'>wait</result></r>",
                           "<r><progress>20</progress><result type='pass'>wait</result></r>",
                           "<r><progress>55%</progress><result type='pass'>ok</result></r>"};
  // Counts the polls across the script's calls. The fourth reply says ok and ends the polling, so
  // there are three waits.
  std::atomic<int> n {0};
  mScript = [&](const std::string&) { return std::string(replies[n++ % 4]); };
  EXPECT_EQ(poll(0), 0u);
  std::vector<std::wstring> progress;
  for (const SMsgEvent& e : mListener.mvEvents)
    if (e.eType == MSG_POOL_PROGRESS) progress.push_back(e.sText);
  EXPECT_EQ(progress, (std::vector<std::wstring> {L"DB: 10%", L"DB: 40%", L"DB: 55%"}));
  EXPECT_EQ(uCount(MSG_DETAIL, pressel_msg::kIntegratingPublicationIntoWait), 3u);
  EXPECT_EQ(uCount(MSG_INFO, pressel_msg::kIntegrationPublicationCompleted), 1u);
  EXPECT_EQ(mvSleeps, (std::vector<DWORD> {1000, 2000, 3000}));

  // Waiting for ever: 360 polls for 0 modules, then the time-out.
  mvSleeps.clear();
  mScript = [](const std::string&) { return std::string("<r><result type='pass'>wait</result></r>"); };
  EXPECT_EQ(poll(0), 36498u);
  EXPECT_EQ(mvSleeps.size(), 360u);
  // The wait grows by a second with each poll, from 1000 ms up to a limit of 10000 ms.
  EXPECT_EQ(mvSleeps[8], 9000u);
  EXPECT_EQ(mvSleeps.back(), 10000u);
  mvSleeps.clear();
  // The factor adds polls for large publications: 1000 modules times 0.025 are 25 more, so 360
  // becomes 385.
  settings().rGetIniConfig().SetFactorServlete(0.025);
  EXPECT_EQ(poll(1000), 36498u);
  EXPECT_EQ(mvSleeps.size(), 385u);
}

TEST_F(Viewer, PendingEventIsSentOnce) {
  // The address is made without a date; the request that arrives has one, so it is added when the
  // event is sent. Sending also clears the pending event, and the second call finds nothing to
  // send.
  pressel::SetPendingEventLog(pressel::sMakeEventLogUrl(mpRun.get(), 2, 0));
  CPubMain::CallEventLogServlet();
  CPubMain::CallEventLogServlet();
  const std::vector<std::string> paths = vPaths();
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].rfind("/lumo/ivEventLog?Action=PubAbort&InstPath=", 0), 0u);
  EXPECT_NE(paths[0].find("&LifeCycID=0&Date="), std::string::npos);
}

TEST(ViewerReply, Readers) {
  std::string text;
  // The text is searched, not parsed as XML: the tags needn't match, and without a closing tag the
  // rest of the string is taken. What is required is the action GetDbConnStr.
  EXPECT_TRUE(pressel::oGetViewerConnText("<a action='GetDbConnStr'>conn</result>", text));
  EXPECT_EQ(text, "conn");
  EXPECT_TRUE(pressel::oGetViewerConnText("action='GetDbConnStr'>open", text));
  EXPECT_EQ(text, "open");
  EXPECT_FALSE(pressel::oGetViewerConnText("<a>conn</a>", text));
  // Masking replaces the values and leaves names, blanks and order as they are. The user stays
  // visible here.
  EXPECT_EQ(pressel::sMaskConnString(L"Server=a; pwd =x;Password=y;User=u"), L"Server=a; pwd =***;Password=***;User=u");
}
}  // namespace
