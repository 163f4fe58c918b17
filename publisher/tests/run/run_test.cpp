// The job description, the run object's answers and a run on its thread:
// stop requests, parameters and the end message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <mutex>
#include <regex>

#include "library/message_ids.h"
#include "fundel/registry.h"
#include "host_signals.h"
#include "pressel/listeners.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "pubdb/pubdb_schema.h"
#include "system/loopback_server.h"
#include "tabulo/db_core_aw.h"
#include "run/current_run.h"
#include "run/run_log.h"
#include "viewer/viewer.h"
#include "temp_folder.h"
#include "temp_registry.h"
#include "win/window.h"

namespace {
namespace fs = std::filesystem;

// Runs the job of the sample installation copied to a temporary folder, on
// the publishing thread, and waits for the end message.
class CSampleRun {
 public:
  CSampleRun() {
    fs::copy(PRESSEL_SAMPLE, mTemp.Path(), fs::copy_options::recursive);
    mJob.eEnviron = PUBENV_ZERAN;
    mJob.hWnd = hCreateWindowReceiver([this](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
      const auto* record = reinterpret_cast<const SPubWindowRecord*>(lParam);
      if (message == WM_PUB_MESSAGE && record->uCode == 13) {
        std::lock_guard<std::mutex> lock(mMutex);
        ++miEndMessages;
        mEnded.notify_all();
      }
      return 0;
    });
  }
  ~CSampleRun() {
    oDestroyWindowReceiver(mJob.hWnd);
    CPubMainBase::gmVXInternalLog.CleanUp();  // its folder goes: later tests write no log
  }

  void Run(const std::function<void()>& beforeStart = {}) {
    std::string previous = fs::current_path().string();
    fs::current_path(mTemp.Path());
    msFolder = mTemp.Wide("job");
    CPubMain run(mJob, eLangEnglish, nullptr, nullptr);
    run.SetUnitTestFlags(muUnitTestFlags);
    if (beforeStart) beforeStart();
    run.ExecuteGUI(msFolder);
    std::unique_lock<std::mutex> lock(mMutex);
    mEnded.wait(lock, [this] { return miEndMessages > 0; });
    fs::current_path(previous);
  }
  std::string sLog() const { return GetFile(mTemp / "job/Log.xml"); }

  CTempFolder mTemp;
  SPublish mJob;
  std::wstring msFolder;
  DWORD muUnitTestFlags = 0xFFFFFFFFu;  // a run outside unit tests
  std::mutex mMutex;
  std::condition_variable mEnded;
  int miEndMessages = 0;
};

// Holds the run at the first message whose text starts with the prefix
// (after the action given, if any) until Release is called. A run that ends
// without such a message releases oWaitHeld through Abandon.
class CHoldingListener : public CMessageListener {
 public:
  explicit CHoldingListener(std::wstring prefix, std::function<void()> onHold = nullptr)
      : msPrefix(std::move(prefix)), mOnHold(std::move(onHold)) {}
  void Listen(const SMsgEvent* event) override {
    if (event->sText.rfind(msPrefix, 0) != 0) return;
    std::unique_lock<std::mutex> lock(mMutex);
    if (mbHeld) return;
    if (mOnHold) mOnHold();
    mbHeld = true;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mbReleased; });
  }
  // True when the run was held.
  bool oWaitHeld() {
    std::unique_lock<std::mutex> lock(mMutex);
    mChanged.wait(lock, [this] { return mbHeld || mbAbandoned; });
    return mbHeld;
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mMutex);
    mbReleased = true;
    mChanged.notify_all();
  }
  void Abandon() {
    std::lock_guard<std::mutex> lock(mMutex);
    mbAbandoned = true;
    mChanged.notify_all();
  }

 private:
  std::wstring msPrefix;
  std::function<void()> mOnHold;
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mbHeld = false;
  bool mbReleased = false;
  bool mbAbandoned = false;
};

// Counts the items the worker pools take (their progress messages).
class CTakenItemsListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent* event) override {
    if (event->eType != MSG_POOL_PROGRESS || event->sText.find(L'/') == std::wstring::npos) return;
    std::lock_guard<std::mutex> lock(mMutex);
    ++miTaken;
  }
  int iTaken() {
    std::lock_guard<std::mutex> lock(mMutex);
    return miTaken;
  }

 private:
  std::mutex mMutex;
  int miTaken = 0;
};
}  // namespace

TEST(JobDescription, ParametersAndDefaults) {
  SPublish job;
  EXPECT_EQ(job.eType, CREA_NONE);
  EXPECT_EQ(job.hWnd, nullptr);
  EXPECT_EQ(job.eTocLang, eLangGerman);
  job.addParam(L"Empty", L"");
  EXPECT_EQ(job.sParams, L"") << "an empty value adds nothing";
  job.addParam(L"TocFile", L"T");
  job.addParam(L"UsedCores", L"4");
  EXPECT_EQ(job.sParams, L"TocFile\r\nT\r\nUsedCores\r\n4");
  SPublish copy = job;
  EXPECT_EQ(copy.sParams, job.sParams);
  struct SCase {
    ePubEnviron environ;
    eCreation kind;
    bool checker;
  } cases[] = {{PUBENV_KORLA, CREA_CHECK, true}, {PUBENV_ZERAN, CREA_CHECK, false}, {PUBENV_KORLA, CREA_NEW, false}};
  for (const SCase& c : cases) {
    job.eEnviron = c.environ;
    job.eType = c.kind;
    EXPECT_EQ(job.oIsKORLAPubChecker(), c.checker) << c.environ << " " << c.kind;
  }
}

TEST(RunObject, AnswersFromJobSettingsAndSwitches) {
  CHubReset reset;
  SPublish job;
  job.eType = CREA_Part;
  job.uFlags = 2;
  {
    CPubMain run(job, eLangEnglish, nullptr, nullptr);
    EXPECT_EQ(pressel::pCCurrentRun(), &run);
    EXPECT_EQ(eGetPubDllLanguage(), eLangEnglish);
    EXPECT_FALSE(run.oIsUTest());
    run.SetUnitTestFlags(0);
    EXPECT_TRUE(run.oIsUTest());
    EXPECT_FALSE(run.oIsCrea_Part()) << "kind 11 is no part kind";
    EXPECT_TRUE(run.oIsRePub());
    job.eType = CREA_SUSPEND;
    EXPECT_EQ(run.sGetCreaText(), L"RePub-SUSPEND");
    EXPECT_EQ(CPubMain::sGetCreaText(CREA_RESUME_Part), "RESUME_Part");
    EXPECT_EQ(run.sGetProjInstPath(), L"");
    EXPECT_EQ(run.sGetTocLang(), L"de");
    EXPECT_TRUE(run.oIsDebug() == false);
    EXPECT_EQ(run.uGetLifeCycle(), 0u);
    EXPECT_EQ(run.pCGetDBPublish(), nullptr);
    CPubSettings& s = *run.pCGetPubSetsNotConst();
    s.rGetIniPath().SetINIPath(L"/inst");
    s.rGetIniMain().SetTStyle(L"xsl/toc_$$lang$$.xsl");
    EXPECT_EQ(run.sGetStylesheetPath(L"fr"), L"/inst/xsl/toc_en.xsl");
    EXPECT_EQ(run.sGetStylesheetPath(L"de"), L"/inst/xsl/toc_de.xsl");
    EXPECT_TRUE(run.oHasGraphicExt(L"X3D", true));
    EXPECT_FALSE(run.oHasGraphicExt(L"x3d", false));
    EXPECT_EQ(run.rsGetPathWork(), L"/__Work");
  }
  EXPECT_EQ(pressel::pCCurrentRun(), nullptr);
}

TEST(PublishingThread, StopDuringTheAnalysisEndsWithTerminationByUser) {
  CHubReset reset;
  CSampleRun sample;
  // 31 files to analyse on the sample's two workers; the stop comes while
  // the first is being told as taken (the other worker goes on meanwhile:
  // the pool tells its progress outside its lock).
  for (int i = 0; i < 30; ++i)
    PutFile(sample.mTemp / ("job/Input/f" + std::to_string(i) + ".xml"), "<other/>");
  CHoldingListener hold(L"1/31", [] { SetPubDllStop(); });
  CTakenItemsListener taken;
  rCGetMsgInst().AddListener(&taken);
  rCGetMsgInst().AddListener(&hold);
  bool held = false;
  std::thread stopper([&] {
    held = hold.oWaitHeld();
    hold.Release();
  });
  sample.Run();
  hold.Abandon();
  stopper.join();
  rCGetMsgInst().RemoveListener(&hold);
  rCGetMsgInst().RemoveListener(&taken);
  ASSERT_TRUE(held) << "the analysis ran on the pool";
  EXPECT_LT(taken.iTaken(), 31) << "the stop ends the hand-out";
  std::string log = sample.sLog();
  EXPECT_NE(log.find("<entry type='Critical' id='36236'>Termination by user</entry>"), std::string::npos) << log;
  EXPECT_EQ(log.find("id='36046'"), std::string::npos) << "the analysis ended at the stop";
  EXPECT_EQ(log.find("Summary"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 8), "</log>\r\n");
  EXPECT_EQ(sample.miEndMessages, 1);
  ResetPubDllStop();
}

TEST(PublishingThread, StopBeforeStartIsLostAndParametersApply) {
  CHubReset reset;
  CSampleRun sample;
  sample.mJob.sParams = L"IgnoreWarnings\r\n1\r\nIgnoreWarnings\r\n39035, 36087\r\nIgnoreWarnings";
  sample.Run([] { SetPubDllStop(); });
  std::string log = sample.sLog();
  EXPECT_EQ(log.find("36236"), std::string::npos) << log;
  // The run goes on to the collection, where the sample's TOC gives no module.
  EXPECT_NE(log.find("id='36177'"), std::string::npos) << log;
  EXPECT_EQ(log.find("not built yet"), std::string::npos) << "the later pair replaced the earlier";
  EXPECT_NE(log.find("   - Ignore Warnings:\t36087, 39035"), std::string::npos) << log;
  EXPECT_EQ(sample.miEndMessages, 1);
}

TEST(PublishingThread, ProjectNameAndLanguageNameOneFolder) {
  struct SCase {
    const char* code;
    const char* lang;
    bool refused;
  } cases[] = {{"a/b", "en", true}, {"SAMPLE", "..", true}, {"a\\b", "en", true}, {".", "en", true},
               {"SAMPLE-TOC", "en", false}};
  for (const SCase& c : cases) {
    CHubReset reset;
    CSampleRun sample;
    sample.muUnitTestFlags = ~2u;  // no viewer calls
    PutFile(sample.mTemp / "job/PubInfo.xml",
            std::string("<publish type='suspend' version='1'><TOCStructFlag>TOCCODE</TOCStructFlag><TocCode>") +
                c.code + "</TocCode><TocLang>" + c.lang + "</TocLang></publish>");
    sample.Run();
    std::string log = sample.sLog();
    EXPECT_EQ(log.find("<entry type='Critical' id='39038'>") != std::string::npos, c.refused) << c.code << log;
    EXPECT_EQ(log.substr(log.size() - 8), "</log>\r\n") << c.code;
  }
}

class PublishingRunMarker : public TempRegistry {};

// Stops the run at its first message of the id.
class CStopAtMessage : public CMessageListener {
 public:
  explicit CStopAtMessage(DWORD id) : muId(id) {}
  void Listen(const SMsgEvent* event) override {
    if (event->uId == muId) SetPubDllStop();
  }

 private:
  DWORD muId;
};

// The marker is written beside the run's first steps; a run that ends in the
// viewer's check (the stop at its first failed request), before the run
// waits for that write, leaves it cleared.
TEST_F(PublishingRunMarker, ClearedAtTheEndOfARunThatEndsAtOnce) {
  CHubReset reset;
  CSampleRun sample;
  CStopAtMessage stop(pressel_msg::kConnectionWebServerCouldNot);
  rCGetMsgInst().AddListener(&stop);
  fs::remove_all(sample.mTemp / "job");
  fs::copy(sample.mTemp / "release/job", sample.mTemp / "job", fs::copy_options::recursive);
  std::string settings = GetFile(sample.mTemp / "publish.xml");
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"<WebServer>localhost<", "<WebServer>127.0.0.1<"},
                                 {"<WebPort>8080<", "<WebPort>1<"}}) {
    const std::size_t at = settings.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    settings.replace(at, from.size(), to);
  }
  PutFile(sample.mTemp / "publish.xml", settings);
  sample.Run();
  rCGetMsgInst().RemoveListener(&stop);
  ResetPubDllStop();
  const std::string log = sample.sLog();
  EXPECT_NE(log.find("<entry type='Critical' id='36236'>Termination by user</entry>"), std::string::npos) << log;
  DWORD value = 1;
  ASSERT_TRUE(oGetRegValue(HKEY_CURRENT_USER, pressel::kRunMarkerKey, pressel::kRunMarkerValue, value, KEY_WOW64_64KEY));
  EXPECT_EQ(value, 0u) << "cleared after it was written";
  EXPECT_EQ(sample.miEndMessages, 1);
}

class PublishingBesideTheViewer : public TempRegistry {};

// The log of the release job (its input changed by alter, if given) from its
// start up to "Parse data modules" (or its end, or the stop at the first
// message of the id given), without its times and its number of cores, run
// with the viewer the handler makes on the cores given.
std::string sLogBesideViewer(int cores, const CLoopbackServer::Handler& viewer,
                             DWORD stopAt = pressel_msg::kParseDataModules,
                             const std::function<void(const fs::path& input)>& alter = {}) {
  CHubReset reset;
  CSampleRun sample;
  CLoopbackServer server(viewer);
  CStopAtMessage stop(stopAt);
  rCGetMsgInst().AddListener(&stop);
  fs::remove_all(sample.mTemp / "job");
  fs::copy(sample.mTemp / "release/job", sample.mTemp / "job", fs::copy_options::recursive);
  if (alter) alter(fs::path(sample.mTemp / "job/Input"));
  const std::string url = server.sUrl("");
  const std::string port = url.substr(url.rfind(':') + 1, url.find('/', 8) - url.rfind(':') - 1);
  std::string settings = GetFile(sample.mTemp / "publish.xml");
  settings = std::regex_replace(settings, std::regex("<WebServer>[^<]*</WebServer>(\\s*)<WebPort>[^<]*</WebPort>"),
                                "<WebServer>127.0.0.1</WebServer>$1<WebPort>" + port + "</WebPort>");
  settings = std::regex_replace(settings, std::regex("<UsedCores>[^<]*</UsedCores>"),
                                "<UsedCores>" + std::to_string(cores) + "</UsedCores>");
  // The run initialises its publication database: an empty one.
  settings = std::regex_replace(settings, std::regex("<Database/>"),
                                "<Database><MDBConnection>PubDB.sqlite</MDBConnection></Database>");
  PutFile(sample.mTemp / "publish.xml", settings);
  CDBCoreW database;
  database.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (sample.mTemp / "PubDB.sqlite") + ";").c_str(), "", "");
  CreatePubDbSchema(database);
  database.Disconnect();
  pressel::SetViewerSleep([](DWORD) {});
  sample.Run();
  pressel::SetViewerSleep(nullptr);
  rCGetMsgInst().RemoveListener(&stop);
  ResetPubDllStop();
  std::string log = sample.sLog();
  if (const std::size_t parse = log.find("Parse data modules"); parse != std::string::npos) log.resize(parse);
  // The port where it follows a separator: its digits may also be those of
  // a message's id.
  for (const std::string& own : {sample.mTemp.Path(), "\t" + port, ":" + port})
    for (std::size_t at = log.find(own); at != std::string::npos; at = log.find(own, at)) log.replace(at, own.size(), "_");
  log = std::regex_replace(log, std::regex(" (date|time|duration)='[^']*'"), "");
  return std::regex_replace(log, std::regex("<entry[^>]*>   - Used Cores:[^<]*</entry>"), "");
}

// The input is read, then collected, on a thread of its own while the
// viewer is checked and the database initialised, its lines held until
// theirs are written: whatever the viewer answers, and however late, the
// log reads as that of a run on one core, which reads the input after the
// check and collects it after the database's initialisation. A failed check
// or a stop in it ends the run before any line of the input; a stop in the
// initialisation before any line of the collection; a collection that fails
// (no module of the TOC in the input) ends it after its lines up to the
// failure.
TEST_F(PublishingBesideTheViewer, TheInputsLinesFollowTheChecksWhateverItsAnswer) {
  const std::string connection = CLoopbackServer::sAnswer(
      "200 OK", "<a><result type='pass' action='GetDbConnStr'>jdbc:sqlite:PubDB.sqlite</result></a>");
  const auto answer = [](int) { return SLoopbackReply{CLoopbackServer::sAnswer("200 OK", "OK"), 0, 0}; };
  struct SCase {
    const char* name;
    std::function<SLoopbackReply(int ping)> ping;  // the answer to the ping of the number
    bool analysed;
    bool collected;
    DWORD stopAt = pressel_msg::kParseDataModules;
    std::function<void(const fs::path& input)> alter = {};
  } cases[] = {
      {"a late request to wait, then an answer",
       [](int ping) {
         return ping == 1 ? SLoopbackReply{CLoopbackServer::sAnswer(
                                               "200 OK", "<a><result type='fail' except='yes'>busy</result></a>"),
                                           300, 0}
                          : SLoopbackReply{CLoopbackServer::sAnswer("200 OK", "OK"), 0, 0};
       },
       true, true},
      {"a late refusal",
       [](int) {
         return SLoopbackReply{CLoopbackServer::sAnswer("200 OK", "<a><result type='fail'>down</result></a>"), 300, 0};
       },
       false, false},
      {"a stop while the viewer answers late",
       [](int) {
         SetPubDllStop();
         return SLoopbackReply{CLoopbackServer::sAnswer("200 OK", "OK"), 300, 0};
       },
       false, false},
      {"a stop while the database is initialised", answer, true, false, pressel_msg::kInitialiseDatabase},
      {"a collection without the TOC's modules", answer, true, true, pressel_msg::kParseDataModules,
       [](const fs::path& input) {
         for (const fs::directory_entry& file : fs::directory_iterator(input))
           if (file.path().filename().string().rfind("DMC-", 0) == 0) fs::remove(file.path());
       }},
  };
  for (const SCase& c : cases) {
    std::string logs[2];
    for (int cores : {1, 2}) {
      int pings = 0;
      logs[cores - 1] = sLogBesideViewer(cores, [&](const std::string& request) {
        if (request.find("Action=Ping") != std::string::npos) return c.ping(++pings);
        if (request.find("GetDbConnStr") != std::string::npos) return SLoopbackReply{connection, 0, 0};
        return answer(0);
      }, c.stopAt, c.alter);
    }
    EXPECT_EQ(logs[1], logs[0]) << c.name << "\n" << logs[1];
    EXPECT_EQ(logs[1].find("id='36046'") != std::string::npos, c.analysed) << c.name << "\n" << logs[1];
    EXPECT_EQ(logs[1].find("id='36052'") != std::string::npos, c.collected) << c.name << "\n" << logs[1];
    if (c.alter) EXPECT_NE(logs[1].find("<entry type='Critical' id='36177'>"), std::string::npos) << logs[1];
  }
}

TEST(HostSignals, InterruptSetsTheStopFlag) {
  ResetPubDllStop();
  InstallStopOnInterrupt();
  std::raise(SIGINT);
  EXPECT_TRUE(oGetPubDllStop());
  ResetPubDllStop();
  std::signal(SIGINT, SIG_DFL);
}
