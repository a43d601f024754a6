// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mots_script.h"

#include "platform/input/key_codes.h"
#include "screens/presentation.h"

std::span<const platform::ScriptWord> Mots_Script() {
  // Static, because the returned span only points at the table. The parentheses matter: they ask
  // for that many copies of one ENTER entry, so 3 screens would give 3 entries.
  static const platform::ScriptWord mots[] = {
      {"intro", std::vector<platform::ScriptEntry>(Nombre_Ecrans_Presentation,
                                                   {.key = platform::KeyPress::plain(platform::keys::kEnter)})},
  };
  return mots;
}

std::vector<platform::ScriptEntry> Lire_Script(std::string_view texte) {
  return platform::parse_key_script(texte, Mots_Script());
}
