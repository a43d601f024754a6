#pragma once
// The 8x8 glyphs of code page 437, taken at build time from the VGA 8x8
// console font (public domain) through its Unicode table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Glyph = std::array<uint8_t, 8>;  // one byte a row, bit 7 = leftmost pixel

const Glyph& glyph(uint8_t cp437);
bool has_glyph(uint8_t cp437);  // the font had a shape for this code

char32_t unicode_from_cp437(uint8_t code);
std::optional<uint8_t> cp437_from_unicode(char32_t cp);

// Decodes UTF-8 into code-page-437 codes; nullopt when the text is not valid
// UTF-8 or a character has no code or no glyph.
std::optional<std::string> utf8_to_cp437(std::string_view utf8);

}  // namespace platform
