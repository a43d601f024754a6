// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The one rule that turns a length in pixels into a pixel offset: "%f" into
// the 20-character buffer, read back as a long, low 16 bits kept. The text is
// left in the buffer, as the screens expect.
int16_t Conversion_Pixel(double v, char (&texte)[20]);
