/*
 * Slows down password guessing with two sets of books, one per association and one per lower-cased
 * user name. An attempt calls oWaitForTurn, which blocks until both are free, and after a true
 * return it must call Done with the same association and name to give the turn back. Done also
 * holds back a wrong answer and records the failure. The maps share one mutex and one condition
 * variable, so a woken waiter has to check its conditions again.
 */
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
  // With 3 failures the delay is 1 s, with 4 it is 2 s, with 7 it is 16 s; from 8 on the shift
  // gives 32 s, which the limit below cuts to 30 s.
  const int doublings = std::min(failures - kFreeFailures, 5);
  return std::min<Clock::duration>(std::chrono::seconds(1 << doublings), std::chrono::seconds(30));
}

CLogonDelays::Clock::duration CLogonDelays::NameDelay(int failures) {
  if (failures < kFreeNameFailures) return Clock::duration::zero();
  // 5 failures give 250 ms, 6 give 500 ms and 7 give 1 s; more would double further but are cut to
  // kNameDelay.
  const int doublings = std::min(failures - kFreeNameFailures, 4);
  return std::min<Clock::duration>(std::chrono::milliseconds(250) * (1 << doublings), kNameDelay);
}

// User names are compared without case, as the users table does.
std::string CLogonDelays::sKey(const std::string& name) {
  std::string key = name;
  // tolower accepts no negative value other than EOF, so the char is made unsigned first.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

CLogonDelays::SName& CLogonDelays::rName(const std::string& key, Clock::time_point now) {
  // Only a new name needs room. Names with held answers are passed over, because HoldWrongAnswer
  // still has to count them down; if all are held, the map grows past the limit.
  if (mNames.size() >= kMostGroups && mNames.find(key) == mNames.end()) {
    auto oldest = mNames.end();
    for (auto it = mNames.begin(); it != mNames.end(); ++it)
      if (it->second.iHeld == 0 && (oldest == mNames.end() || it->second.last < oldest->second.last)) oldest = it;
    if (oldest != mNames.end()) mNames.erase(oldest);
  }
  SName& state = mNames[key];
  // Old failures are dropped at the name's next wrong password, not by a timer. While answers are
  // held the state stays, since a reset would lose iHeld.
  if (state.iHeld == 0 && state.iFailures > 0 && now - state.last > kNameMemory) state = SName{};
  return state;
}

void CLogonDelays::HoldWrongAnswer(std::unique_lock<std::mutex>& lock, const std::string& key,
                                   const std::string& name, std::string& logLine) {
  const Clock::time_point now = Clock::now();
  SName& state = rName(key, now);
  // The cap keeps the counter from overflowing; the delay has long reached its maximum by then.
  state.iFailures = std::min(state.iFailures + 1, 1000);
  state.last = now;
  if (state.iFailures < kFreeNameFailures) return;
  if (!state.bLogged) {
    state.bLogged = true;
    std::string shown;
    for (char c : name.substr(0, 64)) shown += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
    logLine = "wrong passwords for \"" + shown + "\" from any association are answered one at a time: " +
              std::to_string(state.iFailures) + " wrong passwords";
  }
  // Answers queue behind each other: a fifth failure at 0 s is released at 0.25 s, and a sixth at
  // 0.1 s is released at 0.25 + 0.5 = 0.75 s.
  state.release = std::max(state.release, now) + NameDelay(state.iFailures);
  // Copied because later wrong answers move state.release on while the wait below has given up the
  // lock.
  const Clock::time_point release = state.release;
  ++state.iHeld;
  mChanged.notify_all();  // the name's check slot is free meanwhile
  mChanged.wait_until(lock, release, [&] { return mbStopping || Clock::now() >= release; });
  // The entry still exists, as rName erases none with iHeld above zero. Attempts blocked by
  // kMostHeld are woken by the notify at the end of Done.
  --mNames[key].iHeld;
}

void CLogonDelays::MakeRoom() {
  if (mGroups.size() < kMostGroups) return;
  auto oldest = mGroups.end();
  // Busy groups are spared, since their attempt still has to record its result. A group without a
  // wrong password has the default time in last and so goes first.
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
    const auto named = mNames.find(key);
    const bool held = named != mNames.end() && named->second.iHeld >= kMostHeld;
    // These conditions have no known end time, so the wait relies on the notify from Done,
    // HoldWrongAnswer or Stop.
    if (group.bBusy || held || (checks != mChecks.end() && checks->second >= kChecksPerName)) {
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
  std::string logLine, nameLine;
  {
    std::unique_lock lock(mMutex);
    // The check is given back before the answer is held, so that another password of the name can
    // be checked meanwhile.
    if (auto checks = mChecks.find(key); checks != mChecks.end() && --checks->second <= 0) mChecks.erase(checks);
    // The group's attempt goes on (busy) while the name holds its wrong answer.
    if (attempt == EAttempt::eWrong && !mbStopping) HoldWrongAnswer(lock, key, name, nameLine);
    // Looked up only now, because HoldWrongAnswer releases the lock while it waits.
    SGroup& group = mGroups[association];
    group.bBusy = false;
    if (attempt == EAttempt::eRight) {
      // This forgets the group's failures and its logged flag, but not the failures of the name.
      // An undecided attempt merely frees the turn.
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
  // Notifying and logging happen after the lock is released, so a slow log holds up no other
  // attempt.
  mChanged.notify_all();
  for (const std::string* line : {&nameLine, &logLine})
    if (!line->empty() && mLog) mLog(*line);
}

void CLogonDelays::Stop() {
  {
    // Setting the flag under the lock keeps a waiter from testing it just before the change and
    // then missing the notify.
    std::lock_guard lock(mMutex);
    mbStopping = true;
  }
  mChanged.notify_all();
}

}  // namespace devserver
