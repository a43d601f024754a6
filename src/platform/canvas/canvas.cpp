// SPDX-License-Identifier: GPL-3.0-or-later
// The browser presenter. Waits give the page back to the browser (Asyncify
// unwinds the program's stack and rewinds it on the key or the timer), so
// the page stays responsive and uses no CPU while the player thinks.
#include "platform/canvas/canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/input/key_codes.h"
#include "platform/input/keyboard.h"
#include "platform/pace.h"

namespace {

// The page's side; Module.page is given by the page when it starts the program.
EM_JS(void, vs_page_show, (const uint8_t* rgba, int bytes), { Module.page.show(HEAPU8.subarray(rgba, rgba + bytes)); });
EM_JS(int, vs_page_poll, (), { return Module.page.nextKey(); });
EM_ASYNC_JS(int, vs_page_wait, (), { return await Module.page.waitKey(); });
EM_JS(void, vs_page_step, (), { Module.page.step(); });
// The pace the page asks for now (its buttons change it), or -1 while paused.
EM_JS(int, vs_page_pace, (), { return Module.page.pace(); });
EM_ASYNC_JS(void, vs_page_resumed, (), { await Module.page.resumed(); });
EM_JS(void, vs_page_begin, (int pace), { Module.page.begin(pace); });
// A replay's keys per second, as the page sets them (5 unless it says).
EM_JS(double, vs_page_key_pace, (), { return Module.page.keyPace ? Module.page.keyPace() : 5; });
// Its files too: a program that ends before its module is handed over still leaves them.
EM_JS(void, vs_page_finished, (int status), { Module.page.finished(status, FS); });
EM_JS(void, vs_page_keys, (const char* table), { Module.page.keys(UTF8ToString(table)); });
// A page from before the count was handed over goes on without it.
EM_JS(void, vs_page_intro, (int count), {
  if (Module.page.intro) Module.page.intro(count);
});
// A refused key script as data: the page writes its own sentence.
EM_JS(void, vs_page_script_error, (const char* kind, const char* token, int index, int line, int column), {
  if (Module.page.scriptError) Module.page.scriptError(UTF8ToString(kind), UTF8ToString(token), index, line, column);
});

void tell_script_error(const platform::ScriptError& e) {
  vs_page_script_error(platform::fault_name(e.fault), e.token.c_str(), static_cast<int>(e.index),
                       static_cast<int>(e.line), static_cast<int>(e.column));
}
// Scripts are read before the canvas is made: the page listens from the start.
[[maybe_unused]] const bool listening = (platform::listen_to_script_errors(tell_script_error), true);

}  // namespace

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Unpaced, or faster than the display, the page is given back this often.
constexpr auto kFrameTime = std::chrono::microseconds(1'000'000 / 60);
// A browser's timers, once nested, fire no sooner than this: a pace with
// shorter steps sleeps only once that much of them is due, and so keeps
// its average instead of one step per timer.
constexpr auto kShortestSleep = std::chrono::milliseconds(4);

// What the page sends: kind << 24 | value, and a mark on the repeats of a
// key held down (above every code point).
enum PageKey : int { kPlain = 1, kExtended = 2, kCharacter = 3 };
constexpr int kRepeat = 1 << 22;

// A typed character goes through the same code-page-437 table as the
// window's text input; one the screen cannot show is dropped.
std::optional<KeyPress> decode_code(int packed) {
  const int value = packed & (kRepeat - 1);
  switch (packed >> 24) {
    case kPlain: return KeyPress::plain(static_cast<uint8_t>(value));
    case kExtended: return KeyPress::extended(static_cast<uint8_t>(value));
    case kCharacter:
      if (const auto code = cp437_from_unicode(static_cast<char32_t>(value)); code && *code >= 0x20 && *code != 0x7F)
        return KeyPress::plain(*code);
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<KeyPress> decode(int packed) {
  auto key = decode_code(packed);
  if (key) key->repeat = (packed & kRepeat) != 0;
  return key;
}

class Canvas final : public Presenter {
 public:
  explicit Canvas(const CanvasOptions& options) : options_(options), rgba_(std::size_t{kWidth} * kHeight * 4) {}

  bool open(std::string&) override {
    // The page learns the named keys from the program's own table:
    // "enter:Enter=16777229 space:=16777248 ..." (the key script's name, the
    // browser's, each value as the page sends it).
    std::string table;
    for (const keys::Named& n : keys::kNamed) {
      const int packed = n.key.count == 2 ? kExtended << 24 | n.key.codes[1] : kPlain << 24 | n.key.codes[0];
      table.append(n.script).append(":").append(n.browser).append("=").append(std::to_string(packed)).append(" ");
    }
    vs_page_keys(table.c_str());
    vs_page_intro(options_.intro);
    vs_page_begin(options_.pace);
    deadline_ = last_yield_ = Clock::now();
    return true;
  }

  void present(const Framebuffer& fb) override {
    show(fb);
    if (vs_page_pace() < 0) hold();
  }

  std::optional<KeyPress> wait_key(const Framebuffer& fb) override {
    show(fb);
    std::optional<KeyPress> key;
    while (!key) key = decode(vs_page_wait());
    // the player took their time: the pace starts afresh
    deadline_ = last_yield_ = Clock::now();
    return key;
  }

  std::optional<KeyPress> poll_key() override {
    // A loop that only tests the keyboard must still let the keys in.
    if (Clock::now() - last_yield_ >= kFrameTime) give_back(0);
    for (int packed; (packed = vs_page_poll()) >= 0;)
      if (const auto key = decode(packed)) return key;
    return std::nullopt;
  }

  // A replay's keys come at their own pace, kept from one key to the next.
  void pace_key(const Framebuffer& fb, std::chrono::milliseconds settle) override {
    show(fb);
    const double per_second = vs_page_key_pace();
    const auto gap = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(per_second > 0 ? 1.0 / per_second : 0.0));
    const auto until = std::max(last_key_ + gap, Clock::now() + std::chrono::duration_cast<Clock::duration>(settle));
    for (;;) {
      if (vs_page_pace() < 0) hold();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) break;
      give_back(static_cast<unsigned>(std::min<long long>(left, 50)));
    }
    last_key_ = deadline_ = Clock::now();
  }

  void pace(const Framebuffer& fb) override {
    vs_page_step();
    int pace = vs_page_pace();
    if (pace < 0) {
      show(fb);
      hold();
      pace = vs_page_pace();
    }
    const auto step = pace > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / pace))
                               : Clock::duration::zero();
    // up to the display's rate every step shows; beyond it, the step before
    // a frame would be missed, so that every display refresh has a new one
    const bool every_step = pace > 0 && pace <= 60;
    const bool shown = every_step || Clock::now() - last_shown_ + step >= kFrameTime;
    if (shown) show(fb);
    if (pace <= 0) {
      if (Clock::now() - last_yield_ >= kFrameTime) give_back(0);
      return;
    }
    deadline_ = next_deadline(deadline_, Clock::now(), step);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (left.count() >= 1 && (step >= kShortestSleep || left >= kShortestSleep))
      give_back(static_cast<unsigned>(left.count()));
    else if (Clock::now() - last_yield_ >= kFrameTime)
      give_back(0);  // late steps still give the page back, so that they show
  }

 private:
  void show(const Framebuffer& fb) {
    uint8_t colours[16][4];
    for (uint8_t i = 0; i < 16; ++i) {
      const Rgb c = fb.shown(i);
      colours[i][0] = c.r;
      colours[i][1] = c.g;
      colours[i][2] = c.b;
      colours[i][3] = 255;
    }
    uint8_t* out = rgba_.data();
    for (const uint8_t index : fb.pixels) {
      const uint8_t* c = colours[index & 0x0F];
      out[0] = c[0], out[1] = c[1], out[2] = c[2], out[3] = c[3];
      out += 4;
    }
    vs_page_show(rgba_.data(), static_cast<int>(rgba_.size()));
    last_shown_ = Clock::now();
  }

  // Paused, nothing moves; the pace starts afresh on resuming, with no catch-up.
  void hold() {
    vs_page_resumed();
    deadline_ = last_yield_ = Clock::now();
  }

  void give_back(unsigned ms) {
    emscripten_sleep(ms);
    last_yield_ = Clock::now();
  }

  CanvasOptions options_;
  std::vector<uint8_t> rgba_;
  Clock::time_point deadline_{};    // when the current paced step may end
  Clock::time_point last_yield_{};  // when the page last had the thread
  Clock::time_point last_shown_{};  // when a frame last went to the page
  Clock::time_point last_key_{};    // when a replay's last key was read
};

}  // namespace

std::unique_ptr<Presenter> make_canvas(const CanvasOptions& options) { return std::make_unique<Canvas>(options); }

int canvas_finished(int status) {
  vs_page_finished(status);
  return status;
}

}  // namespace platform
