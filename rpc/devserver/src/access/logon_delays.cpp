#include "access/logon_delays.h"

#include <algorithm>
#include <cctype>

namespace devserver {
namespace {

// Names remembered at most; the one used longest ago makes room.
constexpr std::size_t kMostNames = 4096;

}  // namespace

CLogonDelays::Clock::duration CLogonDelays::Delay(int failures) {
  if (failures < kFreeFailures) return Clock::duration::zero();
  const int doublings = std::min(failures - kFreeFailures, 5);
  return std::min<Clock::duration>(std::chrono::seconds(1 << doublings), std::chrono::seconds(30));
}

// User names are compared without case, as the users table does.
std::string CLogonDelays::sKey(const std::string& name) {
  std::string key = name;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

void CLogonDelays::MakeRoom() {
  if (mNames.size() < kMostNames) return;
  auto oldest = mNames.end();
  for (auto it = mNames.begin(); it != mNames.end(); ++it)
    if (!it->second.bBusy && (oldest == mNames.end() || it->second.last < oldest->second.last)) oldest = it;
  if (oldest != mNames.end()) mNames.erase(oldest);
}

bool CLogonDelays::oWaitForTurn(const std::string& name) {
  const std::string key = sKey(name);
  std::unique_lock lock(mMutex);
  for (;;) {
    if (mbStopping) return false;
    auto it = mNames.find(key);
    if (it == mNames.end()) return true;  // no wrong password lately
    SName& entry = it->second;
    if (entry.iFailures < kFreeFailures) return true;
    if (!entry.bBusy && Clock::now() >= entry.next) {
      entry.bBusy = true;
      return true;
    }
    if (entry.bBusy)
      mChanged.wait(lock);
    else
      mChanged.wait_until(lock, entry.next);
  }
}

void CLogonDelays::Done(const std::string& name, EAttempt attempt) {
  const std::string key = sKey(name);
  std::string logLine;
  {
    std::lock_guard lock(mMutex);
    if (attempt == EAttempt::eRight) {
      mNames.erase(key);
    } else if (attempt == EAttempt::eUndecided) {
      if (auto it = mNames.find(key); it != mNames.end()) it->second.bBusy = false;
    } else {
      if (mNames.find(key) == mNames.end()) MakeRoom();
      SName& entry = mNames[key];
      entry.bBusy = false;
      entry.iFailures = std::min(entry.iFailures + 1, 1000);
      entry.last = Clock::now();
      entry.next = entry.last + Delay(entry.iFailures);
      if (entry.iFailures >= kFreeFailures && !entry.bLogged) {
        entry.bLogged = true;
        std::string shown;
        for (char c : name.substr(0, 64)) shown += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
        logLine = "log-ons of \"" + shown + "\" are answered after a growing delay: " +
                  std::to_string(entry.iFailures) + " wrong passwords";
      }
    }
  }
  mChanged.notify_all();
  if (!logLine.empty() && mLog) mLog(logLine);
}

void CLogonDelays::Stop() {
  {
    std::lock_guard lock(mMutex);
    mbStopping = true;
  }
  mChanged.notify_all();
}

}  // namespace devserver
