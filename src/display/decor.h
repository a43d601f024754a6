// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing that several screens share, so that they show it pixel for pixel
// alike: the large screen with the Earth, the Moon's orbit band and the Sun's
// departure direction; the dashboard header; texts kept as tables.
#include <cstdint>
#include <span>

struct Jeu;

// One line of a screen's text: cell corner, palette index, UTF-8 text.
struct Texte_Ecran {
  int x;
  int y;
  int couleur;
  const char* texte;
};

void Ecrire_Textes(Jeu& j, std::span<const Texte_Ecran> textes);

// A drawing that follows a point of a panel: its previous one drawn again in
// the colour under it (when it is on the screen), the new one in its own
// colour, then the point kept as the previous one for the next time. The
// drawing takes the point's offsets, y upward, in the colour already set.
using Dessin_Point = void (*)(Jeu& j, int x, int y);
void Deplacer_Dessin(Jeu& j, int16_t& ancien_x, int16_t& ancien_y, int16_t x, int16_t y, Dessin_Point dessin, int fond,
                     int couleur, bool effacer = true);

// Marks centred on the point at offsets x, y (y upward) from a panel's
// centre: the Sun's "*" and, on the large screen, the Moon's "o".
void Etoile(Jeu& j, int centre_x, int centre_y, int x, int y);
void Soleil_Grand_Ecran(Jeu& j, int x, int y);
void Lune_Grand_Ecran(Jeu& j, int x, int y);

void Fond_Grand_Ecran(Jeu& j);      // the yellow square of the large screen
void Terre_et_Orbite_Lune(Jeu& j);  // the Earth and the white band of radii rL-3 .. rL+3
void Soleil_Depart(Jeu& j);         // "*" where the Sun stands at argument 0
// The Moon's "o" moved on its band to X_Lune, Y_Lune: the old one is drawn
// again in the band's white, the new one in Noir.
void Deplacer_Lune(Jeu& j);

// The words above the dashboard's value columns: 70 cells from x = 40.
inline constexpr const char* Entete_Tableau_de_Bord =
    "Jours :   Pas(h) :  Orbites :   Dist. Terre ou Lune :  Vitesse Voile :";
