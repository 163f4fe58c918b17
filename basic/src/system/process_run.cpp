#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fundel/processes.h"
#include "launch.h"
#include "win/utf8.h"

extern char** environ;

namespace fundel_process_run {
// Owns the spawn actions for one start.
class CSpawnActions {
 public:
  CSpawnActions() { moReady = posix_spawn_file_actions_init(&mActions) == 0; }
  ~CSpawnActions() {
    if (moReady) posix_spawn_file_actions_destroy(&mActions);
  }
  CSpawnActions(const CSpawnActions&) = delete;
  CSpawnActions& operator=(const CSpawnActions&) = delete;
  // Standard streams on /dev/null, every other descriptor closed, folder.
  int iPrepare(const std::string& folder) {
    if (!moReady) return ENOMEM;
    for (int fd = 0; fd < 3; ++fd) {
      int rc = posix_spawn_file_actions_addopen(&mActions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
      if (rc != 0) return rc;
    }
    if (int rc = posix_spawn_file_actions_addclosefrom_np(&mActions, 3); rc != 0) return rc;
    if (!folder.empty())
      if (int rc = posix_spawn_file_actions_addchdir_np(&mActions, folder.c_str()); rc != 0) return rc;
    return 0;
  }
  posix_spawn_file_actions_t* pGet() { return &mActions; }

 private:
  posix_spawn_file_actions_t mActions {};
  bool moReady = false;
};
}  // namespace fundel_process_run

bool oRunProcessAndWait(const std::wstring& program, const std::vector<std::wstring>& arguments,
                        const std::wstring& folder, DWORD& exitCode) {
  std::vector<std::string> texts;
  texts.push_back(sUtf16ToUtf8(program));
  for (const std::wstring& argument : arguments) texts.push_back(sUtf16ToUtf8(argument));
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  fundel_process_run::CSpawnActions actions;
  int rc = actions.iPrepare(sUtf16ToUtf8(folder));
  pid_t pid = 0;
  if (rc == 0) rc = posix_spawn(&pid, texts.front().c_str(), actions.pGet(), nullptr, argv.data(), environ);
  if (rc != 0) {
    errno = rc;
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  if (WIFEXITED(status))
    exitCode = static_cast<DWORD>(WEXITSTATUS(status));
  else
    exitCode = 128u + static_cast<DWORD>(WTERMSIG(status));
  return true;
}

bool oStartProcessDetached(const std::wstring& program, const std::vector<std::wstring>& arguments) {
  std::vector<std::string> argv{sUtf16ToUtf8(program)};
  for (const std::wstring& argument : arguments) argv.push_back(sUtf16ToUtf8(argument));
  return oLaunchDetached(argv.front(), argv);
}
