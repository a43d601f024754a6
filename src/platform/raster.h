#pragma once
// Drawing on a framebuffer. Every operation overwrites pixels and is
// deterministic: the same call sets the same pixels, so drawing a figure again
// in the colour beneath it erases it exactly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/framebuffer.h"

namespace platform {

struct LineStyle {
  uint16_t pattern = 0xFFFF;  // bit 15 first, one bit per pixel along the line
  int thickness = 1;          // 1 or 3
};

void clear(Framebuffer& fb);  // every pixel to index 0

// Both end points included.
void draw_line(Framebuffer& fb, int x1, int y1, int x2, int y2, uint8_t colour, const LineStyle& style);

// Outline circle; thickness 3 adds the rings of radius r-1 and r+1.
void draw_circle(Framebuffer& fb, int xc, int yc, int radius, uint8_t colour, int thickness = 1);

// Filled rectangle, both corners included.
void fill_rect(Framebuffer& fb, int left, int top, int right, int bottom, uint8_t colour);

// 8x8 cells from the top-left corner; only the glyphs' pixels are set.
// The text is UTF-8; each character is drawn as its code-page-437 glyph.
void draw_text(Framebuffer& fb, int x, int y, std::string_view utf8, uint8_t colour);

// Saved images: a 4-byte header (width, height as 16-bit little endian) and one
// byte per pixel. Pixels outside the screen are saved as 0 and not restored.
std::size_t image_size(int left, int top, int right, int bottom);
void save_image(const Framebuffer& fb, int left, int top, int right, int bottom, uint8_t* out);
void restore_image(Framebuffer& fb, int left, int top, const uint8_t* in);

}  // namespace platform
