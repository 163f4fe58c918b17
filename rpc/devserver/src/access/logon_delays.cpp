#include "access/logon_delays.h"

#include <algorithm>
#include <cctype>

namespace devserver {
namespace {

// Groups remembered at most; the one whose last wrong password is oldest
// makes room.
constexpr std::size_t kMostGroups = 4096;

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
  if (mGroups.size() < kMostGroups) return;
  auto oldest = mGroups.end();
  for (auto it = mGroups.begin(); it != mGroups.end(); ++it)
    if (!it->second.bBusy && (oldest == mGroups.end() || it->second.last < oldest->second.last)) oldest = it;
  if (oldest != mGroups.end()) mGroups.erase(oldest);
}

bool CLogonDelays::oWaitForTurn(std::uint64_t association, const std::string& name) {
  const std::string key = sKey(name);
  std::unique_lock lock(mMutex);
  if (mGroups.find(association) == mGroups.end()) MakeRoom();
  for (;;) {
    if (mbStopping) return false;
    // Looked up anew after each wait: a waiting group may have made room.
    SGroup& group = mGroups[association];
    const auto checks = mChecks.find(key);
    if (group.bBusy || (checks != mChecks.end() && checks->second >= kChecksPerName)) {
      mChanged.wait(lock);
    } else if (group.iFailures >= kFreeFailures && Clock::now() < group.next) {
      mChanged.wait_until(lock, group.next);
    } else {
      group.bBusy = true;
      ++mChecks[key];
      return true;
    }
  }
}

void CLogonDelays::Done(std::uint64_t association, const std::string& name, EAttempt attempt) {
  const std::string key = sKey(name);
  std::string logLine;
  {
    std::lock_guard lock(mMutex);
    if (auto checks = mChecks.find(key); checks != mChecks.end() && --checks->second <= 0) mChecks.erase(checks);
    SGroup& group = mGroups[association];
    group.bBusy = false;
    if (attempt == EAttempt::eRight) {
      mGroups.erase(association);
    } else if (attempt == EAttempt::eWrong) {
      group.iFailures = std::min(group.iFailures + 1, 1000);
      group.last = Clock::now();
      group.next = group.last + Delay(group.iFailures);
      if (group.iFailures >= kFreeFailures && !group.bLogged) {
        group.bLogged = true;
        std::string shown;
        for (char c : name.substr(0, 64)) shown += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
        logLine = "log-ons of association " + std::to_string(association) + " (last for \"" + shown +
                  "\") are answered after a growing delay: " + std::to_string(group.iFailures) + " wrong passwords";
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
