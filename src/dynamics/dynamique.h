// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flight's computation: initial state, ephemerides and forces, step size,
// the Runge-Kutta step, the aspects and the thrust, and the step they make.
#include "state/issue_vol.h"

struct Jeu;

void Init_donnees(Jeu& j);           // the state every flight starts from
void Ephemerides_Distances(Jeu& j);  // Moon, Sun and distances at Temps
void Acceleration(Jeu& j);           // F = derivative of Etat
void Pas_de_Calcul(Jeu& j);          // dt for this step, at most one day
void Integration(Jeu& j);            // one Runge-Kutta step of length dt

// The flight state in the order of Etat: Temps, X_Voile, Y_Voile, Vx_Voile, Vy_Voile.
void Copier_Etat_Vol(const Jeu& j, double (&etat)[5]);

// The two computing parts of a step's control, around the steering.
void Aspects_et_Orbites(Jeu& j);  // aspect angles, orbit count, K_rapide
void Poussee_Photonique(Jeu& j);  // Acc_Phot_* from Theta, K_rapide, Argument_Soleil

// When in a step the flight's end is looked for: as the step starts (the
// goal), or once it has ended and been drawn up to the zoom screen (a
// re-entry, an impact on the Moon).
enum class Moment_Pas { Debut, Fin };
Issue_Vol Issue_du_Vol(const Jeu& j, Moment_Pas moment);
// Ends the flight so (En_Vol: nothing); the loop stops at its next test.
void Finir_Vol(Jeu& j, Issue_Vol fin);

// What a step leaves to its caller: the steering, between the aspects and the
// thrust (it sets Theta, and may switch to manual or end the flight), and what
// follows the integration. The flight loop steers by key and draws
// (app/deroulement.cpp); the benchmark steers by the law and draws nothing.
struct Conduite_Pas {
  void (*Piloter)(Jeu& j);
  void (*Afficher)(Jeu& j);
};
// One step of the flight, counted in Numero_Pas.
void Pas_de_Vol(Jeu& j, const Conduite_Pas& conduite);
