// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart from its test so that the compiler sees nothing of the inputs:
// this file is built with the project's flags, and a * b + c must stay two
// roundings. Where the processor has fused multiply-add the function is built
// to use it, so that contraction, if it were allowed, would show.
#include "build_contraction.h"

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("fma")))
#endif
double
Produit_Plus_Fma(double a, double b, double c) {
  return a * b + c;
}

bool Fma_Disponible() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("fma");
#elif defined(__aarch64__) || defined(__ARM_FEATURE_FMA)
  return true;
#else
  return false;
#endif
}
