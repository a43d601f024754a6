#pragma once
// The graphics and keyboard services the game draws and reads through, under
// their old names. They keep the drawing state (colour, line and fill style)
// and work on the platform's framebuffer and keyboard.
#include <cstdint>

#include "display/couleurs.h"
#include "display/panneaux.h"
#include "platform/graphics/framebuffer.h"
#include "platform/input/keyboard.h"
#include "platform/presenter.h"
#include "platform/graphics/raster.h"

// Line styles and fill patterns as the game passes them.
inline constexpr int SOLID_LINE = 0;
inline constexpr int DASHED_LINE = 3;
inline constexpr int NORM_WIDTH = 1;
inline constexpr int THICK_WIDTH = 3;
inline constexpr int SOLID_FILL = 1;
inline constexpr int COPY_PUT = 0;

// The calls in lower case keep the stand-in library's own names; those the
// game adds are named as the rest of the game.
class Services {
 public:
  Services(platform::Framebuffer& fb, platform::Keyboard& kb, platform::Presenter& presenter)
      : fb_(fb), kb_(kb), presenter_(presenter) {}

  // Sets up the presenter; negative when the display cannot be set up (the
  // reason is then on stderr).
  int registerbgidriver();
  void initgraph(int16_t& driver, int16_t& mode, const char* path);

  void setbkcolor(int colour);
  void cleardevice();
  void setcolor(int colour);
  void setlinestyle(int style, unsigned pattern, int thickness);
  void setfillstyle(int pattern, int colour);
  void bar(int left, int top, int right, int bottom);
  void circle(int x, int y, int radius);
  void line(int x1, int y1, int x2, int y2);
  void outtextxy(int x, int y, const char* text);
  unsigned imagesize(int left, int top, int right, int bottom);
  void getimage(int left, int top, int right, int bottom, void* buffer);
  void putimage(int left, int top, const void* buffer, int op);
  // The same on one of the layout's rectangles; an image goes back to its corner.
  void bar(const Rectangle_Ecran& r) { bar(r.gauche, r.haut, r.droite, r.bas); }
  unsigned imagesize(const Rectangle_Ecran& r) { return imagesize(r.gauche, r.haut, r.droite, r.bas); }
  void getimage(const Rectangle_Ecran& r, void* buffer) { getimage(r.gauche, r.haut, r.droite, r.bas, buffer); }
  void putimage(const Rectangle_Ecran& r, const void* buffer, int op) { putimage(r.gauche, r.haut, buffer, op); }

  // Not in the old library: what drawing the text before in colour erase and
  // then the text after in the current colour gives, at (x, y), when before
  // is what was last drawn there in that colour; unchanged cells are skipped.
  void Remplacer_Texte(int x, int y, const char* before, int erase, const char* after);
  // Not in the old library: whether the area at (left, top) holds an image
  // that getimage saved, pixel for pixel.
  bool Montre_Image(int left, int top, const void* buffer) const;
  bool Montre_Image(const Rectangle_Ecran& r, const void* buffer) const { return Montre_Image(r.gauche, r.haut, buffer); }

  int getch();
  // The answer to a question on screen: only a key pressed after it is shown.
  int Lire_Reponse();
  // The same at a question that closes a flight or the program: a key from
  // the keyboard in its first second is dropped, since it was meant for the
  // last step and would throw the flight's end away unseen.
  int Lire_Reponse_Fin();
  int kbhit();

  // End of a flight step: shown at once, and paced during the automatic phase.
  void Fin_de_Pas(bool automatique);
  // Not in the old library: from a flight's first step to its end, ESC loses
  // it, and a locked window asks for ESC twice.
  void Vol_En_Cours(bool en_cours) { presenter_.guard_escape(en_cours); }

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
