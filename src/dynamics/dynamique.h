#pragma once
// The flight's computation: initial state, ephemerides and forces, step size,
// the Runge-Kutta step and the per-step control.
struct Jeu;

void Init_donnees(Jeu& j);           // the state every flight starts from
void Ephemerides_Distances(Jeu& j);  // Moon, Sun and distances at Temps
void Acceleration(Jeu& j);           // F = derivative of Etat
void Pas_de_Calcul(Jeu& j);          // dt for this step, at most one day
void Integration(Jeu& j);            // one Runge-Kutta step of length dt
void Pilotage(Jeu& j);               // aspects, orbit count, steering, thrust
