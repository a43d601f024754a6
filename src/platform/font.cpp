#include "platform/font.h"
// placeholder until the font lands
#include "font_data.inc"
namespace platform {
const Glyph& glyph(uint8_t) { static const Glyph g{}; return g; }
bool has_glyph(uint8_t) { return false; }
char32_t unicode_from_cp437(uint8_t c) { return c; }
std::optional<uint8_t> cp437_from_unicode(char32_t c) { if (c < 128) return static_cast<uint8_t>(c); return std::nullopt; }
std::optional<std::string> utf8_to_cp437(std::string_view s) { return std::string(s); }
}  // namespace platform
