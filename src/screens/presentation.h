// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screens shown before every flight.
#include <iterator>

struct Jeu;

void Objectif_Jeu(Jeu& j);
void Info_Grand_Ecran(Jeu& j);
void Info_Petit_Ecran(Jeu& j);
void Info_Ecran_Voile(Jeu& j);
void Info_Tableau_de_Bord(Jeu& j);
void Attente_Suite(Jeu& j);  // the continue prompt and its one-code key wait

// In the order they are shown. Each ends on one key wait, so the count is
// also how many keys pass them all (the key scripts' word for it, the page).
using Ecran_Presentation = void (*)(Jeu& j);
inline constexpr Ecran_Presentation Ecrans_Presentation[] = {
    Objectif_Jeu, Info_Grand_Ecran, Info_Petit_Ecran, Info_Ecran_Voile, Info_Tableau_de_Bord,
};
inline constexpr int Nombre_Ecrans_Presentation = static_cast<int>(std::size(Ecrans_Presentation));

void Presentation(Jeu& j);  // every screen of the table, in turn
