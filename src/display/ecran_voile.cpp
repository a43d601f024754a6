// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdio>
#include <cstring>

#include "display/couleurs.h"
#include "display/decor.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "numerics/elementaires.h"
#include "numerics/format_fixe.h"
#include "state/jeu.h"

namespace {

// Every line of the figure starts at the sail; offsets are y upward.
void Trait(Jeu& j, int dx, int dy) {
  j.gr.line(Centre_Voile.x, Centre_Voile.y, Centre_Voile.x + dx, Centre_Voile.y - dy);
}
void Demi_Trait(Jeu& j, int dx, int dy) { Trait(j, dx / 2, dy / 2); }
// The sail, across the normal (dx, dy) and through the origin.
void Voile(Jeu& j, int dx, int dy) {
  j.gr.line(Centre_Voile.x - dy, Centre_Voile.y - dx, Centre_Voile.x + dy, Centre_Voile.y + dx);
}
void Soleil(Jeu& j, int dx, int dy) { Etoile(j, Centre_Voile.x, Centre_Voile.y, dx, dy); }

}  // namespace

void Dessin_Ecran_Voile(Jeu& j, Figure_Voile figure) {
  const bool vol = figure == Figure_Voile::En_Vol;
  const double a = j.Argument_Soleil;
  // Each cosine and sine once; those of the Sun's argument and of the sail
  // angle are the ones the thrust has just used.
  const Cos_Sin_Valeurs soleil = Cos_Sin(j.soleil_connu, a);
  const double cos_theta = Cos_Sin(j.theta_connu, j.Theta).cos;
  const double cos_normale = numerics::cos(a + j.Theta), sin_normale = numerics::sin(a + j.Theta);

  // Angle text; the stored text is written again in yellow to erase it. From
  // a flight's second step on it is on screen and no other drawing reaches
  // it, so only the characters that change are erased and written.
  const bool remplacer = vol && j.Numero_Pas != 0;
  char precedent[sizeof j.evstr];
  if (remplacer) {
    std::memcpy(precedent, j.evstr, sizeof precedent);
  } else if (vol) {
    j.gr.setcolor(Jaune);
    j.gr.outtextxy(530, 380, j.evstr);
  }
  j.gr.setcolor(Bleu);
  // Steps of 10 degrees from 80 leave a rest a few ulps either side of 0,
  // which "%.0f" would print as "-0".
  double degres = j.Theta * 180 / PI;
  if (std::fabs(degres) <= 0.5) degres = 0;
  if (!Formater_Fixe(j.evstr, sizeof j.evstr, "%3.0f°", {degres}))
    std::snprintf(j.evstr, sizeof j.evstr, "%3.0f°", degres);
  if (remplacer)
    j.gr.Remplacer_Texte(530, 380, precedent, Jaune, j.evstr);
  else
    j.gr.outtextxy(530, 380, j.evstr);

  // Each element is erased in the panel's yellow, in flight only. The Sun
  // mark sits on the incident ray's tip and the sail across the normal: each
  // is erased where the element it follows was last drawn, which that
  // element's own move has already replaced by the new point.
  int16_t soleil_x = j.oldSvx, soleil_y = j.oldSvy;
  int16_t voile_x = j.oldNvx, voile_y = j.oldNvy;

  j.Svx = Pixel_X(j, 60 * soleil.cos);
  j.Svy = Pixel_Y(j, 60 * soleil.sin);
  j.gr.setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  Deplacer_Dessin(j, j.oldSvx, j.oldSvy, j.Svx, j.Svy, Trait, Jaune, Blanc, vol);  // incident ray

  j.Srx = Pixel_X(j, 60 * numerics::cos(2 * j.Theta + a));
  j.Sry = Pixel_Y(j, 60 * numerics::sin(2 * j.Theta + a));
  Deplacer_Dessin(j, j.oldSrx, j.oldSry, j.Srx, j.Sry, Trait, Jaune, Blanc, vol);  // reflected ray

  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  Deplacer_Dessin(j, soleil_x, soleil_y, j.Svx, j.Svy, Soleil, Jaune, Rouge, vol);

  j.Vx = Pixel_X(j, 40 * numerics::cos(j.Argument_Vitesse));
  j.Vy = Pixel_Y(j, 40 * numerics::sin(j.Argument_Vitesse));
  Deplacer_Dessin(j, j.oldVx, j.oldVy, j.Vx, j.Vy, Trait, Jaune, Rouge, vol);  // velocity direction

  if (vol) {  // Earth direction, dashed
    j.gr.setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
    j.Rx = Pixel_X(j, -30 * j.X_Voile / j.DTer);
    j.Ry = Pixel_Y(j, -30 * j.Y_Voile / j.DTer);
    Deplacer_Dessin(j, j.oldRx, j.oldRy, j.Rx, j.Ry, Trait, Jaune, Rouge);
  }

  // Normal stub: half the normal, on the Sun's side.
  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  j.Nvx = Pixel_X(j, 20 * cos_normale);
  j.Nvy = Pixel_Y(j, 20 * sin_normale);
  Deplacer_Dessin(j, j.oldNvx, j.oldNvy, j.Nvx, j.Nvy, Demi_Trait, Jaune, Bleu, vol);

  j.gr.setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  Deplacer_Dessin(j, voile_x, voile_y, j.Nvx, j.Nvy, Voile, Jaune, Bleu, vol);
  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);

  // Photon thrust, drawn last so that it is always whole.
  j.Npx = Pixel_X(j, (-20 * cos_normale) * cos_theta * cos_theta);
  j.Npy = Pixel_Y(j, (-20 * sin_normale) * cos_theta * cos_theta);
  j.gr.setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  Deplacer_Dessin(j, j.oldNpx, j.oldNpy, j.Npx, j.Npy, Trait, Jaune, Bleu, vol);
  // The large and zoom screens draw their tracks in this state.
  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void Affichage_Ecran_Voile(Jeu& j) { Dessin_Ecran_Voile(j, Figure_Voile::En_Vol); }
