#include "dynamics/dynamique.h"

#include "state/jeu.h"

void Pilotage(Jeu&) {}  // placeholder
