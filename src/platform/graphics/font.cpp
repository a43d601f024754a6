// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/font.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

#include "font_data.inc"

// Unicode -> code page 437, built once from the table in font.h.
struct Reverse {
  std::array<std::pair<char32_t, uint8_t>, 256> entries{};
  Reverse() {
    for (int code = 0; code < 256; ++code) entries[code] = {kCp437Unicode[code], static_cast<uint8_t>(code)};
    std::sort(entries.begin(), entries.end());
  }
};

// Below U+0100, which holds every text the game writes, a direct look-up:
// the code, or -1 for none.
constexpr std::array<int16_t, 256> kLatin1 = [] {
  std::array<int16_t, 256> t{};
  t.fill(-1);
  for (int code = 0; code < 256; ++code)
    if (kCp437Unicode[code] < 0x100) t[kCp437Unicode[code]] = static_cast<int16_t>(code);
  return t;
}();

// The same with the glyph test done, '?' standing in.
constexpr std::array<uint8_t, 256> kLatin1Drawn = [] {
  std::array<uint8_t, 256> t{};
  for (int cp = 0; cp < 256; ++cp)
    t[cp] = kLatin1[cp] >= 0 && kHasGlyph[kLatin1[cp]] ? static_cast<uint8_t>(kLatin1[cp]) : uint8_t{'?'};
  return t;
}();

}  // namespace

const Glyph& glyph(uint8_t cp437) { return kGlyphs[cp437]; }
bool has_glyph(uint8_t cp437) { return kHasGlyph[cp437]; }

char32_t unicode_from_cp437(uint8_t code) { return kCp437Unicode[code]; }

std::optional<uint8_t> cp437_from_unicode(char32_t cp) {
  if (cp < 0x100) {
    if (kLatin1[cp] < 0) return std::nullopt;
    return static_cast<uint8_t>(kLatin1[cp]);
  }
  static const Reverse reverse;
  const auto it = std::lower_bound(reverse.entries.begin(), reverse.entries.end(), std::pair<char32_t, uint8_t>{cp, 0});
  if (it == reverse.entries.end() || it->first != cp) return std::nullopt;
  return it->second;
}

uint8_t drawn_code(char32_t cp) {
  if (cp < 0x100) return kLatin1Drawn[cp];
  const auto c = cp437_from_unicode(cp);
  return c && has_glyph(*c) ? *c : uint8_t{'?'};
}

std::optional<std::string> utf8_to_cp437(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto cp = next_utf8(utf8, pos);
    if (!cp) return std::nullopt;
    const auto code = cp437_from_unicode(*cp);
    if (!code || !has_glyph(*code)) return std::nullopt;
    out.push_back(static_cast<char>(*code));
  }
  return out;
}

}  // namespace platform
