// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's keys by the names its library gives them (SDL_GetKeyName:
// "Return", "PageUp", "Keypad 8"), so that the table of which key types
// which code needs no SDL header and can be read and tested here.
#include <optional>
#include <string_view>

#include "platform/presenter.h"

namespace platform {

// The key the named one types; nullopt for a key that types none, or whose
// character comes as text. The keypad's digits type keys only with Num Lock
// off: on, they type digits.
std::optional<KeyPress> key_from_name(std::string_view name, bool num_lock);

}  // namespace platform
