// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words the game adds to the key scripts.
#include <span>
#include <string_view>
#include <vector>

#include "platform/input/keyboard.h"

// 'intro': ENTER at every screen before a flight, so that a script or a
// link says where it starts, not how many screens there are today.
std::span<const platform::ScriptWord> Mots_Script();
// A key script read with those words (throws platform::ScriptError).
std::vector<platform::ScriptEntry> Lire_Script(std::string_view texte);
