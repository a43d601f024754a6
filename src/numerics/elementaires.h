// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sin, cos, atan2 and hypot, correctly rounded (to nearest, ties to even) for
// every double, so a flight gives the same bits whatever C library, compiler or
// browser runs it. Special values follow C's annex F.
namespace numerics {
double sin(double x);
double cos(double x);
}  // namespace numerics

// sincos (sin x and cos x from one reduction and one table look-up: the same
// bits as sin(x) and cos(x), for about the cost of one of them), hypot and
// atan2: their fast paths inline, the rest out of line.
#include "numerics/atan2_noyau.h"
#include "numerics/hypot_noyau.h"
#include "numerics/sin_cos_noyau.h"
