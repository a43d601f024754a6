// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sixteen palette indices under the names the screens give them, in
// index order, four to a line with the colour each one shows (RGB). Index 0
// shows the background instead, which the game sets to blue: what is drawn in
// Noir is blue.
enum Couleur : int {
  Noir,
  Bleu,
  Vert,
  Cyan,  // 000000 0000AA 00AA00 00AAAA
  Rouge,
  Magenta,
  Brun,
  Gris_Clair,  // AA0000 AA00AA AA5500 AAAAAA
  Gris_Fonce,
  Bleu_Clair,
  Vert_Clair,
  Cyan_Clair,  // 555555 5555FF 55FF55 55FFFF
  Rouge_Clair,
  Magenta_Clair,
  Jaune,
  Blanc,  // FF5555 FF55FF FFFF55 FFFFFF
};
static_assert(Jaune == 14 && Blanc == 15);
