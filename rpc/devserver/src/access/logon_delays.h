// Log-on attempts after wrong passwords. The delays belong to the
// association group that gave the wrong passwords: from its third wrong
// password on, each further attempt of the group is answered only after a
// delay since its last wrong one (1 s, doubling up to 30 s), one attempt of
// the group at a time; its right password ends its delays. Another group is
// not held up by them, whatever user name it gives: of one user name at most
// kChecksPerName passwords are checked at once, so that many groups cannot
// guess side by side, and a check takes only the time of the hash. The log
// hears of a group's delays once, when they start.
//
// A user name also keeps its wrong passwords from every group, so that a new
// association for each guess gains nothing: from its kFreeNameFailures-th
// wrong password on (within kNameMemory of the last), the name's wrong
// answers go out one at a time, up to kNameDelay apart (a quarter second
// doubling). A guesser waits for its answer before it learns anything, so
// the name's passwords are checked no faster than its wrong answers go out;
// only while kMostHeld wrong answers wait is no further password of the
// name checked. A right password is checked while fewer wait and is
// answered at once. The log hears of a name's back-off once when it starts.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

class CLogonDelays {
 public:
  using Clock = std::chrono::steady_clock;
  explicit CLogonDelays(std::function<void(const std::string&)> log) : mLog(std::move(log)) {}
  // Waits for the group's turn and a free check of the name; false when the
  // server stops meanwhile.
  bool oWaitForTurn(std::uint64_t association, const std::string& name);
  enum class EAttempt { eRight, eWrong, eUndecided };
  // Ends the turn with the attempt's result (undecided: the database failed).
  void Done(std::uint64_t association, const std::string& name, EAttempt attempt);
  // Wakes every waiting attempt for good.
  void Stop();

  static constexpr int kFreeFailures = 3;
  static constexpr int kChecksPerName = 4;
  static Clock::duration Delay(int failures);
  static constexpr int kFreeNameFailures = 5;
  static constexpr int kMostHeld = 32;
  static constexpr auto kNameDelay = std::chrono::seconds(1);
  static constexpr auto kNameMemory = std::chrono::minutes(15);
  // The gap between two wrong answers of a name with that many failures.
  static Clock::duration NameDelay(int failures);

 private:
  struct SGroup {
    int iFailures = 0;
    Clock::time_point next{};  // the earliest time of the next attempt
    bool bBusy = false;        // an attempt has its turn
    bool bLogged = false;
    Clock::time_point last{};
  };
  struct SName {
    int iFailures = 0;
    Clock::time_point last{};     // the last wrong password
    Clock::time_point release{};  // the earliest time of the next wrong answer
    int iHeld = 0;                // wrong answers waiting for their time
    bool bLogged = false;
  };
  static std::string sKey(const std::string& name);
  void MakeRoom();
  // The name's state with failures older than kNameMemory forgotten (the lock held).
  SName& rName(const std::string& key, Clock::time_point now);
  // Holds a wrong answer of the name until its turn (the lock held); a log
  // line when the name's back-off starts.
  void HoldWrongAnswer(std::unique_lock<std::mutex>& lock, const std::string& key, const std::string& name,
                       std::string& logLine);

  std::function<void(const std::string&)> mLog;
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::map<std::uint64_t, SGroup> mGroups;  // by association group
  std::map<std::string, int> mChecks;       // checks running, by user name
  std::map<std::string, SName> mNames;      // wrong passwords, by user name
  bool mbStopping = false;
};

}  // namespace devserver
