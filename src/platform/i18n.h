// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages a person reads outside the game's screens (help, errors, window
// notices) go through tr, so that they come in the user's language. The
// game's screens never do: their texts are the game's own.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The locale from the environment and the program's catalogue, once, at the
// start of main. Without it tr gives the English text.
void init_messages();

// The message in the user's language; msgid, the English text, otherwise.
const char* tr(const char* msgid);

// format: each "%s" in turn replaced by the next of args ("%%" is "%"), so
// that a translation carries its arguments as the English text does.
std::string fill_in(std::string_view format, std::initializer_list<std::string_view> args);

// tr and fill_in at once.
inline std::string trf(const char* msgid, std::initializer_list<std::string_view> args) {
  return fill_in(tr(msgid), args);
}

}  // namespace platform
