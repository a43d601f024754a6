// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window puts the picture: exact pixels at a whole factor, else
// the largest 4:3 area, held at the smallest whole factor that covers it.
#include <gtest/gtest.h>

#include "platform/window/window_fit.h"

namespace {

struct Case {
  int w, h;
  platform::Fit expected;
};

TEST(WindowFit, FillsTheLargestFourThirdsArea) {
  const Case cases[] = {
      // whole factors, letterboxed or not: copied
      {640, 480, {0, 0, 640, 480, 1, false}},
      {1280, 960, {0, 0, 1280, 960, 1, false}},
      {1280, 1024, {0, 32, 1280, 960, 1, false}},
      {2560, 1440, {320, 0, 1920, 1440, 1, false}},
      // the projectors: doubled, then filtered down
      {1366, 768, {171, 0, 1024, 768, 2, true}},
      {1024, 768, {0, 0, 1024, 768, 2, true}},
      {1280, 800, {107, 0, 1066, 800, 2, true}},
      {1600, 900, {200, 0, 1200, 900, 2, true}},
      {1920, 1080, {240, 0, 1440, 1080, 3, true}},
      // a window a little larger than a whole factor is filled too
      {1300, 980, {0, 2, 1300, 975, 3, true}},
      // smaller than the picture (no window manager to hold the minimum)
      {320, 240, {0, 0, 320, 240, 1, true}},
      {1, 1, {0, 0, 1, 1, 1, true}},
  };
  for (const Case& c : cases) {
    const platform::Fit f = platform::fit(c.w, c.h);
    const platform::Fit& e = c.expected;
    EXPECT_EQ(f.x, e.x) << c.w << "x" << c.h;
    EXPECT_EQ(f.y, e.y) << c.w << "x" << c.h;
    EXPECT_EQ(f.w, e.w) << c.w << "x" << c.h;
    EXPECT_EQ(f.h, e.h) << c.w << "x" << c.h;
    EXPECT_EQ(f.factor, e.factor) << c.w << "x" << c.h;
    EXPECT_EQ(f.smooth, e.smooth) << c.w << "x" << c.h;
  }
}

}  // namespace
