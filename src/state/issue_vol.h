// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a flight stands. The values are those the trace's Fin_Vol column
// writes, so they never change meaning.
#include <cstdint>

enum class Issue_Vol : int16_t {
  En_Vol = 0,                 // still flying
  Rentree_Atmospherique = 1,  // within Altitude_Rentree of the Earth's surface
  Impact_Lune = 2,            // below the Moon's surface
  Objectif_Atteint = 3,       // beyond Dist_Max_Course
};
