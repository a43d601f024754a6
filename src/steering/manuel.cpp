#include "steering/pilotage_voile.h"

#include "state/jeu.h"

void Manu_Theta(Jeu&) {}  // placeholder
