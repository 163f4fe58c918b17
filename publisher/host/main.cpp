// pressel-run: runs one publishing job the way the client's publishing
// worker does, with its messages on the console.
//
//   pressel-run [--config FOLDER] [--env N] [--lang de|en] [--param NAME=VALUE]...
//               [--steps] JOBFOLDER
//   pressel-run [--config FOLDER] --create-database
//
// FOLDER holds publish.xml and becomes the current folder (default: the
// current folder). Exit code 0, 1 when a critical message was written (or
// the database could not be created), 2 on bad usage.
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "fundel/convert.h"
#include "host_signals.h"
#include "fundel/paths.h"
#include "pressel/database.h"
#include "pressel/host.h"
#include "pressel/listeners.h"
#include "pressel/messages.h"
#include "pressel/pubdb_schema.h"
#include "pressel/run.h"
#include "win/utf8.h"
#include "win/window.h"

namespace {
// Notes whether a critical message was written.
class CCriticalWatch : public CMessageListener {
 public:
  void Listen(const SMsgEvent* event) override {
    if (event->eType == MSG_CRITICAL) mbCritical = true;
  }
  bool mbCritical = false;
};

int Usage(const char* message) {
  std::fprintf(stderr,
               "pressel-run: %s\nusage: pressel-run [--config FOLDER] [--env N] [--lang de|en] "
               "[--param NAME=VALUE]... [--steps] JOBFOLDER\n"
               "       pressel-run [--config FOLDER] --create-database\n",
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
  std::string config, jobFolder;
  SPublish job;
  job.eEnviron = PUBENV_ZERAN;
  eLanguage language = eLangGerman;
  bool steps = false, createDatabase = false;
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

  CCriticalWatch watch;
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
  delete run;
  bool critical = watch.mbCritical;
  console.reset();
  CPubMain::CleanUp();
  oDestroyWindowReceiver(job.hWnd);
  std::fflush(stdout);
  return critical ? 1 : 0;
}
