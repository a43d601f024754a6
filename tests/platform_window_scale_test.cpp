// SPDX-License-Identifier: GPL-3.0-or-later
// The picture brought to the window's size on the processor: exact pixels at
// whole factors, sharp elsewhere, and an update of what changed that gives
// what a whole redraw gives, inside the bands it reports.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/window/window_scale.h"

namespace {

using platform::Band;
using platform::Framebuffer;
using platform::Scaler;

uint32_t colour_of(const Framebuffer& fb, int x, int y) {
  const platform::Rgb c = fb.shown(fb.at(x, y));
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

std::unique_ptr<Framebuffer> pattern() {
  auto fb = std::make_unique<Framebuffer>();
  for (int y = 0; y < platform::kHeight; ++y)
    for (int x = 0; x < platform::kWidth; ++x) fb->set(x, y, static_cast<uint8_t>((x * 7 + y * 3 + x * y) % 16));
  return fb;
}

TEST(WindowScale, WholeFactorsRepeatEachPixel) {
  const auto fb = pattern();
  for (int n : {1, 2, 3}) {
    Scaler s;
    s.resize(platform::kWidth * n, platform::kHeight * n, n);
    s.update(*fb, true);
    int wrong = 0;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x)
        wrong += s.pixels()[static_cast<std::size_t>(y) * s.width() + x] != colour_of(*fb, x / n, y / n);
    EXPECT_EQ(wrong, 0) << "factor " << n;
  }
}

// One white column (or row) on black spreads over no more output pixels
// than the scale and one blended, and over no fewer than the scale's whole
// part: nothing is smeared, nothing is lost.
TEST(WindowScale, OtherSizesStaySharp) {
  struct Case {
    int w, h, held;
  };
  for (const Case c : {Case{1024, 768, 2}, Case{1066, 800, 2}, Case{1440, 1080, 3}, Case{1300, 975, 3}}) {
    for (bool columns : {true, false}) {
      const int n = columns ? platform::kWidth : platform::kHeight;
      const int out = columns ? c.w : c.h;
      const int most = (out + n - 1) / n + 1, least = out / n;
      Scaler s;
      s.resize(c.w, c.h, c.held);
      auto fb = std::make_unique<Framebuffer>();
      s.update(*fb, true);
      for (int line = 0; line < n; line += 7) {
        for (int i = 0; i < (columns ? platform::kHeight : platform::kWidth); ++i)
          columns ? fb->set(line, i, 15) : fb->set(i, line, 15);
        s.update(*fb, false);
        int lit = 0;
        for (int i = 0; i < out; ++i)
          lit += (columns ? s.pixels()[static_cast<std::size_t>(c.h / 2) * c.w + i]
                          : s.pixels()[static_cast<std::size_t>(i) * c.w + c.w / 2]) != 0;
        EXPECT_LE(lit, most) << c.w << "x" << c.h << (columns ? " column " : " row ") << line;
        EXPECT_GE(lit, least) << c.w << "x" << c.h << (columns ? " column " : " row ") << line;
        fb->pixels.fill(0);
      }
    }
  }
}

// Changes of a few kinds, one after the other; after each the update equals
// a whole redraw, and every pixel that changed lies in a band it reported.
TEST(WindowScale, UpdatesEqualAWholeRedraw) {
  struct Size {
    int w, h, held;
  };
  for (const Size z : {Size{640, 480, 1}, Size{1280, 960, 2}, Size{1024, 768, 2}, Size{1440, 1080, 3}}) {
    auto fb = pattern();
    Scaler live;
    live.resize(z.w, z.h, z.held);
    live.update(*fb, true);
    const auto change = [&](int step) {
      switch (step) {
        case 0: fb->set(0, 0, 3); break;      // a corner
        case 1: fb->set(639, 479, 9); break;  // the other
        case 2:
          for (int x = 100; x < 140; ++x) fb->set(x, 200, 14);
          break;  // a short line
        case 3:
          for (int y = 0; y < 480; ++y) fb->set(321, y, 12);
          break;  // a whole column
        case 4:   // two far apart areas
          for (int y = 10; y < 30; ++y)
            for (int x = 600; x < 640; ++x) fb->set(x, y, 1);
          for (int y = 400; y < 410; ++y)
            for (int x = 0; x < 5; ++x) fb->set(x, y, 2);
          break;
        case 5: fb->background = 4; break;  // every pixel of colour 0
        default: break;                     // nothing
      }
    };
    for (int step = 0; step <= 6; ++step) {
      const std::vector<uint32_t> before(live.pixels(), live.pixels() + static_cast<std::size_t>(z.w) * z.h);
      change(step);
      const std::vector<Band> bands = live.update(*fb, false);
      Scaler whole;
      whole.resize(z.w, z.h, z.held);
      whole.update(*fb, true);
      int wrong = 0, outside = 0;
      for (int y = 0; y < z.h; ++y)
        for (int x = 0; x < z.w; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * z.w + x;
          wrong += live.pixels()[i] != whole.pixels()[i];
          if (live.pixels()[i] == before[i]) continue;
          bool inside = false;
          for (const Band& b : bands) inside |= x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
          outside += !inside;
        }
      EXPECT_EQ(wrong, 0) << z.w << "x" << z.h << " step " << step;
      EXPECT_EQ(outside, 0) << z.w << "x" << z.h << " step " << step;
      if (step == 6) {
        EXPECT_TRUE(bands.empty()) << z.w << "x" << z.h << ": nothing changed, yet a band";
      }
    }
  }
}

}  // namespace
