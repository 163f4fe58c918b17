// The named lock: one record per name and process, an flock on a lock file.
#include "fundel/locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <map>
#include <string>
#include <thread>

#include "files/user_folder.h"

struct SNamedMutex {
  std::string sFile;  // lock file (UTF-8); empty for a process-local lock
  std::mutex guard;
  std::condition_variable freed;
  std::thread::id owner;
  unsigned uDepth = 0;
  int iFd = -1;
  pid_t iFdPid = 0;  // the process that opened iFd (a forked child reopens)

  ~SNamedMutex() {
    if (iFd >= 0) close(iFd);
  }
};

namespace {
std::mutex gNamedGuard;
std::map<std::string, std::weak_ptr<SNamedMutex>>& NamedTable() {
  static auto* table = new std::map<std::string, std::weak_ptr<SNamedMutex>>;
  return *table;
}

// Any byte outside [A-Za-z0-9._-] becomes %XX, so every name is one file name.
std::string sLockFileName(const std::string& name) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "mutex-";
  for (unsigned char c : name) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == '-' || (c == '.' && !out.empty());
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

int iOpenLockFile(const std::string& file) {
  return open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Takes the file lock for this process; false when the file cannot be had.
bool oLockFile(SNamedMutex& m) {
  if (m.sFile.empty()) return true;
  if (m.iFd >= 0 && m.iFdPid != getpid()) {  // inherited over fork: not ours
    close(m.iFd);
    m.iFd = -1;
  }
  if (m.iFd < 0) {
    m.iFd = iOpenLockFile(m.sFile);
    m.iFdPid = getpid();
    if (m.iFd < 0) return false;
  }
  while (flock(m.iFd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}
}  // namespace

CMutexSectObj::CMutexSectObj(const char* name) {
  if (!name || !*name) {
    mpHandle = std::make_shared<SNamedMutex>();
    return;
  }
  std::string folder = fundel::sUserPrivateFolder();
  if (folder.empty()) return;
  std::string file = folder + "/" + sLockFileName(name);
  std::lock_guard<std::mutex> lock(gNamedGuard);
  auto& slot = NamedTable()[file];
  mpHandle = slot.lock();
  if (mpHandle) return;
  int fd = iOpenLockFile(file);
  if (fd < 0) return;
  mpHandle = std::make_shared<SNamedMutex>();
  mpHandle->sFile = file;
  mpHandle->iFd = fd;
  mpHandle->iFdPid = getpid();
  slot = mpHandle;
}

CMutexSectObj::~CMutexSectObj() {
  if (!mpHandle || mpHandle->sFile.empty()) return;
  std::lock_guard<std::mutex> lock(gNamedGuard);
  std::string file = mpHandle->sFile;
  mpHandle.reset();
  auto it = NamedTable().find(file);
  if (it != NamedTable().end() && it->second.expired()) NamedTable().erase(it);
}

CMutexSect::CMutexSect(const CMutexSectObj& mutex) : mpHandle(mutex.rpGetHandle()) {
  if (!mpHandle) return;
  SNamedMutex& m = *mpHandle;
  std::unique_lock<std::mutex> lock(m.guard);
  auto self = std::this_thread::get_id();
  if (m.uDepth > 0 && m.owner == self) {
    ++m.uDepth;
    mbOwned = true;
    return;
  }
  m.freed.wait(lock, [&] { return m.uDepth == 0; });
  m.owner = self;
  m.uDepth = 1;  // claims the name within the process while waiting for the file
  lock.unlock();
  bool locked = oLockFile(m);
  lock.lock();
  if (!locked) {
    m.uDepth = 0;
    m.owner = {};
    m.freed.notify_one();
    return;
  }
  mbOwned = true;
}

CMutexSect::~CMutexSect() {
  if (!mbOwned) return;
  SNamedMutex& m = *mpHandle;
  std::lock_guard<std::mutex> lock(m.guard);
  if (--m.uDepth > 0) return;
  if (m.iFd >= 0) flock(m.iFd, LOCK_UN);
  m.owner = {};
  m.freed.notify_one();
}
