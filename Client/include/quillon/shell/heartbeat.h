// The heartbeat worker: calls the server's keep-alive at a fixed interval for
// the life of the main frame and keeps the outcome as the connection state
// (1 reached, 0 failed; 255 until the first beat).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// The interval in milliseconds from the setting "HeartbeatInterval" in
// seconds: multiplied in 32 bits, 0 stays 0 (no heartbeat), a wrapped product
// below 60 becomes 60.
std::uint32_t uHeartbeatIntervalMs(std::int32_t seconds);

class CHeartbeat {
 public:
  using FnBeat = std::function<bool()>;
  // beat: the keep-alive call; by default the server's.
  explicit CHeartbeat(FnBeat beat = {});
  ~CHeartbeat();  // stops
  // Starts the loop unless the interval is 0 or it runs already.
  void Start(std::uint32_t intervalMs);
  // Wakes the loop at once and joins it.
  void Stop();
  bool oIsRunning() const { return mThread.joinable(); }

 private:
  void Run(std::uint32_t intervalMs);
  FnBeat mBeat;
  std::mutex mLock;
  std::condition_variable mWake;
  bool mbStop = false;
  std::thread mThread;
};
