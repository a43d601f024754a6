// SPDX-License-Identifier: GPL-3.0-or-later
// The program's atan2 and hypot next to the C library's, on arguments of the
// sizes a flight gives them and on any two finite doubles. Each run times both
// on the same 4096 pairs and reports the program's time per call and the ratio
// to the C library's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "../tests/checksum/sin_cos_arguments.h"
#include "numerics/elementaires.h"

namespace {

struct Paire {
  double a, b;
};

// Positions about the Earth and from the Sun, and velocities.
std::vector<Paire> Arguments_de_Vol() {
  std::mt19937_64 g(5);
  auto u = [&](double m) { return m * (static_cast<double>(g() >> 11) * 0x1p-52 - 1); };
  std::vector<Paire> v;
  for (int i = 0; i < 4096; ++i) {
    switch (i % 3) {
      case 0: v.push_back({u(1.5e9), u(1.5e9)}); break;
      case 1: v.push_back({u(1e9) - 1.5e11, u(1.5e11)}); break;
      default: v.push_back({u(3e4), u(3e4)}); break;
    }
  }
  return v;
}

// Both log-uniform over every finite double, both signs.
std::vector<Paire> Arguments_Quelconques() {
  std::uint64_t etat = 3;
  std::vector<Paire> v;
  for (int i = 0; i < 4096; ++i) {
    const double a = sin_cos_arguments::Argument(etat, 3), b = sin_cos_arguments::Argument(etat, 3);
    v.push_back({a, b});
  }
  return v;
}

template <double (*Notre)(double, double), double (*Bibliotheque)(double, double), bool tout>
void Comparer(benchmark::State& state) {
  const std::vector<Paire> v = tout ? Arguments_Quelconques() : Arguments_de_Vol();
  using Horloge = std::chrono::steady_clock;
  double notre = 0, bibliotheque = 0;
  for (auto _ : state) {
    double s = 0;
    const auto t0 = Horloge::now();
    for (const Paire& p : v) s += Notre(p.a, p.b);
    const auto t1 = Horloge::now();
    for (const Paire& p : v) s += Bibliotheque(p.a, p.b);
    const auto t2 = Horloge::now();
    benchmark::DoNotOptimize(s);
    notre += std::chrono::duration<double>(t1 - t0).count();
    bibliotheque += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * v.size()));
  state.counters["ns_libc"] = 1e9 * bibliotheque / static_cast<double>(state.iterations() * v.size());
  state.counters["x_libc"] = notre / bibliotheque;
}

double Atan2_Libc(double y, double x) { return std::atan2(y, x); }
double Hypot_Libc(double x, double y) { return std::hypot(x, y); }

void Atan2_contre_libc(benchmark::State& state) { Comparer<numerics::atan2, Atan2_Libc, false>(state); }
void Hypot_contre_libc(benchmark::State& state) { Comparer<numerics::hypot, Hypot_Libc, false>(state); }
void Atan2_Tout_contre_libc(benchmark::State& state) { Comparer<numerics::atan2, Atan2_Libc, true>(state); }
void Hypot_Tout_contre_libc(benchmark::State& state) { Comparer<numerics::hypot, Hypot_Libc, true>(state); }
BENCHMARK(Atan2_contre_libc)->UseManualTime();
BENCHMARK(Hypot_contre_libc)->UseManualTime();
BENCHMARK(Atan2_Tout_contre_libc)->UseManualTime();
BENCHMARK(Hypot_Tout_contre_libc)->UseManualTime();

}  // namespace
