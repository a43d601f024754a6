// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/couleurs.h"
#include "display/decor.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "state/jeu.h"

// The mode label's saved area.
static_assert(sizeof(Jeu::image_etiquette) == 4 + Cadre_Etiquette_Mode.largeur() * Cadre_Etiquette_Mode.hauteur());

void Ecrans(Jeu& j) {
  j.gr.cleardevice();
  j.gr.setfillstyle(SOLID_FILL, Jaune);
  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  j.gr.setcolor(Noir);

  // Both zoom pictures are rebuilt at every flight, so no track of an
  // earlier flight survives; the Earth's stays on the screen.
  const Point_Ecran zoom = Centre_Petit_Ecran;
  j.gr.bar(Cadre_Petit_Ecran);
  j.gr.circle(zoom.x, zoom.y, 2);
  j.gr.outtextxy(450, 50, "Lune");
  j.gr.getimage(Cadre_Petit_Ecran, j.petit_cadre_lune.get());
  j.gr.bar(Cadre_Petit_Ecran);
  j.gr.circle(zoom.x, zoom.y, 6);
  j.gr.outtextxy(450, 50, "Terre");
  j.gr.getimage(Cadre_Petit_Ecran, j.petit_cadre_terre.get());

  Fond_Grand_Ecran(j);
  Terre_et_Orbite_Lune(j);
  // Where the large screen erases them at the first flight step.
  j.gr.setcolor(Noir);
  Lune_Grand_Ecran(j, j.oldlx, j.oldly);
  Soleil_Depart(j);

  j.gr.setcolor(Jaune);
  j.gr.bar(Cadre_Ecran_Voile);
  j.gr.setcolor(Bleu);
  j.gr.outtextxy(470, 380, "Théta :");
  j.gr.setcolor(Jaune);
  j.gr.outtextxy(40, 430, Entete_Tableau_de_Bord);
}
