#include "dynamics/dynamique.h"

#include "state/jeu.h"

void Ephemerides_Distances(Jeu&) {}  // placeholder
void Acceleration(Jeu&) {}  // placeholder
