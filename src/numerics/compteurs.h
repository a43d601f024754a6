// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests and the benchmarks see of the inside of sin, cos, atan2 and
// hypot: how often each left its fast path and where its slow path decided,
// and the slow paths on their own.
//
// "Undecided" counts results the slow path could not decide at its last
// precision (1024 bits): that would be a defect of the proofs, never seen.
// The program still returns its best value then (a game is never stopped for
// it); a debug build stops on an assertion, and the tests assert the counters
// zero over every sweep.
#include <cstdint>

namespace numerics::compteurs {

enum Compteur {
  Sin_Cos_Lents,  // the fast path handed over
  Sin_Cos_256,    // the slow path decided at 256, 512, 1024 bits of fraction
  Sin_Cos_512,
  Sin_Cos_1024,
  Sin_Cos_Indecis,
  Atan2_Lents,
  Atan2_256,
  Atan2_512,
  Atan2_1024,
  Atan2_Indecis,
  Hypot_Lents,    // the integer test of hypot handed over to the double-double route
  Hypot_Exactes,  // hypot decided by the exact sign of a residue
  Nombre_Compteurs
};

// Counted since the program started; relaxed atomics.
std::uint64_t Lire(Compteur c);
void Compter(Compteur c);
// Compter, and in a debug build an assertion failure.
void Indecis(Compteur c);

}  // namespace numerics::compteurs

namespace numerics::essais {

// Always by the slow path, wherever the fast one would have applied.
double Sin_Lent(double x);
double Cos_Lent(double x);
double Atan2_Lent(double y, double x);
// True when the fast path's reduction of a >= 2^19 (finite) gives the words
// of the slow path's own at 128 bits.
bool Reduction_128_Comme_Fixe(double a);
// |atan2(y, x)| as h + l from the fast path, before its rounding test; false
// where the fast path does not apply (special values, ratios past 2^60).
bool Atan2_Rapide(double y, double x, double& h, double& l);

}  // namespace numerics::essais
