// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/attentes.h"

#include "display/couleurs.h"
#include "state/jeu.h"

// Blocks on the keyboard for a key code, and shows the closing screen before leaving by exception.
void Lire_Action(Jeu& j) {
  // Cleared first: a code left from an earlier key would end the loop without a read.
  j.action = 0;
  while (j.action == 0) j.action = static_cast<int16_t>(j.gr.getch());
}

void Terminer(Jeu& j) {
  j.petit_cadre_terre.reset();
  j.petit_cadre_lune.reset();
  j.gr.cleardevice();
  j.gr.setcolor(Jaune);
  j.gr.outtextxy(100, 160, "Retrouvez l'ORVA et les Voiles Solaires sur Internet :");
  j.gr.outtextxy(100, 240, j.Adresse ? j.Adresse : Adresse_Internet);
  j.gr.outtextxy(300, 430, "Tapez ESC pour quitter ... ");
  j.gr.Lire_Reponse_Fin();
  throw Fin_Programme{j.status};
}
