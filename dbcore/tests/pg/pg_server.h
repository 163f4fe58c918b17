// A PostgreSQL server for tests: a cluster initialised into a temporary
// folder, listening on a free loopback port, run by an unprivileged user when
// the tests run as root. Start() returns false (with a reason) when no server
// binaries are installed.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <glob.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

// Owns the folder, the port and the server process. No destructor cleans up, so Stop() must follow
// Start(), even a failed one, which may already have created the folder.
class CTestPgServer {
 public:
  static constexpr const char* kUser = "zeran";
  static constexpr const char* kPassword = "pg-test-secret";

  bool Start(std::string& reason) {
    std::string bin = sFindBin();
    if (bin.empty()) return Fail(reason, "no PostgreSQL server binaries");
    // As root the server's user must reach the folder: /tmp is open to all.
    std::filesystem::path base = ::geteuid() == 0 ? "/tmp" : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "zeran-pgXXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own buffer.
    if (!mkdtemp(tmpl.data())) return Fail(reason, "no temporary folder");
    msDir = tmpl;
    std::string data = msDir + "/data", pwfile = msDir + "/pw";
    // The unnamed stream closes at the end of this statement, so the password is on file before
    // initdb reads it.
    std::ofstream(pwfile) << kPassword << "\n";
    ::chmod(pwfile.c_str(), 0600);
    // PostgreSQL refuses to run as root. The other user must own the folder, which mkdtemp opens
    // to its owner only, before initdb creates data in it; setting msRunAs makes each later Run()
    // switch to that user.
    if (::geteuid() == 0) {
      passwd* pw = ::getpwnam("postgres");
      if (!pw) pw = ::getpwnam("nobody");
      if (!pw) return Fail(reason, "no unprivileged user");
      msRunAs = pw->pw_name;
      for (const std::string& p : {msDir, pwfile})
        if (::chown(p.c_str(), pw->pw_uid, pw->pw_gid) != 0) return Fail(reason, "chown failed");
    }
    miPort = iFreePort();
    if (Run({bin + "/initdb", "-D", data, "-U", kUser, "--pwfile=" + pwfile, "--auth=scram-sha-256", "-E", "UTF8",
             "--locale=C", "--no-sync", "--no-instructions"}) != 0)
      return Fail(reason, "initdb failed");
    // The socket goes into the own folder, which the server's user can write. Durability is traded
    // for speed, as the cluster is deleted afterwards.
    std::string opts = "-p " + std::to_string(miPort) + " -k " + msDir +
                       " -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    // With -w pg_ctl waits until the server is ready, so a true result means that clients can
    // connect.
    if (Run({bin + "/pg_ctl", "-D", data, "-o", opts, "-l", msDir + "/log", "-w", "-s", "start"}) != 0)
      return Fail(reason, "server did not start");
    msBin = bin;
    mbRunning = true;
    return true;
  }

  void Stop() {
    // An immediate stop skips the clean shutdown, which is enough for data that is removed next.
    if (mbRunning) Run({msBin + "/pg_ctl", "-D", msDir + "/data", "-m", "immediate", "-s", "stop"});
    mbRunning = false;
    if (!msDir.empty()) {
      // With an error code, remove_all reports a failure here instead of throwing.
      std::error_code ec;
      std::filesystem::remove_all(msDir, ec);
    }
  }

  int iPort() const { return miPort; }
  // An ODBC connection string for the server, without credentials.
  std::string sConnection(const std::string& database = "postgres") const {
    return "DRIVER=psqlodbcw.so;SERVER=127.0.0.1;PORT=" + std::to_string(miPort) + ";DATABASE=" + database + ";";
  }

 private:
  static bool Fail(std::string& reason, const char* why) {
    reason = why;
    return false;
  }

  static std::string sFindBin() {
    // The variable wins over the search and is taken as it is, without a check for initdb.
    if (const char* env = std::getenv("ZERAN_PG_BIN")) return env;
    glob_t g{};
    std::string found;
    // glob sorts by name and the last match is taken: of 15 and 16 it is 16.
    if (::glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
      found = std::filesystem::path(g.gl_pathv[g.gl_pathc - 1]).parent_path().string();
    ::globfree(&g);
    return found;
  }

  static int iFreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    // The port stays 0, which lets the kernel choose a free one at bind; getsockname then reads it
    // back.
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
  }

  // Runs a program to its end and returns its exit code, or -1 if it could not be spawned or did
  // not exit normally. argv points into the strings of args, so the runuser prefix must be
  // inserted before the pointers are taken.
  int Run(std::vector<std::string> args) const {
    if (!msRunAs.empty()) args.insert(args.begin(), {"/usr/sbin/runuser", "-u", msRunAs, "--"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Only standard output is discarded; error messages still reach the test's output.
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    // The unprivileged user may have no access to the current directory of the tests.
    if (!msDir.empty()) posix_spawn_file_actions_addchdir_np(&fa, msDir.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string msDir, msBin, msRunAs;
  int miPort = 0;
  bool mbRunning = false;
};
