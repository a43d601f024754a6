// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/raster.h"

namespace {

using platform::Framebuffer;
using platform::LineStyle;
using Points = std::set<std::pair<int, int>>;

Points lit(const Framebuffer& fb, uint8_t colour) {
  Points p;
  for (int y = 0; y < platform::kHeight; ++y)
    for (int x = 0; x < platform::kWidth; ++x)
      if (fb.at(x, y) == colour) p.insert({x, y});
  return p;
}

// Framebuffers are 300 KB: keep them off the stack.
std::unique_ptr<Framebuffer> ecran() { return std::make_unique<Framebuffer>(); }

// --- lines -------------------------------------------------------------------

struct Segment {
  int x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& o, const Segment& s) {
  return o << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

class Line : public ::testing::TestWithParam<Segment> {};

TEST_P(Line, OnePixelPerMajorAxisStepNearestTheLine) {
  const Segment s = GetParam();
  auto fb = ecran();
  platform::draw_line(*fb, s.x1, s.y1, s.x2, s.y2, 15, {});
  const Points p = lit(*fb, 15);
  EXPECT_TRUE(p.count({s.x1, s.y1}));
  EXPECT_TRUE(p.count({s.x2, s.y2}));

  const int dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const bool steep = std::abs(dy) > std::abs(dx);
  const int major = std::max(std::abs(dx), std::abs(dy));
  EXPECT_EQ(p.size(), static_cast<std::size_t>(major + 1));
  for (const auto& [x, y] : p) {
    // one pixel per step of the major axis, within half a pixel of the line
    const double t = major == 0 ? 0.0 : (steep ? double(y - s.y1) / dy : double(x - s.x1) / dx);
    const double ideal = steep ? s.x1 + t * dx : s.y1 + t * dy;
    EXPECT_LE(std::fabs((steep ? x : y) - ideal), 0.5) << x << "," << y;
  }
}

TEST_P(Line, SamePixelsBothWays) {
  const Segment s = GetParam();
  for (const LineStyle style : {LineStyle{}, LineStyle{0xF8F8, 1}, LineStyle{0xFFFF, 3}}) {
    auto aller = ecran(), retour = ecran();
    platform::draw_line(*aller, s.x1, s.y1, s.x2, s.y2, 4, style);
    platform::draw_line(*retour, s.x2, s.y2, s.x1, s.y1, 4, style);
    EXPECT_EQ(aller->pixels, retour->pixels) << std::hex << style.pattern << " " << style.thickness;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Line,
                         ::testing::Values(Segment{100, 100, 100, 100},  // a point
                                           Segment{10, 50, 90, 50},      // horizontal
                                           Segment{90, 50, 10, 50},      // horizontal, leftward
                                           Segment{40, 10, 40, 300},     // vertical
                                           Segment{20, 20, 120, 120},    // diagonal
                                           Segment{120, 20, 20, 120},    // anti-diagonal
                                           Segment{0, 0, 4, 2},          // shallow, with ties
                                           Segment{5, 7, 301, 101},      // shallow
                                           Segment{300, 400, 250, 10},   // steep, upward
                                           Segment{17, 3, 22, 460},      // nearly vertical
                                           Segment{639, 0, 0, 479}));    // corner to corner

TEST(Line, ExactPixelsOnTies) {
  auto fb = ecran();
  platform::draw_line(*fb, 4, 2, 0, 0, 15, {});
  EXPECT_EQ(lit(*fb, 15), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
}

TEST(Line, OffScreenClippedAtTheEdge) {
  auto fb = ecran();
  platform::draw_line(*fb, -100, 10, 700, 10, 15, {});
  platform::draw_line(*fb, -40000, -40000, 40000, 40000, 14, {});
  const Points rangee = lit(*fb, 15);
  EXPECT_EQ(rangee.size(), static_cast<std::size_t>(platform::kWidth - 1));  // (10,10) is the diagonal's
  EXPECT_EQ(lit(*fb, 14).size(), static_cast<std::size_t>(platform::kHeight));
  EXPECT_EQ(fb->at(10, 10), 14);
}

// Lines are drawn without clipping when they lie wholly on screen. Next to an
// edge, a line must be the same line seen in the middle of the screen,
// moved there and cut at the edge: no pixel lost, none wrapped to a row.
TEST(Line, NearTheEdgeAsInTheMiddleThenClipped) {
  const Segment pres_du_bord[] = {{0, 5, 12, 9},        {1, 5, 12, 9},      {0, 0, 20, 3},     {639, 100, 630, 140},
                                  {638, 100, 630, 140}, {5, 479, 40, 470},  {5, 478, 40, 470}, {600, 0, 639, 60},
                                  {1, 1, 1, 478},       {638, 478, 0, 477}, {-1, 30, 5, 33},   {10, 479, 10, 479}};
  for (const Segment& s : pres_du_bord)
    for (const LineStyle style : {LineStyle{}, LineStyle{0xFFFF, 3}, LineStyle{0xF8F8, 3}}) {
      const int dx = 320 - (s.x1 + s.x2) / 2, dy = 240 - (s.y1 + s.y2) / 2;
      auto bord = ecran(), milieu = ecran();
      platform::draw_line(*bord, s.x1, s.y1, s.x2, s.y2, 15, style);
      platform::draw_line(*milieu, s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, 15, style);
      Points attendu;
      for (const auto& [x, y] : lit(*milieu, 15))
        if (Framebuffer::inside(x - dx, y - dy)) attendu.insert({x - dx, y - dy});
      EXPECT_EQ(lit(*bord, 15), attendu) << s << " thickness " << style.thickness;
    }
}

TEST(Line, ThickIsThreePixelsAcrossTheMajorAxis) {
  auto fb = ecran();
  platform::draw_line(*fb, 10, 20, 30, 24, 15, {0xFFFF, 3});    // shallow: y-1, y, y+1
  platform::draw_line(*fb, 200, 10, 204, 40, 14, {0xFFFF, 3});  // steep: x-1, x, x+1
  auto fin = ecran();
  platform::draw_line(*fin, 10, 20, 30, 24, 15, {});
  platform::draw_line(*fin, 200, 10, 204, 40, 14, {});
  for (const auto& [colour, steep] : {std::pair{uint8_t{15}, false}, std::pair{uint8_t{14}, true}}) {
    Points attendu;
    for (const auto& [x, y] : lit(*fin, colour))
      for (int k = -1; k <= 1; ++k) attendu.insert(steep ? std::pair{x + k, y} : std::pair{x, y + k});
    EXPECT_EQ(lit(*fb, colour), attendu) << (steep ? "steep" : "shallow");
  }
}

TEST(Line, DottedF8F8FiveOnThreeOff) {
  auto fb = ecran();
  platform::draw_line(*fb, 100, 30, 139, 30, 15, {0xF8F8, 1});
  for (int i = 0; i < 40; ++i) EXPECT_EQ(fb->at(100 + i, 30), i % 8 < 5 ? 15 : 0) << i;
  // the phase starts at the left end whichever end is given first
  auto inverse = ecran();
  platform::draw_line(*inverse, 139, 30, 100, 30, 15, {0xF8F8, 1});
  EXPECT_EQ(inverse->pixels, fb->pixels);
}

TEST(Line, PatternReadFromBit15ToBit0) {
  auto fb = ecran();
  platform::draw_line(*fb, 0, 0, 31, 0, 15, {0x8001, 1});  // first and last pixel of each 16
  EXPECT_EQ(lit(*fb, 15), (Points{{0, 0}, {15, 0}, {16, 0}, {31, 0}}));
}

// --- circles -----------------------------------------------------------------

Points cercle(int xc, int yc, int r, int thickness = 1) {
  auto fb = ecran();
  platform::draw_circle(*fb, xc, yc, r, 15, thickness);
  return lit(*fb, 15);
}

TEST(Circle, RadiusZeroIsOnePixel) { EXPECT_EQ(cercle(50, 60, 0), (Points{{50, 60}})); }

TEST(Circle, RadiusTwo) {
  Points attendu;
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{
           {2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}, {1, 2}, {-1, 2}, {1, -2}, {-1, -2}})
    attendu.insert({100 + dx, 100 + dy});
  EXPECT_EQ(cercle(100, 100, 2), attendu);
}

TEST(Circle, Radius46SymmetricClosedAndHollow) {
  const int xc = 320, yc = 240, r = 46;
  const Points p = cercle(xc, yc, r);
  for (const auto& [x, y] : {std::pair{xc + r, yc}, {xc - r, yc}, {xc, yc + r}, {xc, yc - r}})
    EXPECT_TRUE(p.count({x, y})) << x << "," << y;
  for (const auto& [x, y] : p) {
    const int dx = x - xc, dy = y - yc;
    for (const auto& [sx, sy] :
         {std::pair{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy}, {dy, dx}, {-dy, dx}, {dy, -dx}, {-dy, -dx}})
      EXPECT_TRUE(p.count({xc + sx, yc + sy})) << dx << "," << dy;
    EXPECT_LT(std::fabs(std::hypot(dx, dy) - r), 0.75) << dx << "," << dy;
    // closed: each pixel touches two others
    int voisins = 0;
    for (int i = -1; i <= 1; ++i)
      for (int k = -1; k <= 1; ++k) voisins += (i || k) && p.count({x + i, y + k});
    EXPECT_GE(voisins, 2) << dx << "," << dy;
  }
}

TEST(Circle, ThickAddsTheNeighbouringRadii) {
  for (const int r : {0, 1, 46}) {
    Points attendu = cercle(200, 200, r);
    for (const int autre : {r - 1, r + 1})
      if (autre >= 0) attendu.merge(cercle(200, 200, autre));
    EXPECT_EQ(cercle(200, 200, r, 3), attendu) << r;
  }
}

TEST(Circle, ClippedAtTheScreenEdge) {
  const Points p = cercle(0, 0, 46);
  EXPECT_TRUE(p.count({46, 0}));
  EXPECT_TRUE(p.count({0, 46}));
  for (const auto& [x, y] : p) EXPECT_TRUE(x >= 0 && y >= 0);
}

// --- bars --------------------------------------------------------------------

struct Coins {
  int left, top, right, bottom;
};

std::ostream& operator<<(std::ostream& o, const Coins& c) {
  return o << c.left << "," << c.top << "," << c.right << "," << c.bottom;
}

class Bar : public ::testing::TestWithParam<Coins> {};

TEST_P(Bar, BothCornersIncludedInAnyOrder) {
  const Coins c = GetParam();
  auto fb = ecran();
  platform::fill_rect(*fb, c.left, c.top, c.right, c.bottom, 14);
  Points attendu;
  for (int y = 20; y <= 40; ++y)
    for (int x = 10; x <= 30; ++x) attendu.insert({x, y});
  EXPECT_EQ(lit(*fb, 14), attendu);
}

INSTANTIATE_TEST_SUITE_P(Orders, Bar,
                         ::testing::Values(Coins{10, 20, 30, 40}, Coins{30, 40, 10, 20}, Coins{30, 20, 10, 40},
                                           Coins{10, 40, 30, 20}));

TEST(Bar, OnePixelAndClippedAtTheEdge) {
  auto fb = ecran();
  platform::fill_rect(*fb, 5, 5, 5, 5, 14);
  EXPECT_EQ(lit(*fb, 14), (Points{{5, 5}}));
  platform::fill_rect(*fb, 635, 470, 700, 500, 4);
  EXPECT_EQ(lit(*fb, 4).size(), 5u * 10u);
}

// --- text --------------------------------------------------------------------

// What a line of glyphs over a ground should leave.
void attendre_texte(const Framebuffer& fb, int x, int y, const std::vector<uint8_t>& codes, uint8_t encre,
                    uint8_t fond) {
  for (std::size_t n = 0; n < codes.size(); ++n) {
    const platform::Glyph& g = platform::glyph(codes[n]);
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const bool ink = (g[row] >> (7 - col)) & 1;
        ASSERT_EQ(fb.at(x + 8 * static_cast<int>(n) + col, y + row), ink ? encre : fond)
            << "cell " << n << " row " << row << " col " << col;
      }
  }
}

struct Texte {
  const char* utf8;
  std::vector<uint8_t> codes;
};

std::ostream& operator<<(std::ostream& o, const Texte& t) { return o << '"' << t.utf8 << '"'; }

class Text : public ::testing::TestWithParam<Texte> {};

TEST_P(Text, CellsOfEightAndBackgroundUntouched) {
  const Texte t = GetParam();
  auto fb = ecran();
  platform::fill_rect(*fb, 0, 0, 639, 479, 2);
  platform::draw_text(*fb, 101, 57, t.utf8, 15);
  attendre_texte(*fb, 101, 57, t.codes, 15, 2);
  // nothing outside the cells
  const Points encre = lit(*fb, 15);
  for (const auto& [x, y] : encre) {
    EXPECT_GE(x, 101);
    EXPECT_LT(x, 101 + 8 * static_cast<int>(t.codes.size()));
    EXPECT_GE(y, 57);
    EXPECT_LT(y, 57 + 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Text,
                         ::testing::Values(Texte{"A", {'A'}}, Texte{"Vit 3", {'V', 'i', 't', ' ', '3'}},
                                           Texte{"é°", {130, 248}}, Texte{"Écran", {144, 'c', 'r', 'a', 'n'}},
                                           // no code, no glyph, bad UTF-8: one '?' each
                                           Texte{"a€b", {'a', '?', 'b'}}, Texte{"☺", {'?'}},
                                           Texte{"x\xff"
                                                 "y",
                                                 {'x', '?', 'y'}},
                                           Texte{"\xc3", {'?'}}));

TEST(Text, OffScreenClipped) {
  auto fb = ecran();
  platform::draw_text(*fb, 636, 476, "MM", 15);
  platform::draw_text(*fb, -4, -4, "MM", 15);
  const Points p = lit(*fb, 15);
  EXPECT_FALSE(p.empty());
  for (const auto& [x, y] : p) EXPECT_TRUE((x >= 636 && y >= 476) || (x < 12 && y < 4)) << x << "," << y;
}

// Whole cells are written a row at a time, cut ones a pixel at a time: both
// must set exactly the glyph's pixels, in the ink's low four bits, over a
// screen whose every pixel differs from its neighbours.
TEST(Text, WholeOrClippedCellSamePixels) {
  std::string tous;  // every code, as UTF-8 (code 0 draws '?')
  for (int code = 0; code < 256; ++code) {
    const char32_t cp = platform::unicode_from_cp437(static_cast<uint8_t>(code));
    if (cp < 0x80) {
      tous += static_cast<char>(cp);
    } else if (cp < 0x800) {
      tous += static_cast<char>(0xC0 | cp >> 6);
      tous += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      tous += static_cast<char>(0xE0 | cp >> 12);
      tous += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      tous += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  const std::vector<std::pair<int, int>> coins = {{0, 0},     {632, 472}, {633, 100}, {-1, 5},    {5, -1},
                                                  {100, 473}, {631, 471}, {-7, 300},  {300, 479}, {-2047, 7}};
  auto vu = ecran(), attendu = ecran();
  for (const auto& [x, y] : coins) {
    for (int k = 0; k < platform::kWidth * platform::kHeight; ++k)
      vu->pixels[k] = attendu->pixels[k] = static_cast<uint8_t>((k * 7 + k / platform::kWidth) & 0x0F);
    platform::draw_text(*vu, x, y, tous, 0x1C);
    std::size_t pos = 0;
    for (int cellule = 0; pos < tous.size(); ++cellule) {
      const auto cp = platform::next_utf8(tous, pos);
      const platform::Glyph& g = platform::glyph(cp ? platform::drawn_code(*cp) : uint8_t{'?'});
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
          if ((g[row] >> (7 - col)) & 1) attendu->set(x + 8 * cellule + col, y + row, 0x0C);
    }
    ASSERT_TRUE(vu->pixels == attendu->pixels) << "at " << x << "," << y;
  }
}

// --- saved images ------------------------------------------------------------

TEST(Image, SmallFrameSavedAndRestoredExactly) {
  const std::size_t taille = platform::image_size(440, 40, 600, 200);
  ASSERT_EQ(taille, 4u + 161u * 161u);
  auto fb = ecran();
  for (int i = 0; i < platform::kWidth * platform::kHeight; ++i)
    fb->pixels[i] = static_cast<uint8_t>((i * 7 + i / 640) % 16);
  const auto avant = fb->pixels;
  std::vector<uint8_t> tampon(taille);
  platform::save_image(*fb, 440, 40, 600, 200, tampon.data());
  EXPECT_EQ((std::vector<uint8_t>(tampon.begin(), tampon.begin() + 4)), (std::vector<uint8_t>{161, 0, 161, 0}));

  platform::fill_rect(*fb, 440, 40, 600, 200, 1);
  platform::restore_image(*fb, 440, 40, tampon.data());
  EXPECT_EQ(fb->pixels, avant);
}

TEST(Image, RestoredElsewhereAndAtTheEdge) {
  auto fb = ecran();
  platform::fill_rect(*fb, 0, 0, 9, 9, 5);
  platform::fill_rect(*fb, 3, 3, 4, 4, 12);
  std::vector<uint8_t> tampon(platform::image_size(0, 0, 9, 9));
  platform::save_image(*fb, 0, 0, 9, 9, tampon.data());
  platform::restore_image(*fb, 100, 200, tampon.data());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(fb->at(100 + x, 200 + y), fb->at(x, y));
  // across the edge: the part on screen lands, the rest is dropped
  platform::restore_image(*fb, 635, 475, tampon.data());
  EXPECT_EQ(fb->at(637, 477), 5);
  EXPECT_EQ(fb->at(639, 479), 12);
}

TEST(Image, OffScreenSavedAsZero) {
  auto fb = ecran();
  platform::fill_rect(*fb, 0, 0, 639, 479, 7);
  std::vector<uint8_t> tampon(platform::image_size(-2, -2, 1, 1));
  platform::save_image(*fb, -2, -2, 1, 1, tampon.data());
  const std::vector<uint8_t> attendu{4, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 0, 0, 7, 7};
  EXPECT_EQ(tampon, attendu);
}

// Whether the screen still holds a saved image: on screen and across an edge,
// where only the pixels on screen count.
TEST(Image, ShownUntilAPixelChanges) {
  struct Zone {
    int left, top, right, bottom, x, y;  // (x, y): a pixel inside, on screen
  };
  for (const Zone z :
       {Zone{450, 250, 482, 262, 470, 255}, Zone{-3, 470, 5, 482, 0, 479}, Zone{636, -2, 641, 3, 639, 0}}) {
    auto fb = ecran();
    for (int k = 0; k < platform::kWidth * platform::kHeight; ++k) fb->pixels[k] = static_cast<uint8_t>(k % 13);
    std::vector<uint8_t> tampon(platform::image_size(z.left, z.top, z.right, z.bottom));
    platform::save_image(*fb, z.left, z.top, z.right, z.bottom, tampon.data());
    EXPECT_TRUE(platform::shows_image(*fb, z.left, z.top, tampon.data())) << z.left << "," << z.top;
    fb->set(z.x, z.y, static_cast<uint8_t>((fb->at(z.x, z.y) + 1) & 0x0F));
    EXPECT_FALSE(platform::shows_image(*fb, z.left, z.top, tampon.data())) << z.left << "," << z.top;
    fb->set(z.right + 1, z.bottom + 1, 15);  // beside the area: no matter
    fb->set(z.x, z.y, static_cast<uint8_t>((fb->at(z.x, z.y) + 15) & 0x0F));
    EXPECT_TRUE(platform::shows_image(*fb, z.left, z.top, tampon.data())) << z.left << "," << z.top;
  }
}

// --- coordinates far off the screen -------------------------------------------

TEST(OffScreen, NothingDrawnAtTheLimitsOfIntegers) {
  constexpr int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
  auto fb = ecran();
  platform::draw_line(*fb, max - 3, max, max, max - 1, 15, {0xFFFF, 3});
  platform::draw_line(*fb, min, min + 2, min + 3, min, 15, {0xFFFF, 3});
  platform::draw_circle(*fb, max - 5, min + 5, 10, 15, 3);
  platform::fill_rect(*fb, max - 2, min, max, min + 2, 15);
  platform::draw_text(*fb, max - 9, max - 3, "ab", 15);
  std::vector<uint8_t> tampon(platform::image_size(0, 0, 3, 3), 15);
  tampon[0] = tampon[2] = 4;
  tampon[1] = tampon[3] = 0;
  platform::restore_image(*fb, max - 1, min, tampon.data());
  EXPECT_TRUE(lit(*fb, 15).empty());
}

// --- erasing by drawing again --------------------------------------------------

TEST(Erasing, RedrawingInYellowRestoresTheBackground) {
  auto fb = ecran();
  platform::fill_rect(*fb, 10, 10, 630, 470, 14);
  const auto fond = fb->pixels;
  const auto figure = [&](bool effacer) {
    const auto c = [&](uint8_t colour) { return effacer ? uint8_t{14} : colour; };
    platform::draw_line(*fb, 20, 30, 600, 333, c(4), {});
    platform::draw_line(*fb, 321, 15, 300, 460, c(1), {0xFFFF, 3});
    platform::draw_line(*fb, 15, 400, 620, 380, c(15), {0xF8F8, 1});
    platform::draw_line(*fb, 500, 20, 40, 450, c(5), {0xF8F8, 3});
    platform::draw_circle(*fb, 320, 240, 46, c(0), 1);
    platform::draw_circle(*fb, 100, 100, 30, c(15), 3);
    platform::draw_text(*fb, 200, 200, "Vitesse : 3,07 km/s", c(0));
    platform::draw_text(*fb, 120, 300, "Écart 12° à gauche", c(5));
  };
  figure(false);
  ASSERT_NE(fb->pixels, fond);
  figure(true);
  EXPECT_EQ(fb->pixels, fond);
}

}  // namespace
