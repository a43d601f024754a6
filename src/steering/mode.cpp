// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/attentes.h"
#include "display/services.h"
#include "dynamics/dynamique.h"
#include "platform/input/key_codes.h"
#include "state/jeu.h"
#include "steering/pilotage_voile.h"

void Mode(Jeu& j) {
  // One waiting code at most per step: an extended key takes two steps to drain.
  if (j.gr.kbhit() != 0 && j.gr.getch() == platform::keys::kEscape) Terminer(j);
  Bascule_Mode(j);
  j.gr.setfillstyle(SOLID_FILL, Jaune);
  j.gr.setcolor(Bleu);
  // The bar covers the label's whole area, so what the area shows after it
  // depends on the label alone: when it shows that already, drawing it again
  // would change nothing.
  const int16_t auto_ = j.automat == 1 ? 1 : 0;
  if (auto_ != j.etiquette_auto || !j.gr.Montre_Image(Cadre_Etiquette_Mode, j.image_etiquette)) {
    j.gr.bar(Cadre_Etiquette_Mode);
    j.gr.outtextxy(Cadre_Etiquette_Mode.gauche, Cadre_Etiquette_Mode.haut, auto_ == 1 ? "Auto" : "Manu");
    j.gr.getimage(Cadre_Etiquette_Mode, j.image_etiquette);
    j.etiquette_auto = auto_;
  }
}

void Bascule_Mode(Jeu& j) {
  Ephemerides_Distances(j);
  if (j.DTer > Dist_Max_Auto) j.automat = 0;
  Finir_Vol(j, Issue_du_Vol(j, Moment_Pas::Debut));
}

// Half the heading's offset from straight away from the Sun; headings too far
// round get the sail turned to 70 degrees, which keeps a little thrust.
void Auto_Theta(Jeu& j) {
  j.Theta = PI / 2 - j.Aspect_Soleil_Vitesse / 2;
  if (j.Theta < -30 * PI / 180) j.Theta = 70 * PI / 180;
  if (j.Theta > 30 * PI / 180) j.Theta = 70 * PI / 180;
}
