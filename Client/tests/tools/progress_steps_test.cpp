// The bar arithmetic of the progress windows.
#include <gtest/gtest.h>

#include <vector>

#include "quillon/tools/progress_steps.h"

namespace {

// Checks the bar position that CProgressSteps computes as its calls arrive in sequence: SetSteps,
// Reset, then NextStep with optional halfway and sub-step calls inside each step. The numbers fit
// a bar of 1000 shared equally by the steps, with fractions cut off. SetPerMille drives the bar
// without any step calls.
TEST(CProgressStepsTest, StepsAndSubStepsOfFourSteps) {
  CProgressSteps steps;
  steps.SetSteps(4);
  steps.Reset();
  EXPECT_EQ(steps.iGetPos(), 12);
  steps.NextStep();
  EXPECT_EQ(steps.iGetPos(), 62);
  steps.NextStep();
  EXPECT_EQ(steps.iGetPos(), 312);
  // A step is 250 wide here, and halfway is 45 % of it: 250 + 112 = 362. The five sub-steps share
  // the next 125, so each adds 25 and the last ends at 95 %, 487.
  steps.SetStepHalfway();
  EXPECT_EQ(steps.iGetPos(), 362);
  steps.SetSubSteps(5);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    steps.NextSubStep();
    seen.push_back(steps.iGetPos());
  }
  EXPECT_EQ(seen, (std::vector<int>{387, 412, 437, 462, 487}));
}

TEST(CProgressStepsTest, NextStepNeverMovesBack) {
  CProgressSteps steps;
  steps.SetSteps(2);
  steps.Reset();
  steps.NextStep();
  steps.SetSubSteps(1);
  steps.NextSubStep();  // 95 % of step 1: 475
  steps.NextSubStep();  // beyond the step: 725
  ASSERT_EQ(steps.iGetPos(), 725);
  steps.NextStep();  // the quarter of step 2 is 625
  EXPECT_EQ(steps.iGetPos(), 725);
}

TEST(CProgressStepsTest, EdgesOfTheCounts) {
  CProgressSteps none;
  none.SetSteps(0);
  none.Reset();
  none.NextStep();
  none.SetStepHalfway();
  none.NextSubStep();
  none.SetPerMille(500);
  EXPECT_EQ(none.iGetPos(), 0) << "no steps: every bar operation is inert";

  CProgressSteps noSubSteps;
  noSubSteps.SetSteps(4);
  noSubSteps.Reset();
  noSubSteps.NextStep();
  noSubSteps.NextSubStep();
  EXPECT_EQ(noSubSteps.iGetPos(), 237) << "without sub-steps the first one is 95 % of the step";

  CProgressSteps early;
  early.SetSteps(4);
  early.Reset();
  early.SetStepHalfway();
  EXPECT_EQ(early.iGetPos(), 0) << "halfway before the first step stays at the start";
}

TEST(CProgressStepsTest, PerMilleMapsOntoTheFirstHalf) {
  const int cases[][2] = {{0, 50}, {500, 250}, {1000, 450}, {-5, 50}, {2000, 450}};
  for (const auto& c : cases) {
    CProgressSteps steps;
    steps.SetPerMille(c[0]);
    // No SetSteps call is needed. The input is limited to 0..1000 and mapped onto 50..450: 500
    // gives 50 + 200 = 250.
    EXPECT_EQ(steps.iGetPos(), c[1]) << c[0];
  }
}

TEST(CProgressStepsTest, AllStepsDone) {
  CProgressSteps steps;
  steps.SetSteps(2);
  steps.Reset();
  steps.NextStep();
  EXPECT_FALSE(steps.oAllStepsDone());
  steps.NextStep();
  // True as soon as the last step has begun, not when it ends.
  EXPECT_TRUE(steps.oAllStepsDone());
}

}  // namespace
