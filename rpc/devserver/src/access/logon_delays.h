// Log-on attempts after wrong passwords. From the third wrong password for a
// user name on, each further attempt for that name is answered only after a
// delay since the last wrong one (1 s, doubling up to 30 s), one attempt at a
// time; a right password ends the delays of the name. The log hears of a
// name's delays once, when they start.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

class CLogonDelays {
 public:
  using Clock = std::chrono::steady_clock;
  explicit CLogonDelays(std::function<void(const std::string&)> log) : mLog(std::move(log)) {}
  // Waits for the name's turn; false when the server stops meanwhile.
  bool oWaitForTurn(const std::string& name);
  enum class EAttempt { eRight, eWrong, eUndecided };
  // Ends the turn with the attempt's result (undecided: the database failed).
  void Done(const std::string& name, EAttempt attempt);
  // Wakes every waiting attempt for good.
  void Stop();

  static constexpr int kFreeFailures = 3;
  static Clock::duration Delay(int failures);

 private:
  struct SName {
    int iFailures = 0;
    Clock::time_point next{};  // the earliest time of the next attempt
    bool bBusy = false;        // an attempt has its turn
    bool bLogged = false;
    Clock::time_point last{};
  };
  static std::string sKey(const std::string& name);
  void MakeRoom();

  std::function<void(const std::string&)> mLog;
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::map<std::string, SName> mNames;
  bool mbStopping = false;
};

}  // namespace devserver
