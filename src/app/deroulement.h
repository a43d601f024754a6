// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The spine: start-up, the game loop, the flight loop, the end-of-flight
// question and the closing screen.
#include "display/attentes.h"
#include "dynamics/dynamique.h"

struct Jeu;
class Trace;

// The whole run; ends by throwing. trace: where each flight step's row goes, if anywhere.
void Programme(Jeu& j, Trace* trace = nullptr);
void Init_Ecran(Jeu& j);
void Initialisation(Jeu& j);
void ID_Joueur(Jeu& j);
void Trajectoire(Jeu& j, Trace* trace = nullptr);
// A flight step's steering and drawing, as Trajectoire gives them to Pas_de_Vol.
extern const Conduite_Pas Conduite_Vol;
void Affichage(Jeu& j);
void Resultat(Jeu& j);
void Encore(Jeu& j);
void Certificat(Jeu& j);
