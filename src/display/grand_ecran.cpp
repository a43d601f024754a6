// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "display/couleurs.h"
#include "display/decor.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "numerics/elementaires.h"
#include "state/jeu.h"

namespace {

// The track is drawn only while both of its ends are this close to the Earth,
// which lets it run onto the blue margin around the yellow square.
bool Dans_Fenetre_Grand_Ecran(int x, int y) { return x > -220 && x < 220 && y > -220 && y < 220; }

}  // namespace

void Affichage_Grand_Ecran(Jeu& j) {
  // Sun mark: erased in the panel's yellow, drawn in red.
  const Cos_Sin_Valeurs soleil = Cos_Sin(j.soleil_connu, j.Argument_Soleil);
  j.Sx = Pixel_X(j, 165 * soleil.cos);
  j.Sy = Pixel_Y(j, 165 * soleil.sin);
  Deplacer_Dessin(j, j.oldSx, j.oldSy, j.Sx, j.Sy, Soleil_Grand_Ecran, Jaune, Rouge);

  Deplacer_Lune(j);

  // Track: white and red flash over the segment before it settles in blue.
  j.gx = Pixel_X(j, j.X_Voile * G_echelle);
  j.gy = Pixel_Y(j, j.Y_Voile * G_echelle);
  if (Dans_Fenetre_Grand_Ecran(j.gx, j.gy) && Dans_Fenetre_Grand_Ecran(j.oldgx, j.oldgy)) {
    const Point_Ecran c = Centre_Grand_Ecran;
    for (int couleur : {Bleu, Blanc, Rouge, Bleu}) {
      j.gr.setcolor(couleur);
      j.gr.line(c.x + j.oldgx, c.y - j.oldgy, c.x + j.gx, c.y - j.gy);
    }
  }
  j.oldgx = j.gx;
  j.oldgy = j.gy;
}
