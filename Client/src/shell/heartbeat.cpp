#include "quillon/shell/heartbeat.h"

#include <chrono>

#include "quillon/base/globals.h"
#include "quillon/server/session_calls.h"

std::uint32_t uHeartbeatIntervalMs(std::int32_t seconds) {
  const std::uint32_t product = static_cast<std::uint32_t>(seconds) * 1000u;
  if (product == 0) return 0;
  return product < 60 ? 60 : product;
}

CHeartbeat::CHeartbeat(FnBeat beat) : mBeat(beat ? std::move(beat) : FnBeat(oRpcHeartBeat)) {}

CHeartbeat::~CHeartbeat() { Stop(); }

void CHeartbeat::Start(std::uint32_t intervalMs) {
  if (intervalMs == 0 || mThread.joinable()) return;
  mbStop = false;
  mThread = std::thread([this, intervalMs] { Run(intervalMs); });
}

void CHeartbeat::Stop() {
  if (!mThread.joinable()) return;
  {
    std::lock_guard lock(mLock);
    mbStop = true;
  }
  mWake.notify_all();
  mThread.join();
}

void CHeartbeat::Run(std::uint32_t intervalMs) {
  std::unique_lock lock(mLock);
  for (;;) {
    if (mWake.wait_for(lock, std::chrono::milliseconds(intervalMs), [this] { return mbStop; })) return;
    lock.unlock();
    SetConnectionState(mBeat() ? 1 : 0);
    lock.lock();
  }
}
