#pragma once
// The flight screen: its fixed layout and one procedure per panel.
struct Jeu;

void Ecrans(Jeu& j);                     // the panels, labels, header and the two zoom pictures
void Affichage_Grand_Ecran(Jeu& j);      // Sun mark, Moon, sail track
void Selection_Petit_Ecran(Jeu& j);      // which body the zoom screen follows
void Affichage_Petit_Ecran(Jeu& j);      // the zoom track
void Affichage_Ecran_Voile(Jeu& j);      // the sail figure and its angle
void Affichage_Tableau_de_Bord(Jeu& j);  // the value line, re-entry and impact

// The sail figure and its angle text, from Theta, Argument_Soleil and
// Argument_Vitesse. In flight each element first erases its previous drawing
// and the Earth's direction is drawn; the explanation screen's still example
// draws once on a fresh square, without the Earth.
enum class Figure_Voile { En_Vol, Exemple };
void Dessin_Ecran_Voile(Jeu& j, Figure_Voile figure);
