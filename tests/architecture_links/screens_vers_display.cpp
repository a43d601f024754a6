// SPDX-License-Identifier: GPL-3.0-or-later
// A file of screens/ that ends the program through display/, as its row
// allows: this one links.
struct Jeu;
[[noreturn]] void Terminer(Jeu& j);
void Appel_Plante(Jeu& j) { Terminer(j); }
