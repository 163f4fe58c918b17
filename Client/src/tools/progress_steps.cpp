#include "quillon/tools/progress_steps.h"

#include <algorithm>

namespace {

// Signed, so that a position before the first step is 0 instead of a
// wrapped-around number.
std::int64_t iSigned(std::uint64_t value) { return static_cast<std::int64_t>(value); }

}  // namespace

void CProgressSteps::MoveTo(std::int64_t pos) { miPos = static_cast<int>(std::clamp<std::int64_t>(pos, 0, kFull)); }

void CProgressSteps::Reset() {
  muStepsDone = 0;
  if (muSteps != 0) MoveTo(50 / iSigned(muSteps));
}

void CProgressSteps::NextStep() {
  if (muSteps == 0) return;
  muSubStepsDone = 0;
  ++muStepsDone;
  const std::int64_t target = (iSigned(muStepsDone - 1) * 1000 + 250) / iSigned(muSteps);
  if (target > miPos) MoveTo(target);
}

void CProgressSteps::SetStepHalfway() {
  if (muSteps == 0) return;
  MoveTo((iSigned(muStepsDone) * 1000 - 550) / iSigned(muSteps));
}

void CProgressSteps::NextSubStep() {
  if (muSteps == 0) return;
  ++muSubStepsDone;
  const std::int64_t part = muSubSteps ? iSigned(muSubStepsDone) * 500 / iSigned(muSubSteps) : 500;
  MoveTo((iSigned(muStepsDone) * 1000 - 550 + part) / iSigned(muSteps));
}

void CProgressSteps::SetPerMille(int value) {
  if (muSteps == 0) return;
  MoveTo(50 + std::int64_t{std::clamp(value, 0, 1000)} * 400 / 1000);
}
