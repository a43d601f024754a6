// SPDX-License-Identifier: GPL-3.0-or-later
// A file of state/ that calls the spine, declaring the call itself so that
// no include shows it.
struct Jeu;
class Trace;
void Programme(Jeu& j, Trace* trace);
void Appel_Plante(Jeu& j) { Programme(j, nullptr); }
