// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reference of the elementary functions' tests, GNU MPFR, whose results are
// correctly rounded by construction; the bit helpers; and the counters of
// src/numerics read as differences, so that tests never reset them.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstring>

#include "numerics/compteurs.h"

namespace numerics_mpfr {

inline std::uint64_t Bits(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

inline double De_Bits(std::uint64_t u) {
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// The same double, or NaN both.
inline bool Memes_Bits(double a, double b) { return Bits(a) == Bits(b) || (a != a && b != b); }

enum class Fonction { Sin, Cos, Atan2, Hypot };

// f(p) or f(p, q) rounded to nearest, subnormal results included: MPFR's
// exponent range narrowed to the doubles' for the call, then restored.
inline double Reference(Fonction f, double p, double q = 0) {
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t a, b, r;
  mpfr_inits2(53, a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(a, p, MPFR_RNDN);
  mpfr_set_d(b, q, MPFR_RNDN);
  int t = 0;
  switch (f) {
    case Fonction::Sin: t = mpfr_sin(r, a, MPFR_RNDN); break;
    case Fonction::Cos: t = mpfr_cos(r, a, MPFR_RNDN); break;
    case Fonction::Atan2: t = mpfr_atan2(r, a, b, MPFR_RNDN); break;
    case Fonction::Hypot: t = mpfr_hypot(r, a, b, MPFR_RNDN); break;
  }
  t = mpfr_subnormalize(r, t, MPFR_RNDN);
  const double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return d;
}

// The counters at one moment; Depuis gives what a test added.
struct Releve {
  std::uint64_t v[numerics::compteurs::Nombre_Compteurs];
  Releve() {
    for (int c = 0; c < numerics::compteurs::Nombre_Compteurs; ++c)
      v[c] = numerics::compteurs::Lire(static_cast<numerics::compteurs::Compteur>(c));
  }
  std::uint64_t Depuis(numerics::compteurs::Compteur c) const { return numerics::compteurs::Lire(c) - v[c]; }
};

}  // namespace numerics_mpfr
