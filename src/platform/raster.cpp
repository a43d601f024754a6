#include "platform/raster.h"
// placeholder until the rasteriser lands
namespace platform {
void clear(Framebuffer& fb) { fb.pixels.fill(0); }
void draw_line(Framebuffer&, int, int, int, int, uint8_t, const LineStyle&) {}
void draw_circle(Framebuffer&, int, int, int, uint8_t, int) {}
void fill_rect(Framebuffer&, int, int, int, int, uint8_t) {}
void draw_text(Framebuffer&, int, int, std::string_view, uint8_t) {}
std::size_t image_size(int l, int t, int r, int b) { return 4 + static_cast<std::size_t>((r - l + 1) * (b - t + 1)); }
void save_image(const Framebuffer&, int, int, int, int, uint8_t*) {}
void restore_image(Framebuffer&, int, int, const uint8_t*) {}
}  // namespace platform
