// Timing of the document-list requests. Requests run on the user-interface
// thread and in workers, so the figures are kept under a lock.
#pragma once

#include <cstdint>

// Before a request: counts it and notes its start.
void StartTiming();
// After a successful request only: adds its duration in milliseconds.
void EndTiming();
std::uint32_t uGetTimingCount();
std::uint32_t uGetTimingAverage();
std::uint32_t uGetTimingMax();
// 2147483647 until the first successful request.
std::uint32_t uGetTimingMin();
// Called after each successful request with the new figures (the main frame
// shows them); null for none.
using PFN_TimingChanged = void (*)();
void SetTimingObserver(PFN_TimingChanged observer);
// The figures of a process that has made no request yet.
void ResetTiming();
