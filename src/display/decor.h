#pragma once
// Drawing that several screens share, so that they show it pixel for pixel
// alike: the large screen with the Earth, the Moon's orbit band and the Sun's
// departure direction; the dashboard header; texts kept as tables.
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

void Fond_Grand_Ecran(Jeu& j);      // the yellow square (40, 40)-(400, 400)
void Terre_et_Orbite_Lune(Jeu& j);  // the Earth and the white band of radii rL-3 .. rL+3
void Soleil_Depart(Jeu& j);         // "*" where the Sun stands at argument 0
// The Moon's "o" moved on its band to X_Lune, Y_Lune: the old one is drawn
// again in the band's white, the new one in colour 0.
void Deplacer_Lune(Jeu& j);

// The words above the dashboard's value columns: 70 cells from x = 40.
inline constexpr const char* Entete_Tableau_de_Bord =
    "Jours :   Pas(h) :  Orbites :   Dist. Terre ou Lune :  Vitesse Voile :";
