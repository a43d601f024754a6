// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of the screen and the keyboard, under the stand-in
// library's own names. It is declared here, at the bottom, so that the record
// can hold it; display/ answers it over platform/ (Services).
#include <cstdint>

// An area of the screen, corners included, as bar and getimage take it.
struct Rectangle_Ecran {
  int gauche, haut, droite, bas;
  constexpr int largeur() const { return droite - gauche + 1; }
  constexpr int hauteur() const { return bas - haut + 1; }
};

class Ecran_Clavier {
 public:
  // Sets up the presenter; negative when the display cannot be set up (the
  // reason is then on stderr).
  virtual int registerbgidriver() = 0;
  virtual void initgraph(int16_t& driver, int16_t& mode, const char* path) = 0;

  virtual void setbkcolor(int colour) = 0;
  virtual void cleardevice() = 0;
  virtual void setcolor(int colour) = 0;
  virtual void setlinestyle(int style, unsigned pattern, int thickness) = 0;
  virtual void setfillstyle(int pattern, int colour) = 0;
  virtual void bar(int left, int top, int right, int bottom) = 0;
  virtual void circle(int x, int y, int radius) = 0;
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  virtual void outtextxy(int x, int y, const char* text) = 0;
  virtual unsigned imagesize(int left, int top, int right, int bottom) = 0;
  virtual void getimage(int left, int top, int right, int bottom, void* buffer) = 0;
  virtual void putimage(int left, int top, const void* buffer, int op) = 0;
  // The same on one of the layout's rectangles; an image goes back to its corner.
  void bar(const Rectangle_Ecran& r) { bar(r.gauche, r.haut, r.droite, r.bas); }
  unsigned imagesize(const Rectangle_Ecran& r) { return imagesize(r.gauche, r.haut, r.droite, r.bas); }
  void getimage(const Rectangle_Ecran& r, void* buffer) { getimage(r.gauche, r.haut, r.droite, r.bas, buffer); }
  void putimage(const Rectangle_Ecran& r, const void* buffer, int op) { putimage(r.gauche, r.haut, buffer, op); }

  // Not in the old library: what drawing the text before in colour erase and
  // then the text after in the current colour gives, at (x, y), when before
  // is what was last drawn there in that colour; unchanged cells are skipped.
  virtual void Remplacer_Texte(int x, int y, const char* before, int erase, const char* after) = 0;
  // Not in the old library: whether the area at (left, top) holds an image
  // that getimage saved, pixel for pixel.
  virtual bool Montre_Image(int left, int top, const void* buffer) const = 0;
  bool Montre_Image(const Rectangle_Ecran& r, const void* buffer) const {
    return Montre_Image(r.gauche, r.haut, buffer);
  }

  virtual int getch() = 0;
  // The answer to a question on screen: only a key pressed after it is shown.
  virtual int Lire_Reponse() = 0;
  // The same at a question that closes a flight or the program: a key from
  // the keyboard in its first second is dropped, since it was meant for the
  // last step and would throw the flight's end away unseen.
  virtual int Lire_Reponse_Fin() = 0;
  virtual int kbhit() = 0;

  // End of a flight step: shown at once, and paced during the automatic phase.
  virtual void Fin_de_Pas(bool automatique) = 0;
  // Not in the old library: from a flight's first step to its end, ESC loses
  // it, and a locked window asks for ESC twice.
  virtual void Vol_En_Cours(bool en_cours) = 0;

 protected:
  ~Ecran_Clavier() = default;
};
