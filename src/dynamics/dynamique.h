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

// The flight state in the order of Etat: Temps, X_Voile, Y_Voile, Vx_Voile, Vy_Voile.
void Copier_Etat_Vol(const Jeu& j, double (&etat)[5]);

// The two computing parts of Pilotage, around the steering.
void Aspects_et_Orbites(Jeu& j);     // aspect angles, orbit count, K_rapide
void Poussee_Photonique(Jeu& j);     // Acc_Phot_* from Theta, K_rapide, Argument_Soleil
