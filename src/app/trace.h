// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One CSV row per flight step, written after the step's displays and handed
// to the system at once, so the file is complete however the program ends.
#include <string>
#include <string_view>

#include "platform/files/output_file.h"

struct Jeu;

class Trace {
 public:
  // out: the file asked for, or none; copie: the same bytes kept in memory
  // (for the window's Ctrl+S), or none.
  Trace(platform::CheckedOutput* out, std::string* copie) : out_(out), copie_(copie) {}
  void entete();
  void ligne(const Jeu& j);

 private:
  void ecrire(std::string_view texte);

  platform::CheckedOutput* out_;
  std::string* copie_;
};
