// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh program state over a headless screen, for tests that call one
// procedure and look at the pixels or the variables it leaves.
#include <string_view>

#include "app/mots_script.h"
#include "display/services.h"
#include "platform/graphics/framebuffer.h"
#include "platform/headless/headless.h"
#include "platform/input/keyboard.h"
#include "state/jeu.h"

struct Banc {
  platform::HeadlessPresenter presenter;
  platform::Framebuffer fb;
  platform::Keyboard clavier{presenter, fb};
  Services gr{fb, clavier, presenter};
  Jeu j{gr};

  Banc() {
    // what Init_Ecran leaves: blank screen, blue background, both pictures
    j.taille_petit_cadre = gr.imagesize(440, 40, 600, 200);
    j.petit_cadre_terre = std::make_unique<unsigned char[]>(j.taille_petit_cadre);
    j.petit_cadre_lune = std::make_unique<unsigned char[]>(j.taille_petit_cadre);
    gr.setbkcolor(1);
  }
  // Keys for the next reads, in the key-script format, the game's words included.
  void touches(std::string_view script) { clavier.set_script(Lire_Script(script)); }
  uint8_t pixel(int x, int y) const { return fb.at(x, y); }
};
