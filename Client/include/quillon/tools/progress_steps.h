// The bar of the progress windows without widgets: positions 0 to 1000 over
// a number of steps, each step filled by its sub-steps from 45 % to 95 %.
#pragma once

#include <cstdint>

class CProgressSteps {
 public:
  static constexpr int kFull = 1000;

  void SetSteps(std::uint64_t steps) { muSteps = steps; }
  void SetSubSteps(std::uint64_t steps) { muSubSteps = steps; }
  // Steps begun to 0; the bar at 50 / steps.
  void Reset();
  // The next step: a quarter into it, but the bar never moves back.
  void NextStep();
  // 45 % into the current step.
  void SetStepHalfway();
  // The next sub-step: from 45 % to 95 % of the current step (95 % at once
  // without a number of sub-steps).
  void NextSubStep();
  // The server's per mille 0 to 1000 as the positions 50 to 450.
  void SetPerMille(int value);
  void SetFull() { miPos = kFull; }
  // Every announced step was begun.
  bool oAllStepsDone() const { return muStepsDone == muSteps; }

  int iGetPos() const { return miPos; }
  std::uint64_t uGetSteps() const { return muSteps; }
  std::uint64_t uGetStepsDone() const { return muStepsDone; }

 private:
  void MoveTo(std::int64_t pos);

  std::uint64_t muSubStepsDone = 0;
  std::uint64_t muSubSteps = 0;
  std::uint64_t muStepsDone = 0;
  std::uint64_t muSteps = 1;
  int miPos = 0;
};
