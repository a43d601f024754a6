// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flight screen: its fixed layout and one procedure per panel.
#include "state/ecran_clavier.h"  // Rectangle_Ecran

struct Jeu;

// A point of a panel from which its drawings are offset, y upward.
struct Point_Ecran {
  int x, y;
};

// The panels, and the point of each that its drawings start from.
inline constexpr Rectangle_Ecran Cadre_Grand_Ecran{40, 40, 400, 400};
inline constexpr Point_Ecran Centre_Grand_Ecran{220, 220};  // the Earth
inline constexpr Rectangle_Ecran Cadre_Petit_Ecran{440, 40, 600, 200};
inline constexpr Point_Ecran Centre_Petit_Ecran{520, 120};  // the body followed
inline constexpr Rectangle_Ecran Cadre_Ecran_Voile{440, 240, 600, 400};
inline constexpr Point_Ecran Centre_Voile{520, 310};  // the sail
// Inside the sail screen, where the steering writes "Auto" or "Manu".
inline constexpr Rectangle_Ecran Cadre_Etiquette_Mode{450, 250, 482, 262};
// Between the zoom and sail screens, where a flight's end is written.
inline constexpr Rectangle_Ecran Cadre_Message_Fin{420, 210, 620, 230};

void Ecrans(Jeu& j);                     // the panels, labels, header and the two zoom pictures
void Affichage_Grand_Ecran(Jeu& j);      // Sun mark, Moon, sail track
void Selection_Petit_Ecran(Jeu& j);      // which body the zoom screen follows
void Affichage_Petit_Ecran(Jeu& j);      // the zoom track
void Affichage_Ecran_Voile(Jeu& j);      // the sail figure and its angle
void Affichage_Tableau_de_Bord(Jeu& j);  // the value line, re-entry and impact

// The sail figure and its angle text, from Theta, Argument_Soleil and
// Argument_Vitesse. In flight each element first erases its previous drawing
// and the Earth's direction is drawn; the explanation screen's still example
// draws once on a fresh square, without the Earth.
enum class Figure_Voile { En_Vol, Exemple };
void Dessin_Ecran_Voile(Jeu& j, Figure_Voile figure);
