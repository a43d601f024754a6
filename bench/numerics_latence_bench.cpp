// SPDX-License-Identifier: GPL-3.0-or-later
// sin, cos, sincos, atan2 and hypot against the C library's, two ways: calls
// on independent arguments (throughput, what a loop over many values costs)
// and calls that each wait on the previous result (latency, what a flight
// step costs, since its next value needs the last one). The ratios to the C
// library's are printed after the run, on the flight's arguments and on
// log-uniform finite doubles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "../tests/checksum/sin_cos_arguments.h"
#include "numerics/elementaires.h"
#include "rapport.h"

namespace {

std::uint64_t Bits(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

double De_Bits(std::uint64_t u) {
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// Uniform in [0, 1) from the generator's upper bits, exactly.
double Uniforme(std::uint64_t& etat) {
  return De_Bits(0x3ff0000000000000u | (sin_cos_arguments::Suivant(etat) >> 12)) - 1.0;
}

// Any finite double, log-uniform, both signs (subnormals included).
double Quelconque(std::uint64_t& etat) {
  double v = sin_cos_arguments::Argument(etat, 3);
  while (!std::isfinite(v)) v = sin_cos_arguments::Argument(etat, 3);
  return v;
}

struct Paire {
  double a, b;
};

// Angles of a flight: within +-300 rad.
std::vector<Paire> Angles(bool tout) {
  std::uint64_t etat = 11;
  std::vector<Paire> v(4096);
  for (Paire& p : v) p.a = p.b = tout ? Quelconque(etat) : (2 * Uniforme(etat) - 1) * 300;
  return v;
}

// Coordinates of a flight: magnitudes log-uniform from 1e3 to 1e7 km, either sign.
std::vector<Paire> Coordonnees(bool tout) {
  std::uint64_t etat = 13;
  auto coordonnee = [&] {
    const double m = 1e3 * std::pow(1e4, Uniforme(etat));
    return sin_cos_arguments::Suivant(etat) >> 63 ? -m : m;
  };
  std::vector<Paire> v(4096);
  for (Paire& p : v) {
    if (tout) {
      p.a = Quelconque(etat);
      p.b = Quelconque(etat);
    } else {
      p.a = coordonnee();
      p.b = coordonnee();
    }
  }
  return v;
}

// Each function as one double of the pair, to one double; inline into the
// loops, as the program's own fast paths are into its code.
#define VS_EN_LIGNE [[gnu::always_inline]] inline
VS_EN_LIGNE double Sin_C(const Paire& p) { return std::sin(p.a); }
VS_EN_LIGNE double Sin_N(const Paire& p) { return numerics::sin(p.a); }
VS_EN_LIGNE double Cos_C(const Paire& p) { return std::cos(p.a); }
VS_EN_LIGNE double Cos_N(const Paire& p) { return numerics::cos(p.a); }
// Both of one angle: the compiler fuses the C library's pair into one call.
VS_EN_LIGNE double Sincos_C(const Paire& p) {
  const double s = std::sin(p.a), c = std::cos(p.a);
  return De_Bits(Bits(s) ^ Bits(c));
}
VS_EN_LIGNE double Sincos_N(const Paire& p) {
  const numerics::Sin_Cos r = numerics::sincos(p.a);
  return De_Bits(Bits(r.sin) ^ Bits(r.cos));
}
VS_EN_LIGNE double Atan2_C(const Paire& p) { return std::atan2(p.a, p.b); }
VS_EN_LIGNE double Atan2_N(const Paire& p) { return numerics::atan2(p.a, p.b); }
VS_EN_LIGNE double Hypot_C(const Paire& p) { return std::hypot(p.a, p.b); }
VS_EN_LIGNE double Hypot_N(const Paire& p) { return numerics::hypot(p.a, p.b); }

template <double (*F)(const Paire&)>
void Debit(benchmark::State& state, const std::vector<Paire>& v) {
  for (auto _ : state) {
    std::uint64_t s = 0;
    for (const Paire& p : v) s ^= Bits(F(p));
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

// Each argument takes the previous result's bits through a mask the compiler
// cannot see is zero: the call waits on the one before, the arguments stay
// the table's.
template <double (*F)(const Paire&)>
void Latence(benchmark::State& state, const std::vector<Paire>& v) {
  std::uint64_t zero = 0;
  benchmark::DoNotOptimize(zero);
  for (auto _ : state) {
    double r = 0;
    for (const Paire& p : v) {
      const std::uint64_t lien = Bits(r) & zero;
      r = F({De_Bits(Bits(p.a) | lien), De_Bits(Bits(p.b) | lien)});
    }
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

template <double (*F)(const Paire&), std::vector<Paire> (*Arguments)(bool), bool tout, bool latence>
void Mesurer(benchmark::State& state) {
  const std::vector<Paire> v = Arguments(tout);
  if (latence)
    Latence<F>(state, v);
  else
    Debit<F>(state, v);
}

#define VS_BANC(Nom, F, Arguments)                                                       \
  void Nom##_Debit_Vol(benchmark::State& s) { Mesurer<F, Arguments, false, false>(s); }  \
  void Nom##_Latence_Vol(benchmark::State& s) { Mesurer<F, Arguments, false, true>(s); } \
  void Nom##_Debit_Tout(benchmark::State& s) { Mesurer<F, Arguments, true, false>(s); }  \
  void Nom##_Latence_Tout(benchmark::State& s) { Mesurer<F, Arguments, true, true>(s); } \
  BENCHMARK(Nom##_Debit_Vol);                                                            \
  BENCHMARK(Nom##_Latence_Vol);                                                          \
  BENCHMARK(Nom##_Debit_Tout);                                                           \
  BENCHMARK(Nom##_Latence_Tout);

VS_BANC(Sin_C, Sin_C, Angles)
VS_BANC(Sin_N, Sin_N, Angles)
VS_BANC(Cos_C, Cos_C, Angles)
VS_BANC(Cos_N, Cos_N, Angles)
VS_BANC(Sincos_C, Sincos_C, Angles)
VS_BANC(Sincos_N, Sincos_N, Angles)
VS_BANC(Atan2_C, Atan2_C, Coordonnees)
VS_BANC(Atan2_N, Atan2_N, Coordonnees)
VS_BANC(Hypot_C, Hypot_C, Coordonnees)
VS_BANC(Hypot_N, Hypot_N, Coordonnees)

#define VS_RATIOS(Nom)                                                                              \
  {#Nom " latency, flight / C library", #Nom "_N_Latence_Vol", #Nom "_C_Latence_Vol"},              \
      {#Nom " throughput, flight / C library", #Nom "_N_Debit_Vol", #Nom "_C_Debit_Vol"},           \
      {#Nom " latency, log-uniform / C library", #Nom "_N_Latence_Tout", #Nom "_C_Latence_Tout"}, { \
#Nom " throughput, log-uniform / C library", #Nom "_N_Debit_Tout", #Nom "_C_Debit_Tout"         \
  }

[[maybe_unused]] const bool ratios =
    Declarer_Ratios({VS_RATIOS(Sin), VS_RATIOS(Cos), VS_RATIOS(Sincos), VS_RATIOS(Atan2), VS_RATIOS(Hypot)});

}  // namespace
