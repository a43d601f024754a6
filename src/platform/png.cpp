#include "platform/png.h"
// placeholder until the PNG writer lands
namespace platform {
bool write_png(const Framebuffer&, const std::string&, std::string& error) { error = "PNG output not built yet"; return false; }
}  // namespace platform
