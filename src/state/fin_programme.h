// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program ends: thrown from wherever it is asked (the closing screen,
// or Init_Ecran when no display can be set up) up to where the program is
// run (app/lancement.cpp), the one place that catches it.
struct Fin_Programme {
  int status;
};
