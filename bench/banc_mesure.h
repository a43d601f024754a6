// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program state over a headless screen, as the program assembles it, for
// the benchmarks. ouvrir() sets the screen up with the program's own
// Init_Ecran; Programme does it itself.
#include <string_view>

#include "app/deroulement.h"
#include "display/services.h"
#include "platform/graphics/framebuffer.h"
#include "platform/headless/headless.h"
#include "platform/input/keyboard.h"
#include "state/jeu.h"

struct Banc_Mesure {
  platform::HeadlessPresenter presenter;
  platform::Framebuffer fb;
  platform::Keyboard clavier{presenter, fb};
  Services gr{fb, clavier, presenter};
  Jeu j{gr};

  Banc_Mesure& ouvrir() {
    Init_Ecran(j);
    return *this;
  }
  // Keys for the next reads, in the key-script format; none ends the run at
  // the first wait.
  void touches(std::string_view script) { clavier.set_script(platform::parse_key_script(script)); }
};
