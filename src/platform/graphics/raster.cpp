// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/raster.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/graphics/font.h"

namespace platform {
namespace {

// Positions are worked out in 64 bits so that no sum overflows; one beyond
// int's range is off screen, and pinning it to int's ends keeps it there.
int pin(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
void plot(Framebuffer& fb, int64_t x, int64_t y, uint8_t colour) { fb.set(pin(x), pin(y), colour); }

}  // namespace

void clear(Framebuffer& fb) { fb.pixels.fill(0); }

namespace {

// A line walked along its major axis upward from a fixed end, so that both
// orders of the end points give the same pixels and the same dash phase.
struct Walk {
  bool steep;
  int64_t major, minor;
  int minor_step;
  int64_t along, across;  // the first pixel
  Walk(int x1, int y1, int x2, int y2) {
    steep = std::llabs(int64_t{y2} - y1) > std::llabs(int64_t{x2} - x1);
    if (steep ? y1 > y2 : x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    major = steep ? int64_t{y2} - y1 : int64_t{x2} - x1;
    minor = std::llabs(steep ? int64_t{x2} - x1 : int64_t{y2} - y1);
    minor_step = (steep ? x2 >= x1 : y2 >= y1) ? 1 : -1;
    along = steep ? y1 : x1;
    across = steep ? x1 : y1;
  }
};

bool dash_on(const LineStyle& style, int64_t i) { return (style.pattern >> (15 - (i & 15))) & 1; }

}  // namespace

void draw_line(Framebuffer& fb, int x1, int y1, int x2, int y2, uint8_t colour, const LineStyle& style) {
  const Walk w(x1, y1, x2, y2);
  const int half = style.thickness == 3 ? 1 : 0;
  int64_t decision = 2 * w.minor - w.major;

  // Every pixel lies within the end points' box widened by the thickness;
  // when that box is on screen, the walk moves a pointer and clips nothing.
  if (int64_t{std::min(x1, x2)} - half >= 0 && int64_t{std::max(x1, x2)} + half < kWidth &&
      int64_t{std::min(y1, y2)} - half >= 0 && int64_t{std::max(y1, y2)} + half < kHeight) {
    const uint8_t ink = colour & 0x0F;
    const std::ptrdiff_t along_step = w.steep ? kWidth : 1, side = w.steep ? 1 : kWidth;
    const std::ptrdiff_t across_step = side * w.minor_step;
    uint8_t* p = fb.pixels.data() + (w.steep ? w.along * kWidth + w.across : w.across * kWidth + w.along);
    const bool solid = style.pattern == 0xFFFF;
    const std::ptrdiff_t diagonal_step = along_step + across_step;
    const int64_t straight = 2 * w.minor, diagonal = 2 * w.minor - 2 * w.major;
    for (int64_t i = 0; i <= w.major; ++i) {
      if (solid || dash_on(style, i)) {
        p[0] = ink;
        if (half) p[-side] = p[side] = ink;
      }
      // Selected rather than branched on: which way the decision goes follows
      // no pattern, and both sums are ready before the test is.
      const bool across = decision > 0;
      p += across ? diagonal_step : along_step;
      decision += across ? diagonal : straight;
    }
    return;
  }

  int64_t along = w.along, across = w.across;
  for (int64_t i = 0; i <= w.major; ++i, ++along) {
    if (dash_on(style, i)) {
      for (int k = -half; k <= half; ++k) {
        if (w.steep)
          plot(fb, across + k, along, colour);
        else
          plot(fb, along, across + k, colour);
      }
    }
    if (decision > 0) {
      across += w.minor_step;
      decision -= 2 * w.major;
    }
    decision += 2 * w.minor;
  }
}

namespace {

void ring(Framebuffer& fb, int xc, int yc, int64_t radius, uint8_t colour) {
  if (radius < 0) return;
  int64_t x = radius, y = 0, decision = 1 - radius;
  while (y <= x) {
    const int64_t points[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : points) plot(fb, xc + p[0], yc + p[1], colour);
    ++y;
    if (decision < 0) {
      decision += 2 * y + 1;
    } else {
      --x;
      decision += 2 * (y - x) + 1;
    }
  }
}

}  // namespace

void draw_circle(Framebuffer& fb, int xc, int yc, int radius, uint8_t colour, int thickness) {
  ring(fb, xc, yc, radius, colour);
  if (thickness == 3) {
    ring(fb, xc, yc, int64_t{radius} - 1, colour);
    ring(fb, xc, yc, int64_t{radius} + 1, colour);
  }
}

void fill_rect(Framebuffer& fb, int left, int top, int right, int bottom, uint8_t colour) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // The rectangle cut to the screen, row by row.
  const int x0 = std::max(left, 0), x1 = std::min(right, kWidth - 1);
  const int y0 = std::max(top, 0), y1 = std::min(bottom, kHeight - 1);
  if (x0 > x1 || y0 > y1) return;
  for (int y = y0; y <= y1; ++y)
    std::memset(fb.pixels.data() + static_cast<std::size_t>(y) * kWidth + x0, colour & 0x0F,
                static_cast<std::size_t>(x1 - x0 + 1));
}

namespace {

// A glyph row's bits spread to one byte each, in the framebuffer's order.
const std::array<uint64_t, 256> kRowMasks = [] {
  std::array<uint64_t, 256> t{};
  for (int bits = 0; bits < 256; ++bits) {
    uint8_t row[8];
    for (int col = 0; col < 8; ++col) row[col] = (bits >> (7 - col)) & 1 ? 0xFF : 0x00;
    std::memcpy(&t[bits], row, sizeof row);
  }
  return t;
}();

// The code drawn for each ASCII character, looked up once.
const std::array<uint8_t, 128> kAsciiDrawn = [] {
  std::array<uint8_t, 128> t{};
  for (int c = 0; c < 128; ++c) t[c] = drawn_code(static_cast<char32_t>(c));
  return t;
}();

void glyph_at(Framebuffer& fb, int64_t cell_x, int y, const Glyph& g, uint8_t colour) {
  if (cell_x >= 0 && cell_x <= kWidth - 8 && y >= 0 && y <= kHeight - 8) {
    // Wholly on screen: each row is one masked store of eight pixels.
    const uint64_t ink = uint64_t{0x0101010101010101} * (colour & 0x0F);
    uint8_t* p = fb.pixels.data() + static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(cell_x);
    for (int row = 0; row < 8; ++row, p += kWidth) {
      if (g[row] == 0) continue;
      const uint64_t mask = kRowMasks[g[row]];
      uint64_t eight;
      std::memcpy(&eight, p, sizeof eight);
      eight = (eight & ~mask) | (ink & mask);
      std::memcpy(p, &eight, sizeof eight);
    }
    return;
  }
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if ((g[row] >> (7 - col)) & 1) plot(fb, cell_x + col, int64_t{y} + row, colour);
}

}  // namespace

void draw_text(Framebuffer& fb, int x, int y, std::string_view utf8, uint8_t colour) {
  int64_t cell_x = x;
  for (std::size_t pos = 0; pos < utf8.size(); cell_x += 8) {
    const auto cp = next_utf8(utf8, pos);
    glyph_at(fb, cell_x, y, glyph(cp ? drawn_code(*cp) : uint8_t{'?'}), colour);
  }
}

void replace_text(Framebuffer& fb, int x, int y, std::string_view before, uint8_t erase, std::string_view after,
                  uint8_t colour) {
  // A glyph sets pixels of its own cell only, so cell by cell is the same as
  // the whole erasing first.
  const auto next = [](std::string_view text, std::size_t& pos) -> int {
    if (pos >= text.size()) return -1;
    if (static_cast<uint8_t>(text[pos]) < 0x80) return kAsciiDrawn[static_cast<uint8_t>(text[pos++])];
    const auto cp = next_utf8(text, pos);
    return cp ? drawn_code(*cp) : '?';
  };
  int64_t cell_x = x;
  for (std::size_t b = 0, a = 0; b < before.size() || a < after.size(); cell_x += 8) {
    // eight same ASCII characters at once: one cell each
    uint64_t eight_before, eight_after;
    while (b + 8 <= before.size() && a + 8 <= after.size() &&
           (std::memcpy(&eight_before, before.data() + b, 8), std::memcpy(&eight_after, after.data() + a, 8),
            eight_before == eight_after && (eight_before & 0x8080808080808080u) == 0)) {
      b += 8, a += 8;
      cell_x += 64;
    }
    if (b < before.size() && a < after.size() && before[b] == after[a] && static_cast<uint8_t>(before[b]) < 0x80) {
      ++b, ++a;  // the same ASCII character
      continue;
    }
    const int old_code = next(before, b), new_code = next(after, a);
    if (old_code == new_code) continue;
    if (old_code >= 0) glyph_at(fb, cell_x, y, glyph(static_cast<uint8_t>(old_code)), erase);
    if (new_code >= 0) glyph_at(fb, cell_x, y, glyph(static_cast<uint8_t>(new_code)), colour);
  }
}

namespace {

struct Area {
  int left, top;
  int64_t width, height;
};

Area area(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return {left, top, int64_t{right} - left + 1, int64_t{bottom} - top + 1};
}

}  // namespace

std::size_t image_size(int left, int top, int right, int bottom) {
  const Area a = area(left, top, right, bottom);
  return 4 + static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
}

void save_image(const Framebuffer& fb, int left, int top, int right, int bottom, uint8_t* out) {
  const Area a = area(left, top, right, bottom);
  out[0] = static_cast<uint8_t>(a.width & 0xFF);
  out[1] = static_cast<uint8_t>(a.width >> 8 & 0xFF);
  out[2] = static_cast<uint8_t>(a.height & 0xFF);
  out[3] = static_cast<uint8_t>(a.height >> 8 & 0xFF);
  uint8_t* p = out + 4;
  if (a.left >= 0 && a.top >= 0 && a.left + a.width <= kWidth && a.top + a.height <= kHeight) {
    for (int64_t y = a.top; y < a.top + a.height; ++y, p += a.width)
      std::memcpy(p, fb.pixels.data() + y * kWidth + a.left, static_cast<std::size_t>(a.width));
    return;
  }
  for (int64_t y = a.top; y < a.top + a.height; ++y)
    for (int64_t x = a.left; x < a.left + a.width; ++x) {
      const int xi = static_cast<int>(x), yi = static_cast<int>(y);
      *p++ = Framebuffer::inside(xi, yi) ? fb.at(xi, yi) : 0;
    }
}

void restore_image(Framebuffer& fb, int left, int top, const uint8_t* in) {
  // The header's sizes never exceed what save_image wrote after it.
  const int64_t width = in[0] | in[1] << 8, height = in[2] | in[3] << 8;
  const uint8_t* p = in + 4;
  if (left >= 0 && top >= 0 && left + width <= kWidth && top + height <= kHeight) {
    for (int64_t y = top; y < top + height; ++y, p += width) {
      uint8_t* row = fb.pixels.data() + y * kWidth + left;
      for (int64_t x = 0; x < width; ++x) row[x] = p[x] & 0x0F;
    }
    return;
  }
  for (int64_t y = top; y < top + height; ++y)
    for (int64_t x = left; x < left + width; ++x, ++p) plot(fb, x, y, *p);
}

bool shows_image(const Framebuffer& fb, int left, int top, const uint8_t* in) {
  const int64_t width = in[0] | in[1] << 8, height = in[2] | in[3] << 8;
  const uint8_t* p = in + 4;
  if (left >= 0 && top >= 0 && left + width <= kWidth && top + height <= kHeight) {
    for (int64_t y = top; y < top + height; ++y, p += width)
      if (std::memcmp(fb.pixels.data() + y * kWidth + left, p, static_cast<std::size_t>(width)) != 0) return false;
    return true;
  }
  for (int64_t y = top; y < top + height; ++y)
    for (int64_t x = left; x < left + width; ++x, ++p) {
      const int xi = pin(x), yi = pin(y);
      if (Framebuffer::inside(xi, yi) && fb.at(xi, yi) != *p) return false;
    }
  return true;
}

}  // namespace platform
