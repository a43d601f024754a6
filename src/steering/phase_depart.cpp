// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/attentes.h"
#include "display/decor.h"
#include "display/services.h"
#include "dynamics/dynamique.h"
#include "platform/input/key_codes.h"
#include "state/jeu.h"
#include "steering/pilotage_voile.h"

namespace {

constexpr double Pas_Phasage = 21600;  // s: six hours of the Moon's motion per key

constexpr Texte_Ecran Textes_Phasage[] = {
    {440, 80, Jaune, "Le phasage de la Lune"},
    {440, 110, Jaune, "au moment du départ a"},
    {440, 140, Jaune, "une importance sur la"},
    {440, 170, Jaune, "trajectoire et la fin"},
    {440, 200, Jaune, "de la course..."},
    {440, 330, Blanc, "Utilisez FLECHE DROITE"},
    {440, 360, Blanc, "pour phaser la Lune .."},
    {100, 430, Jaune, "Choisissez la phase du DEPART puis tapez ENTREE ... "},
};

}  // namespace

void Phase_Depart(Jeu& j) {
  j.gr.cleardevice();
  Fond_Grand_Ecran(j);
  Terre_et_Orbite_Lune(j);
  Soleil_Depart(j);

  // Argument 0 at Temps 0: the Moon starts on the Sun's side.
  j.ArgInit_Lune = 0;
  j.Temps = 0;
  Ephemerides_Distances(j);
  j.oldlx = Pixel_X(j, j.X_Lune * G_echelle);
  j.oldly = Pixel_Y(j, j.Y_Lune * G_echelle);
  j.gr.setcolor(Noir);
  Lune_Grand_Ecran(j, j.oldlx, j.oldly);

  Ecrire_Textes(j, Textes_Phasage);

  j.valide = 0;
  while (j.valide == 0) {
    j.fin = 0;
    while (j.fin == 0) {
      Lire_Action(j);
      switch (j.action) {
        case platform::keys::kEscape: Terminer(j);
        case platform::keys::kRight:
          j.Temps = j.Temps + Pas_Phasage;
          j.fin = 1;
          break;
        case platform::keys::kEnter:
          j.valide = 1;
          j.fin = 1;
          break;
        default: break;
      }
    }
    Ephemerides_Distances(j);
    Deplacer_Lune(j);
  }
  j.ArgInit_Lune = j.Argument_Lune;
}
