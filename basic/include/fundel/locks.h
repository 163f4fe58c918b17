// Locks: a recursive process-local section and a named lock shared by processes.
//
// CCritSectObj / CCritSect: a recursive mutex and the scoped lock that enters
// it; a CCritSect on a null pointer does nothing.
// CMutexSectObj / CMutexSect: a named lock that excludes all threads of all
// processes of the same user that open the same name, re-entrant for the
// owning thread. It rests on an flock(2) lock file in the user's runtime
// folder, so the kernel releases it when an owner dies; the next waiter then
// takes it over (the abandoned case). A null name gives a lock of this
// process only.
#pragma once

#include <memory>
#include <mutex>

class CCritSectObj {
 public:
  CCritSectObj() = default;
  // No thread may hold the section when it is destroyed.
  ~CCritSectObj() = default;
  CCritSectObj(const CCritSectObj&) = delete;
  CCritSectObj& operator=(const CCritSectObj&) = delete;

  void Enter() { mMutex.lock(); }
  void Leave() { mMutex.unlock(); }

 private:
  std::recursive_mutex mMutex;
};

class CCritSect {
 public:
  // Waits without time-out until the section is entered; null does nothing.
  explicit CCritSect(CCritSectObj* section) : mpSection(section) {
    if (mpSection) mpSection->Enter();
  }
  ~CCritSect() {
    if (mpSection) mpSection->Leave();
  }
  CCritSect(const CCritSect&) = delete;
  CCritSect& operator=(const CCritSect&) = delete;

 private:
  CCritSectObj* mpSection;
};

struct SNamedMutex;  // shared state of one name in this process

class CMutexSectObj {
 public:
  // Opens (or creates) the named lock; null or empty: a lock of this process
  // only. A name that cannot be opened gives an object without handle,
  // whose CMutexSect then excludes nothing.
  explicit CMutexSectObj(const char* name);
  ~CMutexSectObj();
  CMutexSectObj(const CMutexSectObj&) = delete;
  CMutexSectObj& operator=(const CMutexSectObj&) = delete;

  bool oIsValid() const { return mpHandle != nullptr; }
  const std::shared_ptr<SNamedMutex>& rpGetHandle() const { return mpHandle; }

 private:
  std::shared_ptr<SNamedMutex> mpHandle;
};

class CMutexSect {
 public:
  // Waits without time-out until this thread owns the lock; a lock whose
  // owner died is taken over the same way.
  explicit CMutexSect(const CMutexSectObj& mutex);
  ~CMutexSect();
  CMutexSect(const CMutexSect&) = delete;
  CMutexSect& operator=(const CMutexSect&) = delete;

 private:
  std::shared_ptr<SNamedMutex> mpHandle;
  bool mbOwned = false;
};
