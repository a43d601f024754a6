#include "display/decor.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "state/jeu.h"

void Ecrans(Jeu& j) {
  j.gr.cleardevice();
  j.gr.setfillstyle(SOLID_FILL, 14);
  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  j.gr.setcolor(0);

  // Both zoom pictures are rebuilt at every flight, so no track of an
  // earlier flight survives; the Earth's stays on the screen.
  j.gr.bar(440, 40, 600, 200);
  j.gr.circle(520, 120, 2);
  j.gr.outtextxy(450, 50, "Lune");
  j.gr.getimage(440, 40, 600, 200, j.petit_cadre_lune.get());
  j.gr.bar(440, 40, 600, 200);
  j.gr.circle(520, 120, 6);
  j.gr.outtextxy(450, 50, "Terre");
  j.gr.getimage(440, 40, 600, 200, j.petit_cadre_terre.get());

  Fond_Grand_Ecran(j);
  Terre_et_Orbite_Lune(j);
  // Where the large screen erases them at the first flight step.
  j.gr.setcolor(0);
  j.gr.outtextxy(217 + j.oldlx, 217 - j.oldly, "o");
  Soleil_Depart(j);

  j.gr.setcolor(14);
  j.gr.bar(440, 240, 600, 400);
  j.gr.setcolor(1);
  j.gr.outtextxy(470, 380, "Théta :");
  j.gr.setcolor(14);
  j.gr.outtextxy(40, 430, Entete_Tableau_de_Bord);
}
