#include "steering/pilotage_voile.h"

#include "state/jeu.h"

void Mode(Jeu&) {}  // placeholder
void Auto_Theta(Jeu&) {}  // placeholder
