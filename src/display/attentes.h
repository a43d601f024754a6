// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The waits the steering, the screens and the spine share: a key read, and
// the closing screen, whose key ends the program.
#include "state/fin_programme.h"

struct Jeu;

// The web-address line of the closing screen.
inline constexpr const char* Adresse_Internet = VS_ADRESSE_WEB;

// The closing screen, then Fin_Programme with j.status.
[[noreturn]] void Terminer(Jeu& j);

// Reads key codes into action until one is not 0: the 0 that announces an
// extended key is passed over, so its scan code is what counts.
void Lire_Action(Jeu& j);
