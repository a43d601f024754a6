#include "state/pixel.h"

#include <cstdio>
#include <cstdlib>

int16_t Conversion_Pixel(double v, char (&texte)[20]) {
  std::snprintf(texte, sizeof texte, "%f", v);
  const long l = std::strtol(texte, nullptr, 10);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(l) & 0xFFFFu));
}
