// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's key codes, in one place: the window's key events, the key
// scripts' names, the page's keys and the game's tests of what was typed all
// take them from here.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/presenter.h"

namespace platform::keys {

// Keys that give one code.
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEscape = 27;
inline constexpr uint8_t kSpace = 32;

// Scan codes of the extended keys, which give 0 and then the scan code.
inline constexpr uint8_t kF1 = 59;  // F1 to F10 follow one another
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPageUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPageDown = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
inline constexpr uint8_t kF11 = 133;
inline constexpr uint8_t kF12 = 134;

// A key with a name: the key script's name and the browser's KeyboardEvent.key
// (empty where the page leaves the key to the browser).
struct Named {
  std::string_view script;
  std::string_view browser;
  KeyPress key;
};

inline constexpr std::array<Named, 27> kNamed = {{
    {"enter", "Enter", KeyPress::plain(kEnter)},
    {"esc", "Escape", KeyPress::plain(kEscape)},
    {"space", "", KeyPress::plain(kSpace)},  // the page types it as a character
    {"tab", "Tab", KeyPress::plain(kTab)},
    {"backspace", "Backspace", KeyPress::plain(kBackspace)},
    {"up", "ArrowUp", KeyPress::extended(kUp)},
    {"down", "ArrowDown", KeyPress::extended(kDown)},
    {"left", "ArrowLeft", KeyPress::extended(kLeft)},
    {"right", "ArrowRight", KeyPress::extended(kRight)},
    {"home", "Home", KeyPress::extended(kHome)},
    {"end", "End", KeyPress::extended(kEnd)},
    {"pgup", "PageUp", KeyPress::extended(kPageUp)},
    {"pgdn", "PageDown", KeyPress::extended(kPageDown)},
    {"ins", "Insert", KeyPress::extended(kInsert)},
    {"del", "Delete", KeyPress::extended(kDelete)},
    // The browser keeps its function keys (F5 reloads, F11, F12 its tools).
    {"f1", "", KeyPress::extended(kF1)},
    {"f2", "", KeyPress::extended(kF1 + 1)},
    {"f3", "", KeyPress::extended(kF1 + 2)},
    {"f4", "", KeyPress::extended(kF1 + 3)},
    {"f5", "", KeyPress::extended(kF1 + 4)},
    {"f6", "", KeyPress::extended(kF1 + 5)},
    {"f7", "", KeyPress::extended(kF1 + 6)},
    {"f8", "", KeyPress::extended(kF1 + 7)},
    {"f9", "", KeyPress::extended(kF1 + 8)},
    {"f10", "", KeyPress::extended(kF10)},
    {"f11", "", KeyPress::extended(kF11)},
    {"f12", "", KeyPress::extended(kF12)},
}};

}  // namespace platform::keys
