#include "display/decor.h"

#include "display/services.h"
#include "state/jeu.h"

void Ecrire_Textes(Jeu& j, std::span<const Texte_Ecran> textes) {
  for (const Texte_Ecran& t : textes) {
    j.gr.setcolor(t.couleur);
    j.gr.outtextxy(t.x, t.y, t.texte);
  }
}

void Fond_Grand_Ecran(Jeu& j) {
  j.gr.setfillstyle(SOLID_FILL, 14);
  j.gr.bar(40, 40, 400, 400);
}

void Terre_et_Orbite_Lune(Jeu& j) {
  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  j.gr.setcolor(0);
  j.gr.circle(220, 220, 2);
  j.gr.setcolor(15);
  j.rL = Conversion_Pixel(ROLun * G_echelle, j.rl);
  for (j.i = -3; j.i <= 3; ++j.i) j.gr.circle(220, 220, j.rL + j.i);
}

void Soleil_Depart(Jeu& j) {
  j.gr.setcolor(4);
  j.gr.outtextxy(381, 218, "*");
}

void Deplacer_Lune(Jeu& j) {
  j.lx = Pixel_X(j, j.X_Lune * G_echelle);
  j.ly = Pixel_Y(j, j.Y_Lune * G_echelle);
  j.gr.setcolor(15);
  j.gr.outtextxy(217 + j.oldlx, 217 - j.oldly, "o");
  j.gr.setcolor(0);
  j.gr.outtextxy(217 + j.lx, 217 - j.ly, "o");
  j.oldlx = j.lx;
  j.oldly = j.ly;
}
