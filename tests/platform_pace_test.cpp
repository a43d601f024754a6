// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pace, over a simulated clock in milliseconds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pace.h"

namespace {

// Runs steps that each take work[k] ms at a pace of one step per `step` ms;
// returns when each step ended (after its sleep, if any).
std::vector<long> run(const std::vector<long>& work, long step) {
  long now = 0, deadline = 0;
  std::vector<long> ends;
  for (const long w : work) {
    now += w;
    deadline = platform::next_deadline(deadline, now, step);
    if (now < deadline) now = deadline;
    ends.push_back(now);
  }
  return ends;
}

TEST(Pace, StepsEndOnTheBeatWhateverTheyTake) {
  const std::vector<long> ends = run({3, 24, 10, 0, 17, 25, 1}, 25);
  for (size_t k = 0; k < ends.size(); ++k) EXPECT_EQ(ends[k], 25 * static_cast<long>(k + 1)) << k;
}

TEST(Pace, SlowStepsAreNeverSlept) {
  const std::vector<long> ends = run(std::vector<long>(50, 40), 25);
  EXPECT_EQ(ends.back(), 50 * 40);
}

TEST(Pace, AfterAStallOnlyOneStepIsCaughtUp) {
  std::vector<long> work(10, 10);
  work.push_back(1000);  // the window was dragged, say
  work.insert(work.end(), 10, 10);
  const std::vector<long> ends = run(work, 25);
  EXPECT_EQ(ends[10], 250 + 1000);           // the stalled step is not slept
  EXPECT_EQ(ends[11], 1260);                 // one step of debt, run at once
  for (size_t k = 12; k < ends.size(); ++k)  // then a new beat, no burst
    EXPECT_EQ(ends[k], 1275 + 25 * static_cast<long>(k - 12)) << k;
}

}  // namespace
