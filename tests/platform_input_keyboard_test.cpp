// SPDX-License-Identifier: GPL-3.0-or-later
// Key scripts, the keyboard's typed and typed-ahead keys, and the recording
// that replays a session read for read.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/input/keyboard.h"

namespace {

using platform::Keyboard;
using platform::KeyPress;
using platform::ScriptEntry;

// "13", "0.77" (extended), "+27" (typed ahead), "idle"
std::string describe(const std::vector<ScriptEntry>& entries) {
  std::string out;
  for (const ScriptEntry& e : entries) {
    if (!out.empty()) out += ' ';
    if (e.kind == ScriptEntry::Kind::Idle) {
      out += "idle";
      continue;
    }
    if (e.ahead) out += '+';
    out += std::to_string(e.key.codes[0]);
    if (e.key.count == 2) out += "." + std::to_string(e.key.codes[1]);
  }
  return out;
}

// --- the grammar --------------------------------------------------------------

struct Parsed {
  const char* script;
  const char* entries;
};

class Grammar : public testing::TestWithParam<Parsed> {};

TEST_P(Grammar, GivesTheseEntries) {
  EXPECT_EQ(describe(platform::parse_key_script(GetParam().script)), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Grammar,
                         testing::Values(Parsed{"enter esc space tab backspace", "13 27 32 9 8"},
                                         Parsed{"up down left right home end pgup pgdn ins del",
                                                "0.72 0.80 0.75 0.77 0.71 0.79 0.73 0.81 0.82 0.83"},
                                         Parsed{"f1 f2 f9 f10 f11 f12", "0.59 0.60 0.67 0.68 0.133 0.134"},
                                         Parsed{"ENTER Esc RiGhT F1 PgDn", "13 27 0.77 0.59 0.81"},
                                         Parsed{"M a m 0 ~ ! /", "77 97 109 48 126 33 47"},
                                         Parsed{"é É ç à ° ü", "130 144 135 133 248 129"},
                                         Parsed{"#0 #13 #255 #007 #77", "0 13 255 7 77"},
                                         Parsed{"enter*3 +esc*2 #9*1", "13 13 13 +27 +27 9"},
                                         Parsed{"+right +a +#200 +é", "+0.77 +97 +200 +130"},
                                         Parsed{"enter ; esc right\n space", "13 32"}, Parsed{"enter;esc\nM", "13 77"},
                                         Parsed{"enter,esc,,right ,\t, space", "13 27 0.77 32"},
                                         Parsed{"idle idle*3 IDLE enter", "idle idle idle idle idle 13"},
                                         Parsed{"+#43 #59 #44 #35 #42 #32", "+43 59 44 35 42 32"}, Parsed{"", ""},
                                         Parsed{"  \t\r\n; nothing but a comment\n", ""}));

// Words a caller adds: each stands for its entries, '+' and '*N' apply to
// them all, and a key's own name is never taken over.
TEST(Words, StandForTheirEntries) {
  const platform::ScriptWord words[] = {
      {"deux", platform::parse_key_script("enter enter")},
      {"va", platform::parse_key_script("right idle")},
      {"enter", platform::parse_key_script("esc")},
  };
  const Parsed cases[] = {
      {"deux", "13 13"},     {"DEUX*2 a", "13 13 13 13 97"},  {"+deux", "+13 +13"},
      {"+va", "+0.77 idle"}, {"va*2", "0.77 idle 0.77 idle"}, {"enter", "13"},
  };
  for (const Parsed& c : cases) EXPECT_EQ(describe(platform::parse_key_script(c.script, words)), c.entries) << c.script;
  EXPECT_THROW(platform::parse_key_script("deux"), platform::ScriptError) << "a word is the caller's only";
  try {
    platform::parse_key_script("a deuxx", words);
    FAIL() << "accepted";
  } catch (const platform::ScriptError& e) {
    EXPECT_STREQ(e.what(), "bad key script: unknown key 'deuxx' (token 2, line 1, column 3)");
  }
}

struct Refused {
  std::string script;
  std::string message;
};

class GrammarErrors : public testing::TestWithParam<Refused> {};

TEST_P(GrammarErrors, NameTheTokenAndItsPlace) {
  try {
    platform::parse_key_script(GetParam().script);
    FAIL() << "accepted: " << GetParam().script;
  } catch (const platform::ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, GrammarErrors,
    testing::Values(
        Refused{"a b, entr", "bad key script: unknown key 'entr' (token 3, line 1, column 6)"},
        Refused{"enter\n  foo", "bad key script: unknown key 'foo' (token 2, line 2, column 3)"},
        Refused{"é é xx", "bad key script: unknown key 'xx' (token 3, line 1, column 5)"},
        Refused{"; a comment\nenter ; more\n +entr*2",
                "bad key script: unknown key 'entr' (token 2, line 3, column 2)"},
        Refused{
            "enter*0",
            "bad key script: bad repeat count in 'enter*0' (a whole number 1..1000000) (token 1, line 1, column 1)"},
        Refused{"enter*",
                "bad key script: bad repeat count in 'enter*' (a whole number 1..1000000) (token 1, line 1, column 1)"},
        Refused{
            "a enter*x",
            "bad key script: bad repeat count in 'enter*x' (a whole number 1..1000000) (token 2, line 1, column 3)"},
        Refused{
            "enter*-1",
            "bad key script: bad repeat count in 'enter*-1' (a whole number 1..1000000) (token 1, line 1, column 1)"},
        Refused{"enter*1000001",
                "bad key script: bad repeat count in 'enter*1000001' (a whole number 1..1000000) (token 1, line 1, "
                "column 1)"},
        Refused{"a*2*3",
                "bad key script: bad repeat count in 'a*2*3' (a whole number 1..1000000) (token 1, line 1, column 1)"},
        Refused{"#256", "bad key script: raw code out of range in '#256' (0..255) (token 1, line 1, column 1)"},
        Refused{"#", "bad key script: bad raw code in '#' ('#' and a number 0..255) (token 1, line 1, column 1)"},
        Refused{"#x1", "bad key script: bad raw code in '#x1' ('#' and a number 0..255) (token 1, line 1, column 1)"},
        Refused{"#-1", "bad key script: bad raw code in '#-1' ('#' and a number 0..255) (token 1, line 1, column 1)"},
        Refused{"enter +", "bad key script: '+' without a key in '+' (token 2, line 1, column 7)"},
        Refused{"+*3", "bad key script: '+' without a key in '+*3' (token 1, line 1, column 1)"},
        Refused{"*3", "bad key script: a repeat without a key in '*3' (token 1, line 1, column 1)"},
        Refused{"+idle", "bad key script: 'idle' cannot be typed ahead in '+idle' (token 1, line 1, column 1)"},
        Refused{"++a", "bad key script: unknown key '+a' (token 1, line 1, column 1)"},
        Refused{"€", "bad key script: no code-page-437 code for '€' (token 1, line 1, column 1)"},
        // control bytes and NUL are shown escaped, and a NUL does not cut the message short
        Refused{"\x01", "bad key script: unknown key '\\x01' (token 1, line 1, column 1)"},
        Refused{"a \x1B[2Jx", "bad key script: unknown key '\\x1b[2Jx' (token 2, line 1, column 3)"},
        Refused{std::string("en\0ter b", 8), "bad key script: unknown key 'en\\x00ter' (token 1, line 1, column 1)"},
        Refused{"\xFF\xFE"
                "a",
                "bad key script: unknown key '\\xff\\xfea' (token 1, line 1, column 1)"},
        // a huge token is quoted by its first 60 characters only
        Refused{"enter " + std::string(100, 'x'),
                "bad key script: unknown key '" + std::string(60, 'x') + "…' (token 2, line 1, column 7)"},
        Refused{std::string(70, 'e') + "*0", "bad key script: bad repeat count in '" + std::string(60, 'e') +
                                                 "…' (a whole number 1..1000000) (token 1, line 1, column 1)"},
        // a mark that would turn the rest of the line around
        Refused{"x\u202Ey", "bad key script: unknown key 'x\\u202ey' (token 1, line 1, column 1)"}));

// The same refusals as data: the kind of fault, the token as quoted, its place.
struct Fault {
  std::string script;
  const char* fault;
  std::string token;
  size_t index, line, column;
};

class GrammarFaults : public testing::TestWithParam<Fault> {};

std::string heard_token;

TEST_P(GrammarFaults, AreToldAsData) {
  const Fault& f = GetParam();
  platform::listen_to_script_errors([](const platform::ScriptError& e) { heard_token = e.token; });
  heard_token = "(none)";
  try {
    platform::parse_key_script(f.script);
    FAIL() << "accepted: " << f.script;
  } catch (const platform::ScriptError& e) {
    EXPECT_STREQ(platform::fault_name(e.fault), f.fault);
    EXPECT_EQ(e.token, f.token);
    EXPECT_EQ(e.index, f.index);
    EXPECT_EQ(e.line, f.line);
    EXPECT_EQ(e.column, f.column);
    EXPECT_EQ(heard_token, f.token) << "the listener was not told";
  }
  platform::listen_to_script_errors(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, GrammarFaults,
    testing::Values(Fault{"a b, entr", "unknown-key", "entr", 3, 1, 6},
                    Fault{"enter\n  +foo*2", "unknown-key", "+foo*2", 2, 2, 3},
                    Fault{"é enter*0", "bad-repeat", "enter*0", 2, 1, 3}, Fault{"#x1", "bad-raw-code", "#x1", 1, 1, 1},
                    Fault{"#256", "raw-code-range", "#256", 1, 1, 1},
                    Fault{"enter +", "ahead-without-key", "+", 2, 1, 7},
                    Fault{"*3", "repeat-without-key", "*3", 1, 1, 1}, Fault{"+idle", "idle-ahead", "+idle", 1, 1, 1},
                    Fault{"€", "no-screen-code", "€", 1, 1, 1},
                    // a picture's bytes are quoted escaped, never raw
                    Fault{"\x89PNG\r\n", "unknown-key", "\\x89PNG", 1, 1, 1},
                    Fault{"enter " + std::string(100, 'x'), "unknown-key", std::string(60, 'x') + "…", 2, 1, 7}));

TEST(Grammar, RefusesAScriptThatWouldNotFitInMemory) {
  std::string script;
  for (int k = 0; k < 11; ++k) script += "idle*1000000 ";
  try {
    platform::parse_key_script(script);
    FAIL() << "accepted";
  } catch (const platform::ScriptError& e) {
    EXPECT_EQ(e.fault, platform::ScriptFault::TooLong);
    EXPECT_EQ(e.index, 11u);
  }
}

// --- the token of a key -------------------------------------------------------

struct Token {
  KeyPress key;
  const char* token;
};

class Tokens : public testing::TestWithParam<Token> {};

TEST_P(Tokens, NameTheKey) { EXPECT_EQ(platform::key_token(GetParam().key), GetParam().token); }

INSTANTIATE_TEST_SUITE_P(Keys, Tokens,
                         testing::Values(Token{KeyPress::plain(13), "enter"}, Token{KeyPress::plain(32), "space"},
                                         Token{KeyPress::extended(77), "right"}, Token{KeyPress::extended(134), "f12"},
                                         Token{KeyPress::plain(77), "M"}, Token{KeyPress::plain(72), "H"},
                                         Token{KeyPress::plain(200), "#200"}, Token{KeyPress::plain(0), "#0"},
                                         Token{KeyPress::plain(59), "#59"}, Token{KeyPress::plain(43), "#43"},
                                         Token{KeyPress::plain(127), "#127"},
                                         Token{KeyPress::extended(50), "#0 +#50"}));

TEST(Tokens, EveryPlainCodeReadsBackAsItself) {
  for (int c = 0; c < 256; ++c) {
    const KeyPress key = KeyPress::plain(static_cast<uint8_t>(c));
    const auto entries = platform::parse_key_script(platform::key_token(key));
    ASSERT_EQ(entries.size(), 1u) << c;
    EXPECT_EQ(entries[0].key, key) << c;
    EXPECT_FALSE(entries[0].ahead) << c;
  }
}

// --- the keyboard -------------------------------------------------------------

// A desk with somebody at it: wait_key hands out the keys typed at blocking
// waits, poll_key the answers of successive looks.
struct Desk final : platform::Presenter {
  std::deque<KeyPress> typed;
  std::deque<std::optional<KeyPress>> looks;
  int waits = 0, polls = 0;
  bool open(std::string&) override { return true; }
  void present(const platform::Framebuffer&) override {}
  std::optional<KeyPress> wait_key(const platform::Framebuffer&) override {
    ++waits;
    if (typed.empty()) return std::nullopt;
    const KeyPress k = typed.front();
    typed.pop_front();
    return k;
  }
  std::optional<KeyPress> poll_key() override {
    ++polls;
    if (looks.empty()) return std::nullopt;
    const auto k = looks.front();
    looks.pop_front();
    return k;
  }
  void pace(const platform::Framebuffer&) override {}
};

// Runs ops ('k' kbhit, 'g' getch, 'a' getch_answer) and writes what each gave: "1"/"0" for a
// test, the code for a read, "Q" for the end of the run (and stops there).
std::string run(Keyboard& kb, std::string_view ops) {
  std::string out;
  for (const char op : ops) {
    if (op == ' ') continue;
    if (!out.empty()) out += ' ';
    try {
      out += op == 'k'   ? std::string(kb.kbhit() ? "1" : "0")
             : op == 'a' ? std::to_string(kb.getch_answer())
                         : std::to_string(kb.getch());
    } catch (const platform::Quit& q) {
      out += q.status == 0 ? "Q" : "Q" + std::to_string(q.status);
      break;
    }
  }
  return out;
}

struct Session {
  const char* script;
  const char* ops;
  const char* results;
  int blocks;  // blocking waits seen by the on_block hook
};

class Headless : public testing::TestWithParam<Session> {};

TEST_P(Headless, ReadsAsTyped) {
  platform::HeadlessPresenter presenter;
  platform::Framebuffer fb;
  Keyboard kb(presenter, fb);
  int blocks = 0;
  kb.on_block([&] { ++blocks; });
  kb.set_script(platform::parse_key_script(GetParam().script));
  EXPECT_EQ(run(kb, GetParam().ops), GetParam().results);
  EXPECT_EQ(blocks, GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Keys, Headless,
                         testing::Values(
                             // a key typed at a wait is not seen by a test before it
                             Session{"a", "k k g k", "0 0 97 0", 1},
                             // a key typed ahead is seen, and tests take nothing
                             Session{"+a", "k k g k", "1 1 97 0", 0},
                             // the scan code waits once its 0 is read, whichever way the key came
                             Session{"right", "k g k k g k", "0 0 1 1 77 0", 1},
                             Session{"+right", "k g k g", "1 0 1 77", 0}, Session{"#0 +#50", "g k g", "0 1 50", 1},
                             // an ESC typed ahead of the flight's test, behind a plain key
                             Session{"enter +esc", "g k g", "13 1 27", 1},
                             // the run ends at a blocking wait the script cannot serve, after the hook
                             Session{"", "k g k", "0 Q", 1}, Session{"+a", "g g", "97 Q", 1},
                             Session{"enter", "g g g", "13 Q", 2},
                             // idle: tests that find nothing, used up one by one
                             Session{"idle*2 +esc", "k k k g", "0 0 1 27", 0},
                             Session{"idle a", "k k k g", "0 0 0 97", 1},
                             // a blocking read passes over idle entries
                             Session{"idle*5 +a b", "g g", "97 98", 2},
                             // a test with an extended key's code waiting uses up no idle
                             Session{"right idle +x", "g k g k k g", "0 1 77 0 1 120", 1}));

TEST(Keyboard, RealKeysComeOnlyOnceTheScriptHasRunOut) {
  Desk desk;
  desk.looks = {KeyPress::plain('x'), KeyPress::extended(72)};
  desk.typed = {KeyPress::plain('y')};
  platform::Framebuffer fb;
  Keyboard kb(desk, fb);
  int blocks = 0;
  kb.on_block([&] { ++blocks; });
  kb.set_script(platform::parse_key_script("idle a"));
  EXPECT_EQ(run(kb, "k k g"), "0 0 97");
  EXPECT_EQ(desk.polls, 0);
  EXPECT_EQ(blocks, 1);
  // now the desk: a key it had waiting is read without blocking
  EXPECT_EQ(run(kb, "k k g k g k g k g"), "1 1 120 1 0 1 72 0 121");
  EXPECT_EQ(blocks, 2);
  EXPECT_EQ(desk.waits, 1);
  EXPECT_EQ(run(kb, "g"), "Q");
}

KeyPress held(KeyPress key) {
  key.repeat = true;
  return key;
}

// A question is answered only by a key pressed once it is on screen: not by
// keys typed before it, nor by the repeats of a key held down. What belongs
// to a key already read, and the script's keys, still come first.
TEST(Keyboard, OnlyAFreshKeyAnswersAQuestion) {
  struct Case {
    const char* script;
    std::deque<std::optional<KeyPress>> looks;  // typed before the question
    std::deque<KeyPress> typed;
    const char* ops;
    const char* results;
    const char* record;
  };
  const Case cases[] = {
      // ENTER held through the flight: the repeats queued and the ones that
      // keep coming are passed over; the next real press answers
      {"",
       {KeyPress::plain(13), KeyPress::plain(13)},
       {held(KeyPress::plain(13)), held(KeyPress::plain(13)), KeyPress::plain('x')},
       "a",
       "120",
       "x\n"},
      // an ordinary read takes repeats: a held ENTER flies manual steps
      {"", {}, {held(KeyPress::plain(13)), held(KeyPress::plain(13))}, "g g", "13 13", "enter\nenter\n"},
      // an arrow at the question: its scan code answers the next one at once
      {"", {}, {KeyPress::extended(77), KeyPress::plain(27)}, "a a a", "0 77 27", "right\nesc\n"},
      // the key that answered, held on: its repeats act nowhere after, not at a
      // blocking read nor at a test; another key's repeats do
      {"",
       {},
       {KeyPress::plain(13), held(KeyPress::plain(13)), held(KeyPress::plain(13)), KeyPress::extended(77),
        held(KeyPress::extended(77))},
       "a g g g",
       "13 0 77 0",
       "enter\nright\nright\n"},
      {"", {std::nullopt, held(KeyPress::plain(13))}, {KeyPress::plain(13)}, "a k", "13 0", "enter\n"},
      // the script's keys answer, typed ahead or not
      {"+enter space", {KeyPress::plain(27)}, {KeyPress::plain('y')}, "a a a", "13 32 121", "+enter\nspace\ny\n"},
  };
  for (const Case& c : cases) {
    Desk desk;
    desk.looks = c.looks;
    desk.typed = c.typed;
    platform::Framebuffer fb;
    std::ostringstream recorded;
    Keyboard kb(desk, fb);
    kb.set_script(platform::parse_key_script(c.script));
    kb.set_record(&recorded);
    EXPECT_EQ(run(kb, c.ops), c.results) << c.ops;
    EXPECT_EQ(recorded.str(), c.record) << c.ops;
  }
}

// A question that ends something lets its first second pass: real keys in it
// are dropped (a tap meant for the last step), held keys stay passed over, and
// the script's keys answer at once whatever the clock says.
TEST(Keyboard, AQuestionThatEndsSomethingDropsRealKeysInItsFirstSecond) {
  using std::chrono::milliseconds;
  struct Timed {
    KeyPress key;
    int at_ms;  // when it is typed, from the question's wait
  };
  // A desk whose keys come at given times on a clock of its own.
  struct Clocked final : platform::Presenter {
    std::deque<Timed> typed;
    std::chrono::steady_clock::time_point now{};
    std::chrono::steady_clock::time_point start{};
    bool open(std::string&) override { return true; }
    void present(const platform::Framebuffer&) override {}
    std::optional<KeyPress> wait_key(const platform::Framebuffer&) override {
      if (typed.empty()) return std::nullopt;
      const Timed t = typed.front();
      typed.pop_front();
      now = std::max(now, start + milliseconds(t.at_ms));
      return t.key;
    }
    std::optional<KeyPress> poll_key() override { return std::nullopt; }
    void pace(const platform::Framebuffer&) override {}
  };
  struct Case {
    const char* why;
    const char* script;
    std::vector<Timed> typed;
    int settle_ms;
    const char* results;
    const char* record;
  };
  const KeyPress enter = KeyPress::plain(13), esc = KeyPress::plain(27), x = KeyPress::plain('x');
  const Case cases[] = {
      {"taps every 0.3 s up to 0.6 s after, then one at 1.2 s",
       "",
       {{enter, 0}, {enter, 300}, {enter, 600}, {esc, 1200}},
       1000,
       "27",
       "esc\n"},
      {"the first second's last moment still drops, its end answers",
       "",
       {{enter, 999}, {x, 1000}},
       1000,
       "120",
       "x\n"},
      {"a key pressed early and held: its repeats after the second answer nothing",
       "",
       {{enter, 200}, {held(enter), 1100}, {held(enter), 1300}, {x, 1500}},
       1000,
       "120",
       "x\n"},
      {"an arrow after the second: its scan code follows at once",
       "",
       {{x, 100}, {KeyPress::extended(77), 1400}},
       1000,
       "0 77",
       "right\n"},
      {"without a settling time the first key answers", "", {{enter, 0}}, 0, "13", "enter\n"},
      {"the script's keys answer at once, the desk's only after the second",
       "enter",
       {{x, 10}, {esc, 1001}},
       1000,
       "13 27",
       "enter\nesc\n"},
      {"nothing after the drops: the run ends", "", {{enter, 100}}, 1000, "Q", ""},
  };
  for (const Case& c : cases) {
    Clocked desk;
    desk.typed.assign(c.typed.begin(), c.typed.end());
    platform::Framebuffer fb;
    std::ostringstream recorded;
    Keyboard kb(desk, fb);
    kb.set_clock([&] { return desk.now; });
    kb.set_script(platform::parse_key_script(c.script));
    kb.set_record(&recorded);
    std::string out;
    for (;;) {
      if (!out.empty()) out += ' ';
      try {
        // each question starts the clock afresh
        desk.start = desk.now;
        out += std::to_string(kb.getch_answer(milliseconds(c.settle_ms)));
        if (out.size() >= std::string(c.results).size()) break;
      } catch (const platform::Quit&) {
        out += "Q";
        break;
      }
    }
    EXPECT_EQ(out, c.results) << c.why;
    EXPECT_EQ(recorded.str(), c.record) << c.why;
  }
}

TEST(Keyboard, AScriptSetLaterDoesNotDropAScanCodeWaiting) {
  platform::HeadlessPresenter presenter;
  platform::Framebuffer fb;
  Keyboard kb(presenter, fb);
  kb.set_script(platform::parse_key_script("right"));
  EXPECT_EQ(run(kb, "g"), "0");
  kb.set_script(platform::parse_key_script("enter"));
  EXPECT_EQ(run(kb, "g g"), "77 13");
}

TEST(KeyboardDeathTest, AStopSignalEndsTheRunAtTheNextTest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::HeadlessPresenter presenter;
        platform::Framebuffer fb;
        Keyboard kb(presenter, fb);
        kb.set_script(platform::parse_key_script("+a +b"));
        platform::install_stop_signals();
        if (!kb.kbhit()) std::_Exit(3);
        std::raise(SIGTERM);
        try {
          kb.kbhit();
        } catch (const platform::Quit& q) {
          std::_Exit(q.status == 0 ? 42 : 4);
        }
        std::_Exit(5);
      },
      testing::ExitedWithCode(42), "");
}

// --- record, then replay --------------------------------------------------------

// A small deterministic generator, the same on every machine.
struct Dice {
  uint32_t state;
  uint32_t next(uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  }
};

KeyPress any_key(Dice& d) {
  KeyPress key;
  switch (d.next(4)) {
    case 0: key = KeyPress::plain(static_cast<uint8_t>(d.next(256))); break;
    case 1: key = KeyPress::extended(static_cast<uint8_t>(d.next(256))); break;
    case 2: key = KeyPress::extended(static_cast<uint8_t>(72 + d.next(12))); break;
    default: key = KeyPress::plain(static_cast<uint8_t>("+;,#* aMé\r\x1b"[d.next(11)])); break;
  }
  key.repeat = d.next(3) == 0;
  return key;
}

// The results up to the last read that gave a code: tests after it may see a
// key the player typed but the program never read, which no record holds.
std::string up_to_last_read(const std::string& results, std::string_view ops) {
  std::istringstream in(results);
  std::string word, out, kept;
  size_t op = 0;
  while (in >> word) {
    while (ops[op] == ' ') ++op;
    out += (out.empty() ? "" : " ") + word;
    if ((ops[op] == 'g' || ops[op] == 'a') && word != "Q") kept = out;
    ++op;
  }
  return kept;
}

TEST(Record, ReplaysEverySessionReadForRead) {
  Dice d{20260101u};
  for (int session = 0; session < 300; ++session) {
    Desk desk;
    std::string ops;
    const int n = 1 + static_cast<int>(d.next(40));
    for (int k = 0; k < n; ++k) {
      ops += "gakk"[d.next(4)];
      desk.looks.push_back(d.next(4) == 0 ? std::optional<KeyPress>(any_key(d)) : std::nullopt);
      desk.typed.push_back(any_key(d));
    }
    std::string script;
    for (int k = static_cast<int>(d.next(4)); k > 0; --k) {
      const uint32_t pick = d.next(3);
      script += pick == 0   ? "idle*2 "
                : pick == 1 ? "+" + platform::key_token(any_key(d)) + " "
                            : platform::key_token(any_key(d)) + " ";
    }

    platform::Framebuffer fb;
    std::ostringstream recorded;
    Keyboard live(desk, fb);
    live.set_script(platform::parse_key_script(script));
    live.set_record(&recorded);
    const std::string lived = run(live, ops);

    platform::HeadlessPresenter nobody;
    Keyboard replay(nobody, fb);
    replay.set_script(platform::parse_key_script(recorded.str()));
    const std::string replayed = run(replay, ops);

    ASSERT_EQ(up_to_last_read(replayed, ops), up_to_last_read(lived, ops))
        << "script: " << script << "\nops: " << ops << "\nrecord:\n"
        << recorded.str();
  }
}

TEST(Record, WritesOneTokenPerKeyAndIdleOnlyBeforeKeysTypedAhead) {
  Desk desk;
  desk.looks = {std::nullopt, std::nullopt, std::nullopt, KeyPress::plain(27)};
  desk.typed = {KeyPress::extended(77), KeyPress::plain(';')};
  platform::Framebuffer fb;
  std::ostringstream recorded;
  Keyboard kb(desk, fb);
  kb.set_script(platform::parse_key_script("enter"));
  kb.set_record(&recorded);
  EXPECT_EQ(run(kb, "k g k g g k k k k g g"), "0 13 0 0 77 0 0 1 1 27 59");
  EXPECT_EQ(recorded.str(), "enter\nright\nidle*2\n+esc\n#59\n");
}

}  // namespace
