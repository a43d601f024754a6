// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/couleurs.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "state/jeu.h"

namespace {

// The square around a body inside which the zoom screen follows it; the
// offsets are the sail's position relative to that body.
bool Dans_Boite(double dx, double dy) { return -DMaxZoom < dx && dx < DMaxZoom && -DMaxZoom < dy && dy < DMaxZoom; }

bool Dans_Boite_Terre(const Jeu& j) { return Dans_Boite(j.X_Voile, j.Y_Voile); }
bool Dans_Boite_Lune(const Jeu& j) { return Dans_Boite(j.X_Voile - j.X_Lune, j.Y_Voile - j.Y_Lune); }

// The track is drawn only while both of its ends are this close to the body.
bool Dans_Fenetre_Petit_Ecran(int x, int y) { return x > -120 && x < 120 && y > -120 && y < 120; }

}  // namespace

void Selection_Petit_Ecran(Jeu& j) {
  // Each picture is saved with its track when it leaves the screen. The
  // Moon's tests come last, so in both boxes the Moon wins.
  if (Dans_Boite_Terre(j) && j.statut_petit_cadre == zoom_lune) {
    j.gr.getimage(Cadre_Petit_Ecran, j.petit_cadre_lune.get());
    j.gr.putimage(Cadre_Petit_Ecran, j.petit_cadre_terre.get(), COPY_PUT);
    j.statut_petit_cadre = zoom_terre;
  }
  if (Dans_Boite_Terre(j)) {
    j.X_Zoom = j.X_Voile;
    j.Y_Zoom = j.Y_Voile;
  }
  if (Dans_Boite_Lune(j) && j.statut_petit_cadre == zoom_terre) {
    j.gr.getimage(Cadre_Petit_Ecran, j.petit_cadre_terre.get());
    j.gr.putimage(Cadre_Petit_Ecran, j.petit_cadre_lune.get(), COPY_PUT);
    j.statut_petit_cadre = zoom_lune;
  }
  if (Dans_Boite_Lune(j)) {
    j.X_Zoom = j.X_Voile - j.X_Lune;
    j.Y_Zoom = j.Y_Voile - j.Y_Lune;
  }
}

void Affichage_Petit_Ecran(Jeu& j) {
  Selection_Petit_Ecran(j);
  j.gr.setcolor(Bleu);
  j.px = Pixel_X(j, j.X_Zoom * P_echelle);
  j.py = Pixel_Y(j, j.Y_Zoom * P_echelle);
  // Not reset at an exchange: the first segment may join the other body's frame.
  if (Dans_Fenetre_Petit_Ecran(j.px, j.py) && Dans_Fenetre_Petit_Ecran(j.oldpx, j.oldpy))
    j.gr.line(Centre_Petit_Ecran.x + j.oldpx, Centre_Petit_Ecran.y - j.oldpy, Centre_Petit_Ecran.x + j.px,
              Centre_Petit_Ecran.y - j.py);
  j.oldpx = j.px;
  j.oldpy = j.py;
}
