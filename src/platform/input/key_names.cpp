// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/key_names.h"

#include <array>

#include "platform/input/key_codes.h"

namespace platform {

namespace {

// Turns a key's name into the codes it types by searching one compile-time table from top to
// bottom. Rows for the keypad's digits and point carry a flag, which the lookup weighs against the
// Num Lock state its caller passes in. The table is constant and nothing is kept between calls, so
// lookups need no setup or order.
struct NamedKey {
  std::string_view name;
  KeyPress key;
  bool keypad = false;  // a keypad digit, which types this key only with Num Lock off
};

// Holds for n from 1 to 10 only, where the scan codes are consecutive: 11 would give 69, while
// kF11 is 133.
constexpr KeyPress function_key(int n) { return KeyPress::extended(static_cast<uint8_t>(keys::kF1 + n - 1)); }

// F11 and F12 are the window's own (fullscreen, pace, saving): they type nothing.
constexpr std::array<NamedKey, 35> kKeys = {{
    {"Return", KeyPress::plain(keys::kEnter)},
    {"Keypad Enter", KeyPress::plain(keys::kEnter)},
    {"Escape", KeyPress::plain(keys::kEscape)},
    {"Backspace", KeyPress::plain(keys::kBackspace)},
    {"Tab", KeyPress::plain(keys::kTab)},
    {"Up", KeyPress::extended(keys::kUp)},
    {"Down", KeyPress::extended(keys::kDown)},
    {"Left", KeyPress::extended(keys::kLeft)},
    {"Right", KeyPress::extended(keys::kRight)},
    {"Home", KeyPress::extended(keys::kHome)},
    {"End", KeyPress::extended(keys::kEnd)},
    {"PageUp", KeyPress::extended(keys::kPageUp)},
    {"PageDown", KeyPress::extended(keys::kPageDown)},
    {"Insert", KeyPress::extended(keys::kInsert)},
    {"Delete", KeyPress::extended(keys::kDelete)},
    {"F1", function_key(1)},
    {"F2", function_key(2)},
    {"F3", function_key(3)},
    {"F4", function_key(4)},
    {"F5", function_key(5)},
    {"F6", function_key(6)},
    {"F7", function_key(7)},
    {"F8", function_key(8)},
    {"F9", function_key(9)},
    {"F10", function_key(10)},
    // the keypad's arrows and the keys around them, as printed on its keys
    {"Keypad 8", KeyPress::extended(keys::kUp), true},
    {"Keypad 2", KeyPress::extended(keys::kDown), true},
    {"Keypad 4", KeyPress::extended(keys::kLeft), true},
    {"Keypad 6", KeyPress::extended(keys::kRight), true},
    {"Keypad 7", KeyPress::extended(keys::kHome), true},
    {"Keypad 1", KeyPress::extended(keys::kEnd), true},
    {"Keypad 9", KeyPress::extended(keys::kPageUp), true},
    {"Keypad 3", KeyPress::extended(keys::kPageDown), true},
    {"Keypad 0", KeyPress::extended(keys::kInsert), true},
    {"Keypad .", KeyPress::extended(keys::kDelete), true},
}};
// Ties the arithmetic to the separately written constant: 59 + 10 - 1 = 68.
static_assert(function_key(10) == KeyPress::extended(keys::kF10));

}  // namespace

// Names match exactly, case included. "Keypad 8" gives Up with Num Lock off and nullopt with it
// on; "Keypad Enter" is unflagged and gives Enter either way.
std::optional<KeyPress> key_from_name(std::string_view name, bool num_lock) {
  for (const NamedKey& k : kKeys)
    if (k.name == name) {
      // The caller gets the same nullopt as for an unknown name.
      if (k.keypad && num_lock) return std::nullopt;
      return k.key;
    }
  // Letters, F11 and F12 end here, having no row.
  return std::nullopt;
}

}  // namespace platform
