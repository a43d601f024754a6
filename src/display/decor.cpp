// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/decor.h"

#include "display/couleurs.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "state/jeu.h"

void Ecrire_Textes(Jeu& j, std::span<const Texte_Ecran> textes) {
  for (const Texte_Ecran& t : textes) {
    j.gr.setcolor(t.couleur);
    j.gr.outtextxy(t.x, t.y, t.texte);
  }
}

void Deplacer_Dessin(Jeu& j, int16_t& ancien_x, int16_t& ancien_y, int16_t x, int16_t y, Dessin_Point dessin, int fond,
                     int couleur, bool effacer) {
  if (effacer) {
    j.gr.setcolor(fond);
    dessin(j, ancien_x, ancien_y);
  }
  j.gr.setcolor(couleur);
  dessin(j, x, y);
  ancien_x = x;
  ancien_y = y;
}

void Etoile(Jeu& j, int centre_x, int centre_y, int x, int y) {
  j.gr.outtextxy(centre_x - 4 + x, centre_y - 2 - y, "*");
}
void Soleil_Grand_Ecran(Jeu& j, int x, int y) { Etoile(j, Centre_Grand_Ecran.x, Centre_Grand_Ecran.y, x, y); }
void Lune_Grand_Ecran(Jeu& j, int x, int y) {
  j.gr.outtextxy(Centre_Grand_Ecran.x - 3 + x, Centre_Grand_Ecran.y - 3 - y, "o");
}

void Fond_Grand_Ecran(Jeu& j) {
  j.gr.setfillstyle(SOLID_FILL, Jaune);
  j.gr.bar(Cadre_Grand_Ecran);
}

void Terre_et_Orbite_Lune(Jeu& j) {
  const Point_Ecran c = Centre_Grand_Ecran;
  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  j.gr.setcolor(Noir);
  j.gr.circle(c.x, c.y, 2);
  j.gr.setcolor(Blanc);
  j.rL = Conversion_Pixel(ROLun * G_echelle, j.rl);
  for (int i = -3; i <= 3; ++i) j.gr.circle(c.x, c.y, j.rL + i);
}

void Soleil_Depart(Jeu& j) {
  j.gr.setcolor(Rouge);
  Soleil_Grand_Ecran(j, 165, 0);  // argument 0, on the circle the flight's mark runs on
}

void Deplacer_Lune(Jeu& j) {
  j.lx = Pixel_X(j, j.X_Lune * G_echelle);
  j.ly = Pixel_Y(j, j.Y_Lune * G_echelle);
  Deplacer_Dessin(j, j.oldlx, j.oldly, j.lx, j.ly, Lune_Grand_Ecran, Blanc, Noir);
}
