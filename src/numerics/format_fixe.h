// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "%W.Pf" without the C library, for the texts written at every step: the
// exact binary value rounded to P decimals, half to even, as the library
// rounds in the default rounding mode (which the program never changes).
// Exact below 2^32 in magnitude with at most six decimals; beyond, and for
// infinities and NaN, the callers ask the library.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

struct Decimal_Fixe {
  bool negatif;        // the sign bit: -0 and values rounding to 0 keep their '-'
  uint64_t entier;     // the integer part, after rounding
  uint32_t decimales;  // the P decimals as a whole number
};

// Both inline, so that the pixel conversion gets them made for six decimals.
namespace fixe_detail {

inline constexpr uint32_t Puissances[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

}  // namespace fixe_detail

// False where the rounding above is not known to be exact.
inline bool Arrondir_Fixe(double v, int precision, Decimal_Fixe& f) {
  using fixe_detail::Puissances;
#ifdef __SIZEOF_INT128__
  const double a = std::fabs(v);
  if (!(a < 0x1p32) || precision < 0 || precision > 6) return false;
  f = {std::signbit(v), 0, 0};
  if (a < 0x1p-21) return true;  // below half of 10^-6: every decimal rounds to 0
  // a = mantisse / 2^decalage, with 21 <= decalage <= 73: the fraction times
  // 10^6 stays below 2^93
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const uint64_t mantisse = (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
  const int decalage = 1075 - static_cast<int>(bits >> 52);
  const unsigned __int128 un = static_cast<unsigned __int128>(1) << decalage;
  const unsigned __int128 produit = (mantisse & (un - 1)) * static_cast<unsigned __int128>(Puissances[precision]);
  f.entier = decalage >= 64 ? 0 : mantisse >> decalage;
  f.decimales = static_cast<uint32_t>(produit >> decalage);
  const unsigned __int128 reste = produit & (un - 1), moitie = un >> 1;
  // half to even on the last digit kept: the units when there are no decimals
  const uint64_t dernier = precision == 0 ? f.entier : f.decimales;
  if (reste > moitie || (reste == moitie && (dernier & 1) != 0)) ++f.decimales;
  if (f.decimales == Puissances[precision]) {
    f.decimales = 0;
    ++f.entier;
  }
  return true;
#else
  (void)v, (void)precision, (void)f;
  return false;
#endif
}

namespace fixe_detail {

// "00" to "99"
inline constexpr auto Paires = [] {
  std::array<char, 200> t{};
  for (int n = 0; n < 100; ++n) {
    t[2 * n] = static_cast<char>('0' + n / 10);
    t[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return t;
}();

// The digits of n in exactly k characters ending at fin, two at a time.
inline void Chiffres(char* fin, uint64_t n, int k) {
  for (; k >= 2; k -= 2, n /= 100) {
    fin -= 2;
    std::memcpy(fin, &Paires[2 * (n % 100)], 2);
  }
  if (k == 1) fin[-1] = static_cast<char>('0' + n % 10);
}

inline int Nombre_De_Chiffres(uint64_t n) {
  int k = 1;
  for (; n >= 100; n /= 100) k += 2;
  return n >= 10 ? k + 1 : k;
}

}  // namespace fixe_detail

// The text of f in a field of at least largeur characters, right-aligned,
// and its terminating zero; returns its length. At most 18 + largeur bytes.
inline int Ecrire_Fixe(char* sortie, const Decimal_Fixe& f, int largeur, int precision) {
  using namespace fixe_detail;
  const int chiffres = Nombre_De_Chiffres(f.entier);
  const int longueur = (f.negatif ? 1 : 0) + chiffres + (precision > 0 ? 1 + precision : 0);
  char* p = sortie;
  for (int k = longueur; k < largeur; ++k) *p++ = ' ';
  if (f.negatif) *p++ = '-';
  p += chiffres;
  Chiffres(p, f.entier, chiffres);
  if (precision == 6) {  // three independent pairs rather than a chain of divisions
    const uint32_t d = f.decimales;
    p[0] = '.';
    std::memcpy(p + 1, &Paires[2 * (d / 10000)], 2);
    std::memcpy(p + 3, &Paires[2 * (d / 100 % 100)], 2);
    std::memcpy(p + 5, &Paires[2 * (d % 100)], 2);
    p += 7;
  } else if (precision > 0) {
    *p++ = '.';
    p += precision;
    Chiffres(p, f.decimales, precision);
  }
  *p = '\0';
  return static_cast<int>(p - sortie);
}

// The text snprintf(texte, taille, forme, ...) writes, for a format made of
// plain characters and "%W.Pf" conversions only, filled with valeurs in turn.
// False, with texte untouched, when the format has anything else, a value is
// beyond the exact range, or the text would not fit whole.
bool Formater_Fixe(char* texte, std::size_t taille, const char* forme, std::initializer_list<double> valeurs);
