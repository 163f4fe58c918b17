#include "quillon/server/request_statistics.h"

#include <cmath>
#include <mutex>

#include "fundel/dates.h"

namespace {

struct SRequestStatistics {
  std::uint32_t muCount = 0;
  LARGE_INTEGER mStart{};
  std::uint64_t muTotal = 0;
  std::uint32_t muMin = 0x7FFFFFFF;
  std::uint32_t muMax = 0;
  std::uint32_t muAverage = 0;
};

std::mutex gStatisticsLock;
SRequestStatistics gStatistics;
PFN_TimingChanged gpfnTimingObserver = nullptr;

}  // namespace

void StartTiming() {
  std::lock_guard lock(gStatisticsLock);
  ++gStatistics.muCount;
  GetStartTime(gStatistics.mStart);
}

void EndTiming() {
  PFN_TimingChanged observer;
  {
    std::lock_guard lock(gStatisticsLock);
    const auto duration = static_cast<std::uint32_t>(uEndTime(gStatistics.mStart) / 1000);
    gStatistics.muTotal += duration;
    if (duration < gStatistics.muMin) gStatistics.muMin = duration;
    if (duration > gStatistics.muMax) gStatistics.muMax = duration;
    if (gStatistics.muCount)
      gStatistics.muAverage = static_cast<std::uint32_t>(
          std::fabs(static_cast<double>(gStatistics.muTotal) / static_cast<double>(gStatistics.muCount)));
    observer = gpfnTimingObserver;
  }
  if (observer) observer();
}

std::uint32_t uGetTimingCount() { std::lock_guard lock(gStatisticsLock); return gStatistics.muCount; }
std::uint32_t uGetTimingAverage() { std::lock_guard lock(gStatisticsLock); return gStatistics.muAverage; }
std::uint32_t uGetTimingMax() { std::lock_guard lock(gStatisticsLock); return gStatistics.muMax; }
std::uint32_t uGetTimingMin() { std::lock_guard lock(gStatisticsLock); return gStatistics.muMin; }

void SetTimingObserver(PFN_TimingChanged observer) {
  std::lock_guard lock(gStatisticsLock);
  gpfnTimingObserver = observer;
}

void ResetTiming() {
  std::lock_guard lock(gStatisticsLock);
  gStatistics = {};
}
