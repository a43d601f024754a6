// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture brought to the size of the area it fills, by the processor and
// only where it changed, so that the renderer copies it unscaled: a renderer
// that scales on the processor (SDL's software one, OpenGL without a graphics
// card) would otherwise scale the whole output at every step.
//
// The result is the sharp picture of window_fit.h: the framebuffer held at a
// whole factor (its pixels repeated) and sampled down to the area with linear
// filtering, as a graphics card's bilinear filter would, so that a pixel
// blends at most two neighbouring colours across and two down. At a whole
// factor every output pixel is exactly one framebuffer pixel.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/framebuffer.h"

namespace platform {

// Output pixels changed by an update: rows [y0, y1), columns [x0, x1).
struct Band {
  int x0, y0, x1, y1;
};

class Scaler {
 public:
  // An area of w x h output pixels, the framebuffer held at `held` times its
  // size before being brought down to it.
  void resize(int w, int h, int held) {
    w_ = std::max(w, 1);
    h_ = std::max(h, 1);
    taps(cols_, kWidth, w_, held);
    taps(rows_, kHeight, h_, held);
    reach(cols_, kWidth, col_lo_, col_hi_);
    across_.assign(static_cast<std::size_t>(w_) * kHeight, 0);
    out_.assign(static_cast<std::size_t>(w_) * h_, 0);
    fresh_ = false;
  }
  int width() const { return w_; }
  int height() const { return h_; }
  // 0x00RRGGBB, width() to a row.
  const uint32_t* pixels() const { return out_.data(); }

  // Brings what changed in fb since the last update (everything when `all`,
  // the first time, or when the colours changed) and says where it went.
  const std::vector<Band>& update(const Framebuffer& fb, bool all) {
    std::array<uint32_t, 16> colours;
    for (uint8_t i = 0; i < 16; ++i) {
      const Rgb c = fb.shown(i);
      colours[i] = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
    }
    if (!fresh_ || colours != colours_) all = true;
    colours_ = colours;
    fresh_ = true;
    bands_.clear();
    // Each source row's changed columns, carried to the output columns that read them.
    for (int y = 0; y < kHeight; ++y) {
      const uint8_t* row = fb.pixels.data() + static_cast<std::size_t>(y) * kWidth;
      uint8_t* was = held_.data() + static_cast<std::size_t>(y) * kWidth;
      changed_lo_[y] = 1, changed_hi_[y] = 0;
      int c0 = 0, c1 = kWidth - 1;
      if (!all) {
        if (std::memcmp(row, was, kWidth) == 0) continue;
        while (row[c0] == was[c0]) ++c0;
        while (row[c1] == was[c1]) --c1;
      }
      std::memcpy(was + c0, row + c0, static_cast<std::size_t>(c1 - c0 + 1));
      const int x0 = col_lo_[c0], x1 = col_hi_[c1];
      changed_lo_[y] = x0, changed_hi_[y] = x1;
      uint32_t* out = across_.data() + static_cast<std::size_t>(y) * w_;
      for (int x = x0; x <= x1; ++x) {
        const Tap& t = cols_[x];
        const uint32_t a = colours[row[t.a] & 0x0F];
        out[x] = t.w == 0 ? a : blend(a, colours[row[t.b] & 0x0F], t.w);
      }
    }
    // Each output row from its one or two source rows.
    for (int y = 0; y < h_; ++y) {
      const Tap& t = rows_[y];
      int x0 = changed_lo_[t.a], x1 = changed_hi_[t.a];
      if (t.w != 0 && changed_lo_[t.b] <= changed_hi_[t.b]) {
        x0 = x0 <= x1 ? std::min(x0, changed_lo_[t.b]) : changed_lo_[t.b];
        x1 = std::max(x1, changed_hi_[t.b]);
      }
      if (x0 > x1) continue;
      const uint32_t* a = across_.data() + static_cast<std::size_t>(t.a) * w_;
      const uint32_t* b = across_.data() + static_cast<std::size_t>(t.b) * w_;
      uint32_t* out = out_.data() + static_cast<std::size_t>(y) * w_;
      if (t.w == 0)
        std::memcpy(out + x0, a + x0, sizeof(uint32_t) * static_cast<std::size_t>(x1 - x0 + 1));
      else
        for (int x = x0; x <= x1; ++x) out[x] = blend(a[x], b[x], t.w);
      // rows next to each other make one band
      if (!bands_.empty() && bands_.back().y1 == y) {
        Band& last = bands_.back();
        last.x0 = std::min(last.x0, x0);
        last.x1 = std::max(last.x1, x1 + 1);
        last.y1 = y + 1;
      } else {
        bands_.push_back({x0, y, x1 + 1, y + 1});
      }
    }
    return bands_;
  }

  // a*(256-w) + b*w, each channel rounded.
  static uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * v + (b & 0x00FF00u) * w + 0x008000u) >> 8) & 0x00FF00u;
    return rb | g;
  }

 private:
  // Output pixel i reads source pixels a and b, b weighing w/256.
  struct Tap {
    uint16_t a, b, w;
  };

  // Bilinear sampling of the source repeated `held` times: the sample of
  // output pixel i falls at texel (i + 1/2) * n*held / out - 1/2.
  static void taps(std::vector<Tap>& taps, int n, int out, int held) {
    held = std::max(held, 1);
    const int64_t texels = int64_t{n} * held;
    taps.resize(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
      const int64_t u = (int64_t{2 * i + 1} * texels * 256) / (2 * int64_t{out}) - 128;  // in 1/256 texel
      const int64_t t0 = u < 0 ? 0 : u >> 8;
      const int64_t t1 = std::min(t0 + 1, texels - 1);
      const int a = static_cast<int>(t0 / held), b = static_cast<int>(t1 / held);
      const int w = u < 0 || a == b ? 0 : static_cast<int>(u & 255);
      taps[static_cast<std::size_t>(i)] = {static_cast<uint16_t>(a), static_cast<uint16_t>(w == 0 ? a : b),
                                           static_cast<uint16_t>(w)};
    }
  }

  // lo[s] .. hi[s]: the output pixels that read source pixel s (or one
  // after it, before it: a span of sources maps to lo[first] .. hi[last]).
  static void reach(const std::vector<Tap>& taps, int n, std::vector<int>& lo, std::vector<int>& hi) {
    const int out = static_cast<int>(taps.size());
    lo.assign(static_cast<std::size_t>(n), out - 1);
    hi.assign(static_cast<std::size_t>(n), 0);
    for (int s = 0, i = 0; s < n; ++s) {
      while (i < out && taps[static_cast<std::size_t>(i)].b < s) ++i;
      lo[static_cast<std::size_t>(s)] = std::min(i, out - 1);
    }
    for (int s = n - 1, i = out - 1; s >= 0; --s) {
      while (i >= 0 && taps[static_cast<std::size_t>(i)].a > s) --i;
      hi[static_cast<std::size_t>(s)] = std::max(i, 0);
    }
  }

  int w_ = 1, h_ = 1;
  std::vector<Tap> cols_, rows_;
  std::vector<int> col_lo_, col_hi_;
  std::vector<uint32_t> across_;  // every source row brought to the output's width
  std::vector<uint32_t> out_;
  std::array<uint8_t, kWidth * kHeight> held_{};  // the source as last brought
  std::array<int, kHeight> changed_lo_{}, changed_hi_{};
  std::array<uint32_t, 16> colours_{};
  bool fresh_ = false;
  std::vector<Band> bands_;
};

}  // namespace platform
