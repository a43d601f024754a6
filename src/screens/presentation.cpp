// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/presentation.h"

void Presentation(Jeu& j) {
  for (const Ecran_Presentation ecran : Ecrans_Presentation) ecran(j);
}
