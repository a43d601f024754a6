// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What shows the framebuffer and delivers keys: a window, nothing (headless),
// or a browser canvas. The pixels are the same whichever one runs.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/graphics/framebuffer.h"

namespace platform {

// Thrown from any key wait when the program must end at once: the window was
// closed, Ctrl+C or SIGTERM, or a headless key script ran out at a blocking wait.
struct Quit {
  int status;
};

// One key as the keyboard delivers it: a single code, or 0 and a scan code.
struct KeyPress {
  uint8_t codes[2] = {0, 0};
  uint8_t count = 1;  // 1 or 2
  // Sent again by a key held down; the codes are the same, so a script that
  // replays it needs no mark.
  bool repeat = false;
  static constexpr KeyPress plain(uint8_t code) { return KeyPress{{code, 0}, 1}; }
  static constexpr KeyPress extended(uint8_t scan) { return KeyPress{{0, scan}, 2}; }
  constexpr bool operator==(const KeyPress& o) const {
    return codes[0] == o.codes[0] && codes[1] == o.codes[1] && count == o.count;
  }
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Sets up the display; false, with one line in error, when it cannot be.
  virtual bool open(std::string& error) = 0;
  // Shows the frame now.
  virtual void present(const Framebuffer& fb) = 0;
  // Shows the frame and sleeps until the player types a key. nullopt when no
  // key can ever come (nobody at the keyboard). May throw Quit. A presenter
  // that can tell marks the repeats of a key held down.
  virtual std::optional<KeyPress> wait_key(const Framebuffer& fb) = 0;
  // A key typed since the last look, without waiting. May throw Quit.
  virtual std::optional<KeyPress> poll_key() = 0;
  // End of a flight step of the automatic phase: show it, keep the pace.
  virtual void pace(const Framebuffer& fb) = 0;
  // A replayed key is due at a blocking wait: show the frame and keep the
  // replay's own pace of keys (at least `settle` at a question), paused while
  // the player pauses. Those without a clock to keep just show it.
  virtual void pace_key(const Framebuffer& fb, std::chrono::milliseconds /*settle*/) { present(fb); }
  // While on, ESC would cost the player something they cannot get back: a
  // presenter that guards it (a locked window) hands it over only when
  // pressed twice. Those that do not guard it ignore this.
  virtual void guard_escape(bool /*on*/) {}
};

}  // namespace platform
