// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/attentes.h"
#include "display/services.h"
#include "platform/input/key_codes.h"
#include "state/jeu.h"
#include "steering/pilotage_voile.h"

// One key of manual steering: waits for a key that turns the sail by 10
// degrees or confirms the angle; any other key is ignored and the wait goes on.
// An extended key is known by its second code, so M, K and H act as arrows.
void Manu_Theta(Jeu& j) {
  j.fin = 0;
  while (j.fin == 0) {
    Lire_Action(j);
    switch (j.action) {
      case platform::keys::kEscape: Terminer(j);
      case platform::keys::kRight:  // clockwise on the sail screen
        j.Theta = j.Theta - PI / 18;
        j.fin = 1;
        break;
      case platform::keys::kLeft:
        j.Theta = PI / 18 + j.Theta;
        j.fin = 1;
        break;
      case platform::keys::kEnter:
      case platform::keys::kSpace:
      case platform::keys::kUp:
        j.valide = 1;
        j.fin = 1;
        break;
      default: break;
    }
  }
  // After every key, the confirming one too: no angle beyond 80 degrees is flown.
  if (j.Theta < -80 * PI / 180) j.Theta = -80 * PI / 180;
  if (j.Theta > 80 * PI / 180) j.Theta = 80 * PI / 180;
}
