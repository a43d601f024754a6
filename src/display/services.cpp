// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/services.h"

#include <cstdio>
#include <string>

int Services::registerbgidriver() {
  std::string error;
  if (!presenter_.open(error)) {
    std::fprintf(stderr, "voile-solaire: %s\n", error.c_str());
    return -1;
  }
  return 0;
}

void Services::initgraph(int16_t& driver, int16_t& mode, const char*) {
  driver = 9;
  mode = 2;
  platform::clear(fb_);
  colour_ = Blanc;
  fill_colour_ = Blanc;
  style_ = {};
}

void Services::setbkcolor(int colour) { fb_.background = static_cast<uint8_t>(colour & 0x0F); }
void Services::cleardevice() { platform::clear(fb_); }
void Services::setcolor(int colour) { colour_ = static_cast<uint8_t>(colour & 0x0F); }

void Services::setlinestyle(int style, unsigned pattern, int thickness) {
  style_.thickness = thickness == THICK_WIDTH ? 3 : 1;
  switch (style) {
    case DASHED_LINE: style_.pattern = 0xF8F8; break;
    case 4: style_.pattern = static_cast<uint16_t>(pattern); break;  // user pattern
    default: style_.pattern = 0xFFFF; break;
  }
}

void Services::setfillstyle(int, int colour) { fill_colour_ = static_cast<uint8_t>(colour & 0x0F); }

void Services::bar(int left, int top, int right, int bottom) {
  platform::fill_rect(fb_, left, top, right, bottom, fill_colour_);
}

void Services::circle(int x, int y, int radius) { platform::draw_circle(fb_, x, y, radius, colour_, style_.thickness); }

void Services::line(int x1, int y1, int x2, int y2) { platform::draw_line(fb_, x1, y1, x2, y2, colour_, style_); }

void Services::outtextxy(int x, int y, const char* text) { platform::draw_text(fb_, x, y, text, colour_); }

void Services::Remplacer_Texte(int x, int y, const char* before, int erase, const char* after) {
  platform::replace_text(fb_, x, y, before, static_cast<uint8_t>(erase & 0x0F), after, colour_);
}

unsigned Services::imagesize(int left, int top, int right, int bottom) {
  return static_cast<unsigned>(platform::image_size(left, top, right, bottom));
}

void Services::getimage(int left, int top, int right, int bottom, void* buffer) {
  platform::save_image(fb_, left, top, right, bottom, static_cast<uint8_t*>(buffer));
}

void Services::putimage(int left, int top, const void* buffer, int) {
  platform::restore_image(fb_, left, top, static_cast<const uint8_t*>(buffer));
}

bool Services::Montre_Image(int left, int top, const void* buffer) const {
  return platform::shows_image(fb_, left, top, static_cast<const uint8_t*>(buffer));
}

int Services::getch() { return kb_.getch(); }
int Services::Lire_Reponse() { return kb_.getch_answer(); }
int Services::Lire_Reponse_Fin() { return kb_.getch_answer(std::chrono::seconds{1}); }
int Services::kbhit() { return kb_.kbhit() ? 1 : 0; }

void Services::Fin_de_Pas(bool automatique) {
  if (automatique)
    presenter_.pace(fb_);
  else
    presenter_.present(fb_);
}
