#include "launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

bool oLaunchDetached(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty() || args.empty()) return false;
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  // Only async-signal-safe calls between fork and exec.
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      // Its standard streams on /dev/null: nothing of it lands in the caller's.
      const int none = open("/dev/null", O_RDWR);
      if (none >= 0) {
        for (int stream = 0; stream < 3; ++stream) dup2(none, stream);
        if (none > 2) close(none);
      }
      execve(program.c_str(), argv.data(), environ);
      int error = errno;
      (void)!write(report[1], &error, sizeof(error));
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof(error));  // end of file: exec succeeded
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  return forked && got == 0;
}
