#include "platform/keyboard.h"
// placeholder until the keyboard lands
namespace platform {
std::vector<ScriptEntry> parse_key_script(std::string_view) { return {}; }
std::string key_token(const KeyPress&) { return {}; }
void install_stop_signals() {}
bool stop_requested() { return false; }
Keyboard::Keyboard(Presenter& presenter, const Framebuffer& fb) : presenter_(presenter), fb_(fb) {}
void Keyboard::set_script(std::vector<ScriptEntry> script) { script_ = std::move(script); }
void Keyboard::set_record(std::ostream* out) { record_ = out; }
void Keyboard::on_block(std::function<void()> hook) { on_block_ = std::move(hook); }
int Keyboard::getch() {
  if (next_ < script_.size()) return script_[next_++].key.codes[0];
  throw Quit{0};
}
bool Keyboard::kbhit() { return false; }
}  // namespace platform
