// SPDX-License-Identifier: GPL-3.0-or-later
// A file of state/ that reads a key through display/, as the record's
// header once declared it.
struct Jeu;
void Lire_Action(Jeu& j);
void Appel_Plante(Jeu& j) { Lire_Action(j); }
