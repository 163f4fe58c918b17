// The lock on the installation state of one system root: one installer at a
// time changes the files and keys below it. The lock is an exclusive flock
// on the root folder itself, so it leaves nothing behind and goes with the
// process however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "description/description.h"
#include "entry/command_line.h"
#include "entry/entry.h"
#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "run/run.h"

namespace {
struct SHeldLock {
  std::string sRoot;
  int iFd = -1;
};

SHeldLock& rHeld() {
  static SHeldLock held;
  return held;
}

// The box's buttons Retry and Cancel, and the answer Retry.
constexpr UINT guRetryCancel = 0x05;
constexpr int giRetry = 4;
}  // namespace

eLockResult eTakeSetupLock() {
  SHeldLock& held = rHeld();
  const std::string root = sGetSystemRoot();
  if (held.iFd >= 0 && held.sRoot == root) return eLockResult::Held;
  ReleaseSetupLock();
  const int fd = open(root.empty() ? "/" : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return eLockResult::Held;  // no root to guard: the run reports its folders itself
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    close(fd);
    return error == EWOULDBLOCK ? eLockResult::Busy : eLockResult::Held;
  }
  held = SHeldLock{root, fd};
  return eLockResult::Held;
}

void ReleaseSetupLock() {
  SHeldLock& held = rHeld();
  if (held.iFd >= 0) close(held.iFd);
  held = SHeldLock{};
}

bool oTakeSetupLockOrAsk() {
  while (eTakeSetupLock() == eLockResult::Busy) {
    // Nothing has been read or changed yet: a silent run ends here, the
    // wizard asks whether to try again once the other one has ended.
    if (oIsSilent()) return ReportError(msg::uOtherSetupRunning);
    const std::wstring text = sMultiByteToWString(sGetMsgTextUtf8(msg::uOtherSetupRunningFinish, ""));
    if (MessageBoxExW(text.c_str(), L"Veltrona\u00ae Setup", MB_ICONINFORMATION | guRetryCancel,
                      uGetSetupBoxLanguage()) != giRetry) {
      SetExitCode(msg::uOtherSetupRunningFinish);
      return false;
    }
  }
  return true;
}
