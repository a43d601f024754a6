// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An indexed 640x480 screen of 16 colours. Index 0 shows the background
// colour, whatever palette entry that is.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;

struct Rgb {
  uint8_t r, g, b;
};

// The EGA defaults, index -> colour.
inline constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x00, 0xAA},  //  1 blue
    {0x00, 0xAA, 0x00},  //  2 green
    {0x00, 0xAA, 0xAA},  //  3 cyan
    {0xAA, 0x00, 0x00},  //  4 red
    {0xAA, 0x00, 0xAA},  //  5 magenta
    {0xAA, 0x55, 0x00},  //  6 brown
    {0xAA, 0xAA, 0xAA},  //  7 light grey
    {0x55, 0x55, 0x55},  //  8 dark grey
    {0x55, 0x55, 0xFF},  //  9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

struct Framebuffer {
  std::array<uint8_t, kWidth * kHeight> pixels{};  // palette indices 0..15
  uint8_t background = 0;                          // palette entry shown for index 0

  static constexpr bool inside(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
  uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)]; }
  // Clipping happens here and nowhere else.
  void set(int x, int y, uint8_t colour) {
    if (inside(x, y)) pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = colour & 0x0F;
  }
  // The colour a person sees at an index.
  Rgb shown(uint8_t index) const { return kPalette[(index == 0 ? background : index) & 0x0F]; }
};

}  // namespace platform
