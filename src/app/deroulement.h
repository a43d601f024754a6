#pragma once
// The spine: start-up, the game loop, the flight loop, the end-of-flight
// question and the closing screen.
#include "dynamics/dynamique.h"
#include "state/fin_programme.h"

struct Jeu;

void Programme(Jeu& j);  // the whole run; ends by throwing
void Init_Ecran(Jeu& j);
void Initialisation(Jeu& j);
void ID_Joueur(Jeu& j);
void Trajectoire(Jeu& j);
// A flight step's steering and drawing, as Trajectoire gives them to Pas_de_Vol.
extern const Conduite_Pas Conduite_Vol;
void Affichage(Jeu& j);
void Resultat(Jeu& j);
void Encore(Jeu& j);
void Certificat(Jeu& j);

// The web-address line of the closing screen.
inline constexpr const char* Adresse_Internet = VS_ADRESSE_WEB;
