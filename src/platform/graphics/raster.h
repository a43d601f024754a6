// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on a framebuffer. Every operation overwrites pixels and is
// deterministic: the same call sets the same pixels, so drawing a figure again
// in the colour beneath it erases it exactly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/graphics/framebuffer.h"

namespace platform {

struct LineStyle {
  uint16_t pattern = 0xFFFF;  // bit 15 first, one bit per pixel along the line
  int thickness = 1;          // 1 or 3
};

void clear(Framebuffer& fb);  // every pixel to index 0

// Integer Bresenham, both end points included. The line is walked from its
// left end (its top end when steep), so swapping the ends changes neither the
// pixels nor the dash phase. Thickness 3 adds the two neighbours across the
// major axis: x-1 and x+1 for a steep line, y-1 and y+1 otherwise.
void draw_line(Framebuffer& fb, int x1, int y1, int x2, int y2, uint8_t colour, const LineStyle& style);

// Midpoint outline circle, 8-way symmetric; radius 0 is one pixel, a negative
// radius draws nothing. Thickness 3 adds the rings of radius r-1 and r+1.
void draw_circle(Framebuffer& fb, int xc, int yc, int radius, uint8_t colour, int thickness = 1);

// Filled rectangle, both corners included, the corners in any order.
void fill_rect(Framebuffer& fb, int left, int top, int right, int bottom, uint8_t colour);

// 8x8 cells from the top-left corner, 8 pixels apart; only the glyphs' pixels
// are set. The text is UTF-8; each character is drawn as its code-page-437
// glyph, and as '?' when it has no code or no glyph or is malformed.
void draw_text(Framebuffer& fb, int x, int y, std::string_view utf8, uint8_t colour);

// The same pixels as draw_text(before, erase) then draw_text(after, colour),
// when before was the last text drawn there and in colour: a cell whose
// character stays is left alone, since erasing and writing it again would
// change nothing.
void replace_text(Framebuffer& fb, int x, int y, std::string_view before, uint8_t erase, std::string_view after,
                  uint8_t colour);

// Saved images: a 4-byte header (width, height as 16-bit little endian) and one
// byte per pixel, row by row. The corners may come in any order; a side is at
// most 65535 pixels. Pixels outside the screen are saved as 0 and not restored.
std::size_t image_size(int left, int top, int right, int bottom);
void save_image(const Framebuffer& fb, int left, int top, int right, int bottom, uint8_t* out);
void restore_image(Framebuffer& fb, int left, int top, const uint8_t* in);
// Whether the screen at (left, top) holds a saved image pixel for pixel; its
// pixels off screen are not compared.
bool shows_image(const Framebuffer& fb, int left, int top, const uint8_t* in);

}  // namespace platform
