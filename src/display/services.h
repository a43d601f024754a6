// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen and keyboard the game asks for (state/ecran_clavier.h), over the
// platform's framebuffer and keyboard. They keep the drawing state (colour,
// line and fill style).
#include <cstdint>

#include "display/couleurs.h"
#include "display/panneaux.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/raster.h"
#include "platform/input/keyboard.h"
#include "platform/presenter.h"
#include "state/ecran_clavier.h"

// Line styles and fill patterns as the game passes them.
inline constexpr int SOLID_LINE = 0;
inline constexpr int DASHED_LINE = 3;
inline constexpr int NORM_WIDTH = 1;
inline constexpr int THICK_WIDTH = 3;
inline constexpr int SOLID_FILL = 1;
inline constexpr int COPY_PUT = 0;

// The calls in lower case keep the stand-in library's own names; those the
// game adds are named as the rest of the game.
class Services final : public Ecran_Clavier {
 public:
  Services(platform::Framebuffer& fb, platform::Keyboard& kb, platform::Presenter& presenter)
      : fb_(fb), kb_(kb), presenter_(presenter) {}

  int registerbgidriver() override;
  void initgraph(int16_t& driver, int16_t& mode, const char* path) override;

  void setbkcolor(int colour) override;
  void cleardevice() override;
  void setcolor(int colour) override;
  void setlinestyle(int style, unsigned pattern, int thickness) override;
  void setfillstyle(int pattern, int colour) override;
  void bar(int left, int top, int right, int bottom) override;
  void circle(int x, int y, int radius) override;
  void line(int x1, int y1, int x2, int y2) override;
  void outtextxy(int x, int y, const char* text) override;
  unsigned imagesize(int left, int top, int right, int bottom) override;
  void getimage(int left, int top, int right, int bottom, void* buffer) override;
  void putimage(int left, int top, const void* buffer, int op) override;
  using Ecran_Clavier::bar;
  using Ecran_Clavier::getimage;
  using Ecran_Clavier::imagesize;
  using Ecran_Clavier::putimage;

  void Remplacer_Texte(int x, int y, const char* before, int erase, const char* after) override;
  bool Montre_Image(int left, int top, const void* buffer) const override;
  using Ecran_Clavier::Montre_Image;

  int getch() override;
  int Lire_Reponse() override;
  int Lire_Reponse_Fin() override;
  int kbhit() override;

  void Fin_de_Pas(bool automatique) override;
  void Vol_En_Cours(bool en_cours) override { presenter_.guard_escape(en_cours); }

  platform::Framebuffer& framebuffer() { return fb_; }
  int Couleur_Courante() const { return colour_; }

 private:
  platform::Framebuffer& fb_;
  platform::Keyboard& kb_;
  platform::Presenter& presenter_;
  uint8_t colour_ = Blanc;
  uint8_t fill_colour_ = Blanc;
  platform::LineStyle style_{};
};
