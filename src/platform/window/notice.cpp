// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/notice.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/framebuffer.h"

namespace platform {

namespace {

constexpr int kPad = 4, kGap = 2;
constexpr uint32_t kBlue = 0x0000AAu, kWhite = 0xFFFFFFu;

using Line = std::vector<uint8_t>;

// At most `most` characters a line, broken after a space or a slash where
// one is near enough.
std::vector<Line> broken_lines(std::string_view text, int most) {
  std::vector<uint8_t> codes;
  for (std::size_t pos = 0; pos < text.size();)
    if (const std::optional<char32_t> cp = next_utf8(text, pos)) codes.push_back(drawn_code(*cp));
  std::vector<Line> lines;
  for (std::size_t at = 0; at < codes.size();) {
    std::size_t n = std::min<std::size_t>(codes.size() - at, static_cast<std::size_t>(most));
    if (at + n < codes.size())
      for (std::size_t k = n; k > static_cast<std::size_t>(most) / 2; --k)
        if (codes[at + k - 1] == ' ' || codes[at + k - 1] == '/') {
          n = k;
          break;
        }
    lines.emplace_back(codes.begin() + static_cast<std::ptrdiff_t>(at),
                       codes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  }
  return lines;
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // RGB888, row after row
};

Picture drawn(const std::vector<Line>& lines) {
  std::size_t cols = 1;
  for (const Line& line : lines) cols = std::max(cols, line.size());
  Picture p;
  p.w = static_cast<int>(cols) * 8 + 2 * kPad;
  p.h = static_cast<int>(lines.size()) * (8 + kGap) - kGap + 2 * kPad;
  p.px.assign(static_cast<std::size_t>(p.w) * p.h, kBlue);
  for (std::size_t l = 0; l < lines.size(); ++l)
    for (std::size_t c = 0; c < lines[l].size(); ++c) {
      const Glyph& g = glyph(lines[l][c]);
      for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx)
          if (g[static_cast<std::size_t>(gy)] & (0x80 >> gx)) {
            const int x = kPad + static_cast<int>(c) * 8 + gx;
            const int y = kPad + static_cast<int>(l) * (8 + kGap) + gy;
            p.px[static_cast<std::size_t>(y) * p.w + x] = kWhite;
          }
    }
  return p;
}

}  // namespace

void Notice::show(std::string text, Clock::time_point until) {
  text_ = std::move(text);
  until_ = until;
  drop_texture();
}

void Notice::hide() {
  text_.reset();
  drop_texture();
}

void Notice::drop_texture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void Notice::draw(SDL_Renderer* renderer, const SDL_Rect& area) {
  if (!text_) return;
  const int scale = std::max(1, (area.h + kHeight / 2) / kHeight);
  if (!texture_) {
    const Picture p = drawn(broken_lines(*text_, std::max(8, area.w / (8 * scale) - 4)));
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
    if (!texture_) return;
    w_ = p.w;
    h_ = p.h;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_UpdateTexture(texture_, nullptr, p.px.data(), w_ * static_cast<int>(sizeof(uint32_t)));
  }
  const SDL_Rect dst{area.x + (area.w - w_ * scale) / 2, area.y + 8 * scale, w_ * scale, h_ * scale};
  SDL_RenderCopy(renderer, texture_, nullptr, &dst);
}

}  // namespace platform
