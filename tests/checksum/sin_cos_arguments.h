// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arguments of the sin/cos checksum and sweep, made from integers and exact
// operations only, so that every compiler, machine and browser builds the same
// doubles; and the checksum of results, over their bits.
#include <cstdint>
#include <cstring>

namespace sin_cos_arguments {

// splitmix64
inline std::uint64_t Suivant(std::uint64_t& etat) {
  std::uint64_t z = (etat += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

inline double De_Bits(std::uint64_t u) {
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// The k-th kind, in turn: uniform on (-4, 4) (the sail's and the display's angles),
// (-16, 16) (their sums), (-256, 256) (the Moon's and the Sun's arguments over a
// flight), and log-uniform over every finite double, both signs.
inline double Argument(std::uint64_t& etat, int k) {
  const std::uint64_t u = Suivant(etat);
  const int sorte = k % 4;
  if (sorte < 3) {
    const double f = De_Bits(0x3ff0000000000000u | (u >> 12)) - 1.0;  // [0, 1), exact
    const double borne = sorte == 0 ? 4.0 : sorte == 1 ? 16.0 : 256.0;
    return (2 * f - 1) * borne;  // exact: powers of two
  }
  const std::uint64_t exposant = (u >> 53) % 2047;  // 0: subnormals
  return De_Bits((u & 0x8000000000000000u) | (exposant << 52) | (Suivant(etat) & 0xfffffffffffffu));
}

// The pairs of the atan2/hypot checksum: positions and velocities of a flight
// (uniform within ±4e9 and ±4e4, the kinds above scaled by exact powers of
// two), then any two finite doubles, both signs.
inline double Paire_Premier(std::uint64_t& etat, int k) {
  const double a = Argument(etat, k % 4 == 3 ? 3 : 0);
  return k % 4 == 0 ? a * 0x1p30 : k % 4 == 1 ? a * 0x1p13 : a;
}
inline double Paire_Second(std::uint64_t& etat, int k) {
  const double a = Argument(etat, k % 4 == 3 ? 3 : k % 4);
  return k % 4 == 0 ? a * 0x1p30 : k % 4 == 1 ? a * 0x1p13 : a;
}

// FNV-1a over the 8 bytes of y, low first.
inline std::uint64_t Melanger(std::uint64_t h, double y) {
  std::uint64_t u;
  std::memcpy(&u, &y, sizeof u);
  for (int i = 0; i < 8; ++i) {
    h ^= (u >> (8 * i)) & 0xffu;
    h *= 0x100000001b3u;
  }
  return h;
}

constexpr std::uint64_t Graine_Somme = 20261222;
constexpr int Nombre_Somme = 100000;
constexpr std::uint64_t Somme_Initiale = 0xcbf29ce484222325u;
// That of the correctly rounded results (checked against MPFR by the unit tests).
constexpr const char* Somme_Attendue = "37428a965cae7b1c";
constexpr const char* Somme_Attendue_Paires = "b852368647d5ec75";

}  // namespace sin_cos_arguments
