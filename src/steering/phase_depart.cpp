#include "steering/pilotage_voile.h"

#include "state/jeu.h"

void Phase_Depart(Jeu&) {}  // placeholder
