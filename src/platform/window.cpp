#include "platform/window.h"
// placeholder until the window lands
#include "platform/headless.h"
namespace platform {
std::unique_ptr<Presenter> make_window(const WindowOptions&) { return std::make_unique<HeadlessPresenter>(); }
}  // namespace platform
