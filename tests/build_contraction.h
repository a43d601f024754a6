// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// a * b + c computed in a translation unit of its own, with the project's flags.
double Produit_Plus_Fma(double a, double b, double c);
bool Fma_Disponible();
