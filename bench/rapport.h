// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ratios between two benchmarks of the same run, printed after it by
// bench/rapport.cpp; each bench file declares its own next to its benchmarks:
//   [[maybe_unused]] const bool ratios = Declarer_Ratios({{"a / b", "A", "B"}});
#include <initializer_list>

struct Ratio {
  const char* libelle;     // the line's label
  const char* numerateur;  // benchmark names, without _median
  const char* denominateur;
};

bool Declarer_Ratios(std::initializer_list<Ratio> ratios);
