#pragma once
// Steering of the sail and the choice of the Moon's phase before departure.
struct Jeu;

void Mode(Jeu& j);          // ESC test, manual beyond 300,000 km, end beyond 3,000,000 km, label
void Auto_Theta(Jeu& j);    // the automatic law
void Manu_Theta(Jeu& j);    // one key of manual steering
void Phase_Depart(Jeu& j);

// Reads key codes into action until one is not 0: the 0 that announces an
// extended key is passed over, so its scan code is what counts.
void Lire_Action(Jeu& j);  // the Moon's position at departure
