// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console keyboard: DOS key codes, a queue of codes already waiting, key
// scripts typed before (or instead of) the real keyboard, and the recording
// of every code the program reads as a script that replays it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/presenter.h"

namespace platform {

struct ScriptEntry {
  enum class Kind { Key, Idle };
  Kind kind = Kind::Key;
  KeyPress key{};
  bool ahead = false;  // '+': already waiting, so a non-blocking test sees it
};

// The largest N a script's '*N' may give.
inline constexpr long kMaxRepeat = 1'000'000;

// What is wrong with a refused script, as data, so that a caller can put
// it in its own words (the page writes French sentences of its own).
enum class ScriptFault {
  UnknownKey,        // not a key's name, nor one character the screen shows
  BadRepeat,         // '*' not followed by 1..kMaxRepeat
  BadRawCode,        // '#' not followed by a number
  RawCodeRange,      // '#N' beyond 255
  AheadWithoutKey,   // '+' alone
  RepeatWithoutKey,  // '*N' alone
  IdleAhead,         // '+idle'
  NoScreenCode,      // a character the screen's code page lacks
  TooLong,           // more entries than memory is given for
};

// A word the caller adds to the script's names: it types these entries, as
// if they were written in its place ('+' and '*N' apply to them all). Key
// names come first: a word cannot hide a key.
struct ScriptWord {
  std::string_view name;  // in lower case; matched case-insensitively
  std::vector<ScriptEntry> entries;
};

// The fault's name as the page reads it: "unknown-key", "bad-repeat", ...
const char* fault_name(ScriptFault fault);

struct ScriptError : std::runtime_error {
  ScriptError(const std::string& message, ScriptFault fault, std::string token, size_t index, size_t line,
              size_t column)
      : std::runtime_error(message), fault(fault), token(std::move(token)), index(index), line(line), column(column) {}
  ScriptFault fault;
  std::string token;  // as a message quotes it: escaped, cut short
  size_t index;       // the token's number, from 1
  size_t line;
  size_t column;
};

// Told of every script refused, just before it is thrown (the browser's
// canvas hands it to its page; elsewhere nobody listens).
using ScriptErrorListener = void (*)(const ScriptError&);
void listen_to_script_errors(ScriptErrorListener listener);

// Key-script text -> entries (repeats expanded). Throws ScriptError with one
// line naming the token and its position.
std::vector<ScriptEntry> parse_key_script(std::string_view text, std::span<const ScriptWord> words = {});

// The script token that types this key ("enter", "right", "a", "#200"); an
// extended key without a name gives two, "#0 +#N".
std::string key_token(const KeyPress& key);

// SIGINT and SIGTERM end the program at the next key test or wait.
void install_stop_signals();
bool stop_requested();
// The same asked by the program itself (an output's reader went away).
void request_stop();

class Keyboard {
 public:
  Keyboard(Presenter& presenter, const Framebuffer& fb);

  // Keys typed from now on, before the presenter's. A scan code already
  // waiting stays waiting.
  void set_script(std::vector<ScriptEntry> script);
  // Every code read from now on is written to out as a key script, flushed at
  // each key.
  void set_record(std::ostream* out);
  // Called just before each blocking wait (to write a screenshot, say).
  void on_block(std::function<void()> hook);
  // Where the keyboard reads the time (tests give their own).
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void set_clock(Clock now);
  // The script's keys at blocking waits come one by one at the presenter's
  // key pace (a replay to watch) instead of all at once.
  void set_paced(bool paced);

  // Blocking read of one code; an extended key gives 0, then its scan code.
  // Throws Quit{0} when no key can come, or after a stop signal.
  int getch();
  // The same for the answer to a question just put on screen: keys the player
  // typed before it, and the repeats of a key held down, are dropped, so only
  // a key pressed from now on answers. The second code of an extended key
  // already read, and the script's keys, are read as by getch. The key that
  // answers does not go on acting on the next screen if it is held down.
  // A real key within `settle` of the question's wait is dropped too: a tap
  // meant for what came before must not answer what ends it.
  int getch_answer(std::chrono::milliseconds settle = std::chrono::milliseconds{0});
  // A code is waiting. Takes no key; a test that finds none uses up one
  // 'idle' entry of the script.
  bool kbhit();

 private:
  int read(bool answer, std::chrono::milliseconds settle);
  // Whether a key from the presenter is read at all; see getch_answer.
  bool wanted(const KeyPress& key, bool answer);
  // Hands out the key's first code, leaves its second waiting, records it.
  int take(const KeyPress& key, bool ahead);
  void record(const KeyPress& key, bool ahead);

  Presenter& presenter_;
  const Framebuffer& fb_;
  std::vector<ScriptEntry> script_;
  size_t next_ = 0;
  std::optional<uint8_t> second_;   // scan code waiting after its 0 was read
  std::optional<KeyPress> polled_;  // a key the presenter had waiting, seen by kbhit
  std::optional<KeyPress> answer_;  // the key that last answered a question, while it is held
  std::ostream* record_ = nullptr;
  long idle_tests_ = 0;  // non-blocking tests that found nothing since the last read
  std::function<void()> on_block_;
  Clock now_;
  bool paced_ = false;
};

}  // namespace platform
