// SPDX-License-Identifier: GPL-3.0-or-later
// sin and cos: ours against the C library's on the same arguments, those of a
// flight (angles within +-4, their sums within +-16, the Moon's and the Sun's
// arguments within +-256) and log-uniform over every double. The ratios are
// printed at the end of the run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/checksum/sin_cos_arguments.h"
#include "numerics/elementaires.h"
#include "rapport.h"

namespace {

std::vector<double> Arguments(bool tout) {
  std::vector<double> x(4096);
  std::uint64_t etat = 1;
  for (std::size_t i = 0; i < x.size(); ++i) {
    double v = sin_cos_arguments::Argument(etat, tout ? 3 : static_cast<int>(i % 3));
    while (!std::isfinite(v)) v = sin_cos_arguments::Argument(etat, 3);
    x[i] = v;
  }
  return x;
}

template <double (*F)(double)>
void Mesurer(benchmark::State& state, bool tout) {
  const std::vector<double> x = Arguments(tout);
  for (auto _ : state) {
    double s = 0;
    for (const double v : x) s += F(v);
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(x.size()));
}

double Sin_C(double x) { return std::sin(x); }
double Cos_C(double x) { return std::cos(x); }
// Both of one angle, as the flight takes them: the C library's pair (which the
// compiler may fuse), ours one after the other, and ours fused.
double Sin_Plus_Cos_C(double x) { return std::sin(x) + std::cos(x); }
double Sin_Plus_Cos_Numerics(double x) { return numerics::sin(x) + numerics::cos(x); }
double Sincos_Numerics(double x) {
  const numerics::Sin_Cos r = numerics::sincos(x);
  return r.sin + r.cos;
}

void Sin_Std_Vol(benchmark::State& s) { Mesurer<Sin_C>(s, false); }
void Sin_Numerics_Vol(benchmark::State& s) { Mesurer<numerics::sin>(s, false); }
void Cos_Std_Vol(benchmark::State& s) { Mesurer<Cos_C>(s, false); }
void Cos_Numerics_Vol(benchmark::State& s) { Mesurer<numerics::cos>(s, false); }
void Sin_Std_Tout(benchmark::State& s) { Mesurer<Sin_C>(s, true); }
void Sin_Numerics_Tout(benchmark::State& s) { Mesurer<numerics::sin>(s, true); }
void Cos_Std_Tout(benchmark::State& s) { Mesurer<Cos_C>(s, true); }
void Cos_Numerics_Tout(benchmark::State& s) { Mesurer<numerics::cos>(s, true); }
void Sin_Plus_Cos_Std_Vol(benchmark::State& s) { Mesurer<Sin_Plus_Cos_C>(s, false); }
void Sin_Plus_Cos_Numerics_Vol(benchmark::State& s) { Mesurer<Sin_Plus_Cos_Numerics>(s, false); }
void Sincos_Numerics_Vol(benchmark::State& s) { Mesurer<Sincos_Numerics>(s, false); }
void Sincos_Numerics_Tout(benchmark::State& s) { Mesurer<Sincos_Numerics>(s, true); }
void Sin_Plus_Cos_Numerics_Tout(benchmark::State& s) { Mesurer<Sin_Plus_Cos_Numerics>(s, true); }

[[maybe_unused]] const bool ratios = Declarer_Ratios({
    {"Sin_Numerics_Vol / C library", "Sin_Numerics_Vol", "Sin_Std_Vol"},
    {"Cos_Numerics_Vol / C library", "Cos_Numerics_Vol", "Cos_Std_Vol"},
    {"Sin_Numerics_Tout / C library", "Sin_Numerics_Tout", "Sin_Std_Tout"},
    {"Cos_Numerics_Tout / C library", "Cos_Numerics_Tout", "Cos_Std_Tout"},
    {"Sincos_Numerics_Vol / C library's sin", "Sincos_Numerics_Vol", "Sin_Std_Vol"},
    {"Sincos_Numerics_Vol / our sin + cos", "Sincos_Numerics_Vol", "Sin_Plus_Cos_Numerics_Vol"},
});

}  // namespace

BENCHMARK(Sin_Std_Vol);
BENCHMARK(Sin_Numerics_Vol);
BENCHMARK(Cos_Std_Vol);
BENCHMARK(Cos_Numerics_Vol);
BENCHMARK(Sin_Std_Tout);
BENCHMARK(Sin_Numerics_Tout);
BENCHMARK(Cos_Std_Tout);
BENCHMARK(Cos_Numerics_Tout);
BENCHMARK(Sin_Plus_Cos_Std_Vol);
BENCHMARK(Sin_Plus_Cos_Numerics_Vol);
BENCHMARK(Sincos_Numerics_Vol);
BENCHMARK(Sin_Plus_Cos_Numerics_Tout);
BENCHMARK(Sincos_Numerics_Tout);
