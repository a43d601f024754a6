// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keys by the names SDL_GetKeyName gives them (taken from the
// library itself, not from our table): each types the key it always typed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/input/key_names.h"
#include "platform/input/keyboard.h"

namespace {

// The key script's token for what the name types; "" for nothing.
std::string typed(const char* name, bool num_lock) {
  const std::optional<platform::KeyPress> key = platform::key_from_name(name, num_lock);
  return key ? platform::key_token(*key) : "";
}

TEST(KeyNames, EachNameTypesItsKey) {
  struct Case {
    const char* name;
    const char* num_lock_off;
    const char* num_lock_on;
  };
  const Case cases[] = {
      {"Return", "enter", "enter"},
      {"Keypad Enter", "enter", "enter"},
      {"Escape", "esc", "esc"},
      {"Backspace", "backspace", "backspace"},
      {"Tab", "tab", "tab"},
      {"Up", "up", "up"},
      {"Down", "down", "down"},
      {"Left", "left", "left"},
      {"Right", "right", "right"},
      {"Home", "home", "home"},
      {"End", "end", "end"},
      {"PageUp", "pgup", "pgup"},
      {"PageDown", "pgdn", "pgdn"},
      {"Insert", "ins", "ins"},
      {"Delete", "del", "del"},
      {"F1", "f1", "f1"},
      {"F2", "f2", "f2"},
      {"F5", "f5", "f5"},
      {"F9", "f9", "f9"},
      {"F10", "f10", "f10"},
      // with Num Lock on the keypad's digits come as text
      {"Keypad 8", "up", ""},
      {"Keypad 2", "down", ""},
      {"Keypad 4", "left", ""},
      {"Keypad 6", "right", ""},
      {"Keypad 7", "home", ""},
      {"Keypad 1", "end", ""},
      {"Keypad 9", "pgup", ""},
      {"Keypad 3", "pgdn", ""},
      {"Keypad 0", "ins", ""},
      {"Keypad .", "del", ""},
      // the window's own keys, keys whose character comes as text, no key
      {"F11", "", ""},
      {"F12", "", ""},
      {"Pause", "", ""},
      {"Keypad 5", "", ""},
      {"Space", "", ""},
      {"A", "", ""},
      {"8", "", ""},
      {"\xc3\xa9", "", ""},
      {"return", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typed(c.name, false), c.num_lock_off) << c.name << ", Num Lock off";
    EXPECT_EQ(typed(c.name, true), c.num_lock_on) << c.name << ", Num Lock on";
  }
}

}  // namespace
