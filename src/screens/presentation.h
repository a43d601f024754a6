#pragma once
// The five screens shown before every flight.
struct Jeu;

void Objectif_Jeu(Jeu& j);
void Info_Grand_Ecran(Jeu& j);
void Info_Petit_Ecran(Jeu& j);
void Info_Ecran_Voile(Jeu& j);
void Info_Tableau_de_Bord(Jeu& j);
void Attente_Suite(Jeu& j);  // the continue prompt and its one-code key wait
