// SPDX-License-Identifier: GPL-3.0-or-later
// One flight step with and without its drawing, the five force evaluations
// alone, and a whole automatic phase with and without drawing. Every step is
// the program's own Pas_de_Vol: with the flight loop's steering and drawing
// (Conduite_Vol), or with the automatic law and no drawing.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/deroulement.h"
#include "banc_mesure.h"
#include "display/panneaux.h"
#include "dynamics/dynamique.h"
#include "rapport.h"
#include "steering/pilotage_voile.h"

namespace {

// The flight state before a step, and what that step steered and chose.
struct Instantane {
  double Temps, X, Y, Vx, Vy, K, Nb, Aspect, Soleil;
  int Pas;
  double Phot_X, Phot_Y;  // the step's thrust
  void prendre(const Jeu& j) {
    *this = {j.Temps,      j.X_Voile,   j.Y_Voile,         j.Vx_Voile,   j.Vy_Voile, j.K_rapide,
             j.Nb_Orbites, j.oldAspect, j.Argument_Soleil, j.Numero_Pas, 0,          0};
  }
  void remettre(Jeu& j) const {
    j.Temps = Temps;
    j.X_Voile = X;
    j.Y_Voile = Y;
    j.Vx_Voile = Vx;
    j.Vy_Voile = Vy;
    j.K_rapide = K;
    j.Nb_Orbites = Nb;
    j.oldAspect = Aspect;
    j.Argument_Soleil = Soleil;  // what the previous step's displays left
    j.Numero_Pas = Pas;
  }
};

// The flight loop's steering without its key test, its label and its sail
// screen; and of the displays, their ephemerides alone.
void Piloter_Par_La_Loi(Jeu& j) {
  Bascule_Mode(j);
  if (j.automat == 1) Auto_Theta(j);
}
const Conduite_Pas Conduite_Sans_Dessin{Piloter_Par_La_Loi, Ephemerides_Distances};

// Steps 200 to 299 of a flight, each state taken before its step; the
// benchmarks below run them in turn, so that each step follows the one
// before it as in a flight (but for the jump back from the last to the first).
constexpr int Premier = 200, Nombre = 100;

std::vector<Instantane> Milieu_de_Vol(Banc_Mesure& b, const Conduite_Pas& conduite) {
  Jeu& j = b.j;
  j.ArgInit_Lune = 0;
  Init_donnees(j);
  if (&conduite == &Conduite_Vol) Ecrans(j);
  std::vector<Instantane> suite;
  for (int n = 0; n < Premier + Nombre; ++n) {
    Instantane s;
    s.prendre(j);
    Pas_de_Vol(j, conduite);
    s.Phot_X = j.Acc_Phot_X;
    s.Phot_Y = j.Acc_Phot_Y;
    if (n >= Premier) suite.push_back(s);
  }
  return suite;
}

void Pas_Suivis(benchmark::State& state, const Conduite_Pas& conduite) {
  Banc_Mesure b;
  b.ouvrir();
  const std::vector<Instantane> suite = Milieu_de_Vol(b, conduite);
  Jeu& j = b.j;
  std::size_t k = 0;
  for (auto _ : state) {
    suite[k].remettre(j);
    Pas_de_Vol(j, conduite);
    benchmark::DoNotOptimize(j.X_Voile);
    k = k + 1 == suite.size() ? 0 : k + 1;
  }
}

void Pas_Sans_Dessin(benchmark::State& state) { Pas_Suivis(state, Conduite_Sans_Dessin); }
BENCHMARK(Pas_Sans_Dessin);

// The whole step as the flight loop runs it, with the sail screen, the large
// and zoom screens, the mode label and the dashboard drawn into the
// framebuffer.
void Pas_Avec_Dessin(benchmark::State& state) { Pas_Suivis(state, Conduite_Vol); }
BENCHMARK(Pas_Avec_Dessin);

// The five evaluations of the force model that a step makes, in the program's
// step size and Runge-Kutta step, at the states of the steps above with the
// thrust they chose.
void Cinq_Forces(benchmark::State& state) {
  Banc_Mesure b;
  b.ouvrir();
  const std::vector<Instantane> suite = Milieu_de_Vol(b, Conduite_Sans_Dessin);
  Jeu& j = b.j;
  std::size_t k = 0;
  for (auto _ : state) {
    const Instantane& s = suite[k];
    s.remettre(j);
    j.Acc_Phot_X = s.Phot_X;
    j.Acc_Phot_Y = s.Phot_Y;
    Pas_de_Calcul(j);
    Integration(j);
    benchmark::DoNotOptimize(j.X_Voile);
    k = k + 1 == suite.size() ? 0 : k + 1;
  }
}
BENCHMARK(Cinq_Forces);

// The automatic phase of a flight, unpaced, from the layout to the first
// manual wait (where the empty key script ends the run).
void Phase_Automatique(benchmark::State& state) {
  long pas = 0;
  for (auto _ : state) {
    Banc_Mesure b;
    b.ouvrir();
    b.j.ArgInit_Lune = 0;
    Init_donnees(b.j);
    Ecrans(b.j);
    try {
      Trajectoire(b.j);
    } catch (const platform::Quit&) {
    }
    pas += b.j.Numero_Pas;
  }
  state.counters["pas"] = benchmark::Counter(static_cast<double>(pas) / state.iterations());
}
BENCHMARK(Phase_Automatique)->Unit(benchmark::kMillisecond);

// The same steps without any drawing, up to the switch to manual steering.
void Phase_Automatique_Sans_Dessin(benchmark::State& state) {
  long pas = 0;
  for (auto _ : state) {
    Banc_Mesure b;
    b.ouvrir();
    b.j.ArgInit_Lune = 0;
    Init_donnees(b.j);
    while (b.j.automat == 1) Pas_de_Vol(b.j, Conduite_Sans_Dessin);
    pas += b.j.Numero_Pas;
  }
  state.counters["pas"] = benchmark::Counter(static_cast<double>(pas) / state.iterations());
}
BENCHMARK(Phase_Automatique_Sans_Dessin)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool ratios = Declarer_Ratios({
    {"step without drawing / five forces", "Pas_Sans_Dessin", "Cinq_Forces"},
    {"step with drawing / without", "Pas_Avec_Dessin", "Pas_Sans_Dessin"},
    {"automatic phase with drawing / without", "Phase_Automatique", "Phase_Automatique_Sans_Dessin"},
});

}  // namespace
