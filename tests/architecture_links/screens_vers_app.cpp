// SPDX-License-Identifier: GPL-3.0-or-later
// A file of screens/ that starts a flight from the spine.
struct Jeu;
class Trace;
void Trajectoire(Jeu& j, Trace* trace);
void Appel_Plante(Jeu& j) { Trajectoire(j, nullptr); }
