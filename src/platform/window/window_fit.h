// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the picture goes in an output of w x h pixels, and at which size the
// window holds it. A whole factor of 640x480 is shown with exact pixels,
// scaled by the renderer. Any other size gets the largest 4:3 area filled,
// sharply: the picture is held at the smallest whole factor that covers the
// area and brought down to it with linear filtering, so every pixel keeps its
// width to within one blended column.
#include <algorithm>

#include "platform/graphics/framebuffer.h"

namespace platform {

struct Fit {
  int x, y, w, h;  // the area, in output pixels
  int factor;      // the picture is held at 640*factor x 480*factor
  bool smooth;     // filtered down rather than copied
};

inline Fit fit(int w, int h) {
  int aw = w, ah = h;
  if (w * kHeight <= h * kWidth)
    ah = w * kHeight / kWidth;
  else
    aw = h * kWidth / kHeight;
  aw = std::max(aw, 1);
  ah = std::max(ah, 1);
  const int n = std::min(w / kWidth, h / kHeight);
  if (n >= 1 && aw == kWidth * n && ah == kHeight * n) return {(w - aw) / 2, (h - ah) / 2, aw, ah, 1, false};
  return {(w - aw) / 2, (h - ah) / 2, aw, ah, std::max(1, (aw + kWidth - 1) / kWidth), true};
}

}  // namespace platform
