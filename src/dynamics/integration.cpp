#include "dynamics/dynamique.h"

#include "state/jeu.h"

void Integration(Jeu&) {}  // placeholder
