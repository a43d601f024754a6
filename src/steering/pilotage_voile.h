// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Steering of the sail and the choice of the Moon's phase before departure.
struct Jeu;

void Mode(Jeu& j);          // ESC test, Bascule_Mode, label
void Bascule_Mode(Jeu& j);  // manual beyond 300,000 km, end beyond 3,000,000 km
void Auto_Theta(Jeu& j);    // the automatic law
void Manu_Theta(Jeu& j);    // one key of manual steering
void Phase_Depart(Jeu& j);  // the Moon's position at departure
