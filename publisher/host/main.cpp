// pressel-run: runs one publishing job the way the client's publishing
// worker does, with its messages on the console.
//
//   pressel-run [--config FOLDER] [--env N] [--lang de|en] [--param NAME=VALUE]...
//               [--steps] JOBFOLDER
//   pressel-run [--config FOLDER] --create-database
//
// FOLDER holds publish.xml and becomes the current folder (default: the
// current folder). Exit code 0; 1 when a critical or major message was
// written, an output the job asked for (PDF, package) is missing or is the
// error PDF, or the database could not be created (the reasons on standard
// error); 2 on bad usage. The last lines name the PDF, the package, Log.xml
// and the count of messages by severity.
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "fundel/machine.h"
#include "host_signals.h"
#include "fundel/paths.h"
#include "database/database.h"
#include "host/host.h"
#include "pressel/listeners.h"
#include "pressel/messages.h"
#include "pubdb/pubdb_schema.h"
#include "pressel/run.h"
#include "win/utf8.h"
#include "win/window.h"
#include "zeran_build_version.h"

namespace {
// The sanitizers' leak checks run at the process's end over what is still
// allocated and over the threads not joined: there the run object and the
// static objects are freed (and their threads joined), else the process's
// end frees them.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer) || __has_feature(thread_sanitizer)
#define PRESSEL_RUN_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(PRESSEL_RUN_LEAK_CHECK)
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif

// Counts the messages of the run by severity (Info to Critical, as Log.xml
// names them; the summary's own lines, which count them, are no messages of
// the run) and keeps the first texts of the critical and major ones.
class CSeverityWatch : public CMessageListener {
 public:
  static constexpr const char* kNames[] = {"Info", "Debug", "Init", "Correction", "Warn", "Error", "Major", "Critical"};
  static constexpr std::size_t kKeptTexts = 10;
  void Listen(const SMsgEvent* event) override {
    if (event->eType == MSG_SUMMARY || event->eType == MSG_FINISHED) moInSummary = event->eType == MSG_SUMMARY;
    const auto type = static_cast<std::size_t>(event->eType);
    if (moInSummary || type >= std::size(kNames)) return;
    ++muCounts[type];
    if ((event->eType == MSG_CRITICAL || event->eType == MSG_MAJOR) && mvsFirst.size() < kKeptTexts)
      mvsFirst.push_back(std::string(kNames[type]) + " " + std::to_string(event->uId) + ": " + sUtf16ToUtf8(event->sText));
  }
  unsigned muCounts[std::size(kNames)] = {};
  std::vector<std::string> mvsFirst;

 private:
  bool moInSummary = false;
};

// The path, absolute from the current folder.
std::string sAbsolute(const std::wstring& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(sUtf16ToUtf8(path), error);
  return error ? sUtf16ToUtf8(path) : absolute.lexically_normal().string();
}

// Says on standard error why the run failed (a critical message or an output
// missing) or that it published with errors (major messages), and on
// standard output, last, where its outputs and log are and how many messages
// of each severity it wrote. Answers the exit code.
int iReportRun(const CSeverityWatch& watch, const SRunOutcome& outcome, const std::wstring& jobFolder) {
  const bool failed = watch.muCounts[MSG_CRITICAL] > 0 || !outcome.vsFailures.empty();
  const bool withErrors = !failed && watch.muCounts[MSG_MAJOR] > 0;
  std::fflush(stdout);
  for (const std::string& text : watch.mvsFirst) std::fprintf(stderr, "pressel-run: %s\n", text.c_str());
  const unsigned severe = watch.muCounts[MSG_CRITICAL] + watch.muCounts[MSG_MAJOR];
  if (severe > watch.mvsFirst.size())
    std::fprintf(stderr, "pressel-run: ... %u more critical or major messages in Log.xml\n",
                 severe - static_cast<unsigned>(watch.mvsFirst.size()));
  for (const std::wstring& failure : outcome.vsFailures)
    std::fprintf(stderr, "pressel-run: %s\n", sUtf16ToUtf8(failure).c_str());
  if (failed) std::fprintf(stderr, "pressel-run: the publication failed\n");
  if (withErrors) std::fprintf(stderr, "pressel-run: published with errors\n");
  std::fflush(stderr);
  if (!outcome.sPdf.empty()) std::printf("PDF: %s\n", sAbsolute(outcome.sPdf).c_str());
  if (!outcome.sPackage.empty()) std::printf("Package: %s\n", sAbsolute(outcome.sPackage).c_str());
  std::printf("Log: %s/Log.xml\n", sUtf16ToUtf8(jobFolder).c_str());
  std::printf("Messages:");
  for (std::size_t type = std::size(CSeverityWatch::kNames); type-- > 0;)
    if (type != MSG_DEBUG && type != MSG_INIT && type != MSG_CORRECTION)
      std::printf(" %s %u%s", CSeverityWatch::kNames[type], watch.muCounts[type], type == 0 ? "\n" : ",");
  std::fflush(stdout);
  return failed || withErrors ? 1 : 0;
}

int Usage(const char* message) {
  std::fprintf(stderr,
               "pressel-run: %s\nusage: pressel-run [--config FOLDER] [--env N] [--lang de|en] "
               "[--param NAME=VALUE]... [--steps] JOBFOLDER\n"
               "       pressel-run [--config FOLDER] --create-database\n"
               "       pressel-run --version\n",
               message);
  return 2;
}

// Creates the publication database of publish.xml's Database section; an
// Access file that does not exist yet is created empty first.
int CreateDatabase() {
  std::wstring accessPath, db2Conn, sqlConn;
  if (!oGetDBMainConn(accessPath, db2Conn, sqlConn)) return 1;
  if (!accessPath.empty() && access(sUtf16ToUtf8(accessPath).c_str(), F_OK) != 0) {
    std::FILE* file = std::fopen(sUtf16ToUtf8(accessPath).c_str(), "wb");
    if (file == nullptr) {
      std::fprintf(stderr, "pressel-run: cannot create %s\n", sUtf16ToUtf8(accessPath).c_str());
      return 1;
    }
    std::fclose(file);
  }
  std::unique_ptr<CDBCoreW> db(pCCreateDBCore(accessPath, db2Conn, sqlConn, 0, nullptr, nullptr));
  if (!db) return 1;
  int result = 0;
  try {
    CreatePubDbSchema(*db);
    std::printf("pressel-run: publication database created\n");
  } catch (const CVXExceptionW& e) {
    std::fprintf(stderr, "pressel-run: %s\n", sUtf16ToUtf8(e.sGetMsg(eGetPubDllLanguage())).c_str());
    result = 1;
  } catch (const _com_error& e) {
    std::fprintf(stderr, "pressel-run: %s\n", e.what());
    result = 1;
  }
  db->Disconnect();
  return result;
}
}  // namespace

int main(int argc, char** argv) {
  // The run's workers allocate and free large blocks by the thousand (module
  // trees, SVG and PDF text, images, package entries): mapped and unmapped
  // each time, they stall each other on the address space's lock.
  UseWorkerHeapSettings();
  std::string config, jobFolder;
  SPublish job;
  job.eEnviron = PUBENV_ZERAN;
  eLanguage language = eLangGerman;
  bool steps = false, createDatabase = false;
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("pressel-run %s\n", ZERAN_VERSION_TEXT);
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (arg == "--config") {
      const char* v = value("--config");
      if (v == nullptr) return Usage("--config needs a folder");
      config = v;
    } else if (arg == "--env") {
      const char* v = value("--env");
      if (v == nullptr || std::string(v).size() != 1 || v[0] < '0' || v[0] > '3') return Usage("--env needs 0 to 3");
      job.eEnviron = static_cast<ePubEnviron>(v[0] - '0');
    } else if (arg == "--lang") {
      const char* v = value("--lang");
      if (v == nullptr || (std::string(v) != "de" && std::string(v) != "en")) return Usage("--lang needs de or en");
      language = std::string(v) == "de" ? eLangGerman : eLangEnglish;
    } else if (arg == "--param") {
      const char* v = value("--param");
      std::string pair = v != nullptr ? v : "";
      std::size_t equals = pair.find('=');
      if (equals == std::string::npos || equals == 0) return Usage("--param needs NAME=VALUE");
      job.addParam(sUtf8ToUtf16(pair.substr(0, equals)), sUtf8ToUtf16(pair.substr(equals + 1)));
    } else if (arg == "--steps") {
      steps = true;
    } else if (arg == "--create-database") {
      createDatabase = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(("unknown option " + arg).c_str());
    } else if (jobFolder.empty()) {
      jobFolder = arg;
    } else {
      return Usage("only one job folder");
    }
  }
  const std::string start = sUtf16ToUtf8(sGetCurrentDirW());
  auto absolute = [&](const std::string& path) { return path[0] == '/' ? path : start + "/" + path; };
  if (createDatabase) {
    if (!jobFolder.empty()) return Usage("--create-database takes no job folder");
    if (!config.empty() && chdir(absolute(config).c_str()) != 0) return Usage("the --config folder cannot be entered");
    SetPubDllLanguage(language);
    return CreateDatabase();
  }
  if (jobFolder.empty()) return Usage("no job folder");
  const std::wstring folder = sNormalizeFilePath(sUtf8ToUtf16(absolute(jobFolder)));
  if (!config.empty() && chdir(absolute(config).c_str()) != 0) return Usage("the --config folder cannot be entered");

  SetPubDllLanguage(language);
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  job.hWnd = hCreateWindowReceiver([&](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
    const auto* record = reinterpret_cast<const SPubWindowRecord*>(lParam);
    if (message == WM_PUB_MESSAGE && record != nullptr && record->uCode == 13) {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
      ended.notify_all();
    }
    return 0;
  });
  InstallStopOnInterrupt();

  CSeverityWatch watch;
  rCGetMsgInst().AddListener(&watch);
  std::unique_ptr<CMessageListenerConsole> console;
  if (steps)
    console = std::make_unique<CMessageListenerStdOutSteps>();
  else
    console = std::make_unique<CMessageListenerConsole>();

  auto* run = new CPubMain(job, language, nullptr, nullptr);
  run->ExecuteGUI(folder);
  {
    std::unique_lock<std::mutex> lock(mutex);
    ended.wait(lock, [&] { return done; });
  }
  const SRunOutcome outcome = run->rGetOutcome();
  if (kFreeAtExit) delete run;
  console.reset();
  // The engine's caches are only memory, which the process's end frees.
  if (kFreeAtExit)
    CPubMain::CleanUp();
  else
    CPubMain::FinishPendingWork();
  oDestroyWindowReceiver(job.hWnd);
  const int code = iReportRun(watch, outcome, folder);
  // Left are the static objects' destructors, which only free memory: the
  // streams are flushed and, unless the leak check is to see the frees, the
  // process ends without them.
  if (kFreeAtExit) return code;
  std::fflush(nullptr);
  _exit(code);
}
