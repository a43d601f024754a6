// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Physical constants, limits and scales: fixed for the whole run.

inline constexpr double PI = 3.14159;  // five decimals, on purpose: every angle uses it

inline constexpr double V_angulaire_Lune = 2.66e-6;    // rad/s
inline constexpr double V_angulaire_Soleil = 1.99e-7;  // rad/s
inline constexpr double ROLun = 384000000.0;           // m, radius of the Moon's orbit
inline constexpr double ROSol = 1.49e11;               // m, Earth-Sun distance
inline constexpr double Masse_Terre = 5.98e24;         // kg
inline constexpr double Masse_Lune = 7.35e22;          // kg
inline constexpr double Masse_Soleil = 1.99e30;        // kg
inline constexpr double Rayon_Terre = 6378000.0;       // m
inline constexpr double Rayon_Lune = 1737000.0;        // m
inline constexpr double Altitude_Rentree = 1000000.0;  // m above the Earth's surface: re-entry below
inline constexpr double Rayon_Depart = 42160000.0;     // m, geostationary radius
inline constexpr double V_Depart = 3076.0;             // m/s
inline constexpr double G = 6.67e-11;                  // m^3/(kg s^2)
inline constexpr double P0 = 4.5e-6;                   // N/m^2, sunlight pressure on a facing surface
inline constexpr double Surface_Voile = 2000.0;        // m^2
inline constexpr double Masse_Voile = 40.0;            // kg

inline constexpr double Dist_Max_Auto = 300000000.0;     // m: steering turns manual beyond
inline constexpr double Dist_Max_Course = 3000000000.0;  // m: the flight ends beyond
inline constexpr double DMaxZoom = 150000000.0;          // m: half side of each zoom box
inline constexpr double G_echelle = 1.2e-7;              // pixel/m, large screen
inline constexpr double P_echelle = 1e-6;                // pixel/m, small zoom screen

inline constexpr int zoom_terre = 1;
inline constexpr int zoom_lune = 2;
