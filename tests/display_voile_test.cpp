// SPDX-License-Identifier: GPL-3.0-or-later
// The sail control screen and its explanation screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "display/panneaux.h"
#include "display/services.h"
#include "ecran_outils.h"
#include "numerics/elementaires.h"
#include "platform/presenter.h"
#include "screens/presentation.h"

namespace {

using namespace ecran_test;

void Explication_Voile(Banc& b) {
  b.touches("enter");
  try {
    Info_Ecran_Voile(b.j);
  } catch (const platform::Quit&) {
    // the key script ran out at the continue prompt: the picture is complete
  }
}

// --- the explanation's still example -----------------------------------------

// The elements in the order they are drawn, at the places the explanation's
// pixel table gives.
struct Element {
  const char* nom;
  int x1, y1, x2, y2;  // a line; for the Sun mark, the text cell in x1, y1
  int couleur;
  int epaisseur;  // 0: the "*" text
};

const Element Exemple[] = {
    {"incident ray", 520, 310, 580, 310, 15, THICK_WIDTH},
    {"reflected ray", 520, 310, 565, 272, 15, THICK_WIDTH},
    {"Sun mark", 576, 308, 0, 0, 4, 0},
    {"velocity", 520, 310, 483, 297, 4, NORM_WIDTH},
    {"normal stub", 520, 310, 529, 307, 1, NORM_WIDTH},
    {"sail", 514, 292, 526, 328, 1, THICK_WIDTH},
    {"photon thrust", 520, 310, 504, 316, 1, THICK_WIDTH},
};

void Dessiner(Services& gr, const Element& e) {
  gr.setcolor(e.couleur);
  if (e.epaisseur == 0) {
    gr.outtextxy(e.x1, e.y1, "*");
    return;
  }
  gr.setlinestyle(SOLID_LINE, 0, e.epaisseur);
  gr.line(e.x1, e.y1, e.x2, e.y2);
}

std::set<Point> Pixels(const Element& e) {
  return Pixels_Poses([&](platform::Framebuffer& fb) {
    if (e.epaisseur == 0)
      platform::draw_text(fb, e.x1, e.y1, "*", 1);
    else
      platform::draw_line(fb, e.x1, e.y1, e.x2, e.y2, 1, platform::LineStyle{0xFFFF, e.epaisseur});
  });
}

TEST(Explication_Voile, ChaqueElementOuLeTableauLeMetDansSaCouleur) {
  auto b = Nouveau_Banc();
  Explication_Voile(*b);
  for (size_t k = 0; k < std::size(Exemple); ++k) {
    SCOPED_TRACE(Exemple[k].nom);
    std::set<Point> visibles = Pixels(Exemple[k]);
    for (size_t suivant = k + 1; suivant < std::size(Exemple); ++suivant)
      for (const Point& p : Pixels(Exemple[suivant])) visibles.erase(p);
    ASSERT_FALSE(visibles.empty());
    for (const auto& [x, y] : visibles) ASSERT_EQ(b->pixel(x, y), Exemple[k].couleur) << "(" << x << ", " << y << ")";
  }
}

TEST(Explication_Voile, LeCarreNePorteQueLaFigureSansEffacementNiTerre) {
  auto b = Nouveau_Banc();
  b->fb.set(500, 300, 5);  // whatever the screen held before is cleared
  Explication_Voile(*b);

  auto attendu = Nouveau_Banc();
  Services& gr = attendu->gr;
  gr.setfillstyle(SOLID_FILL, 14);
  gr.bar(440, 240, 600, 400);
  gr.setcolor(1);
  gr.outtextxy(450, 250, "Auto ou Manu");
  gr.outtextxy(470, 380, "Théta :");
  gr.outtextxy(530, 380, " 20°");
  for (const Element& e : Exemple) Dessiner(gr, e);
  EXPECT_TRUE(Regions_Egales(b->fb, attendu->fb, 440, 240, 600, 400));
  EXPECT_STREQ(b->j.evstr, " 20°");
}

// --- offsets: the same figure in flight and in the explanation ---------------

struct Decalages {
  int16_t Svx, Svy, Srx, Sry, Vx, Vy, Nvx, Nvy, Npx, Npy;
};

void Verifier(const Jeu& j, const Decalages& d) {
  EXPECT_EQ(j.Svx, d.Svx);
  EXPECT_EQ(j.Svy, d.Svy);
  EXPECT_EQ(j.Srx, d.Srx);
  EXPECT_EQ(j.Sry, d.Sry);
  EXPECT_EQ(j.Vx, d.Vx);
  EXPECT_EQ(j.Vy, d.Vy);
  EXPECT_EQ(j.Nvx, d.Nvx);
  EXPECT_EQ(j.Nvy, d.Nvy);
  EXPECT_EQ(j.Npx, d.Npx);
  EXPECT_EQ(j.Npy, d.Npy);
  EXPECT_EQ(j.oldSvx, d.Svx);
  EXPECT_EQ(j.oldSvy, d.Svy);
  EXPECT_EQ(j.oldSrx, d.Srx);
  EXPECT_EQ(j.oldSry, d.Sry);
}

constexpr Decalages Decalages_Exemple{60, 0, 45, 38, -37, 13, 18, 6, -16, -6};

TEST(Explication_Voile, DecalagesDeLExemple) {
  auto b = Nouveau_Banc();
  Explication_Voile(*b);
  Verifier(b->j, Decalages_Exemple);
}

TEST(Ecran_Voile, LesAnglesDeLExempleDonnentLesMemesDecalagesEnVol) {
  auto b = Nouveau_Banc();
  b->j.Theta = 2 * PI / 18;
  b->j.Argument_Soleil = 0;
  b->j.Argument_Vitesse = 16 * PI / 18;
  b->j.X_Voile = 42160000.0;
  b->j.DTer = 42160000.0;
  Affichage_Ecran_Voile(b->j);
  Verifier(b->j, Decalages_Exemple);
  EXPECT_EQ(b->j.Rx, -30);
  EXPECT_EQ(b->j.Ry, 0);
}

struct Cas_Angle {
  double degres;       // Theta
  const char* texte;   // evstr
  Decalages attendus;  // with the Sun at argument 0 and the velocity at 90 degrees
};

std::ostream& operator<<(std::ostream& os, const Cas_Angle& c) { return os << "Theta " << c.degres << " degrees"; }

class Angle_Voile : public ::testing::TestWithParam<Cas_Angle> {};

TEST_P(Angle_Voile, TexteEtDecalages) {
  const Cas_Angle c = GetParam();
  auto b = Nouveau_Banc();
  b->j.Theta = c.degres * PI / 180;
  b->j.Argument_Soleil = 0;
  b->j.Argument_Vitesse = PI / 2;
  b->j.X_Voile = 1e8;
  b->j.DTer = 1e8;
  // a style the figure must not keep
  b->gr.setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
  Affichage_Ecran_Voile(b->j);
  EXPECT_STREQ(b->j.evstr, c.texte);
  Verifier(b->j, c.attendus);

  // The large and zoom screens rely on this: colour 1, solid, normal width.
  EXPECT_EQ(b->gr.Couleur_Courante(), 1);
  b->gr.line(100, 470, 140, 470);
  for (int x = 100; x <= 140; ++x) ASSERT_EQ(b->pixel(x, 470), 1) << x;
  EXPECT_EQ(b->pixel(120, 469), 0);
  EXPECT_EQ(b->pixel(120, 471), 0);
}

// Eight turns of 10 degrees one way, then eight back (as manual steering
// adds them), leave a tiny negative rest, which must read as 0, not -0.
TEST(Angle_Voile, LeResteDesDixDegresSeLitZero) {
  for (const int sens : {1, -1}) {
    auto b = Nouveau_Banc();
    b->j.Theta = 0;
    for (int i = 0; i < 8; ++i) b->j.Theta = sens > 0 ? PI / 18 + b->j.Theta : b->j.Theta - PI / 18;
    for (int i = 0; i < 8; ++i) b->j.Theta = sens > 0 ? b->j.Theta - PI / 18 : PI / 18 + b->j.Theta;
    b->j.Argument_Soleil = 0;
    b->j.Argument_Vitesse = PI / 2;
    b->j.X_Voile = 1e8;
    b->j.DTer = 1e8;
    Affichage_Ecran_Voile(b->j);
    EXPECT_STREQ(b->j.evstr, "  0°") << "Theta " << b->j.Theta;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, Angle_Voile,
    ::testing::Values(
        // the normal on the Sun, the reflected ray on the incident one, full thrust away from the Sun
        Cas_Angle{0, "  0°", {60, 0, 60, 0, 0, 40, 20, 0, -20, 0}},
        Cas_Angle{20, " 20°", {60, 0, 45, 38, 0, 40, 18, 6, -16, -6}},
        Cas_Angle{-10, "-10°", {60, 0, 56, -20, 0, 40, 19, -3, -19, 3}},
        // the manual limits: a thrust of 0.6 pixel, a point at the origin
        Cas_Angle{80, " 80°", {60, 0, -56, 20, 0, 40, 3, 19, 0, 0}},
        Cas_Angle{-80, "-80°", {60, 0, -56, -20, 0, 40, 3, -19, 0, 0}}));

// --- erasing by redrawing ------------------------------------------------------

struct Etat_Voile {
  double Theta, Argument_Soleil, Argument_Vitesse, X_Voile, Y_Voile;
};

void Dessiner_Voile(Jeu& j, const Etat_Voile& e) {
  j.Theta = e.Theta;
  j.Argument_Soleil = e.Argument_Soleil;
  j.Argument_Vitesse = e.Argument_Vitesse;
  j.X_Voile = e.X_Voile;
  j.Y_Voile = e.Y_Voile;
  j.DTer = numerics::hypot(e.X_Voile, e.Y_Voile);
  Affichage_Ecran_Voile(j);
}

std::vector<Etat_Voile> Suite_Etats() {
  std::vector<Etat_Voile> suite;
  for (int k = 0; k < 40; ++k) {
    const double r = 4e7 + 1e7 * k;
    suite.push_back({(k % 17 - 8) * PI / 18, 0.37 * k, 1.1 * k, r * std::cos(0.9 * k), r * std::sin(0.9 * k)});
  }
  return suite;
}

// Each call erases what the previous call drew: after many calls the panel
// holds what two calls leave on a fresh panel, the last but one and the last.
// (Not what one call leaves: within a call an erasure may cut pixels of an
// element already redrawn, near the origin or under the old Sun mark.)
TEST(Ecran_Voile, NeLaissePlusQueLeFondEtLaDerniereFigure) {
  const std::vector<Etat_Voile> suite = Suite_Etats();

  auto b = Nouveau_Banc();
  Ecrans(b->j);
  for (const Etat_Voile& e : suite) Dessiner_Voile(b->j, e);

  auto attendu = Nouveau_Banc();
  Ecrans(attendu->j);
  Dessiner_Voile(attendu->j, suite[suite.size() - 2]);
  Dessiner_Voile(attendu->j, suite.back());

  EXPECT_TRUE(Regions_Egales(b->fb, attendu->fb, 440, 240, 600, 400));
  // and the figure is there: the thrust's tip
  const Jeu& j = b->j;
  EXPECT_EQ(b->pixel(520 + j.Npx, 310 - j.Npy), 1);
}

// From a flight's second step on only the angle's changed characters are
// drawn: the screen must come out as when the whole text is erased and drawn.
TEST(Ecran_Voile, AngleRemplaceCommeEffaceEtRecrit) {
  auto entier = Nouveau_Banc(), partiel = Nouveau_Banc();
  for (Banc* v : {entier.get(), partiel.get()}) Ecrans(v->j);
  bool premier = true;
  for (const Etat_Voile& e : Suite_Etats()) {
    Dessiner_Voile(entier->j, e);
    Dessiner_Voile(partiel->j, e);
    if (premier) partiel->j.Numero_Pas = 1;
    premier = false;
    ASSERT_TRUE(partiel->fb.pixels == entier->fb.pixels) << partiel->j.evstr;
  }
}

TEST(Ecran_Voile, LaDirectionDeLaTerreEstEnTiretsRouges) {
  auto b = Nouveau_Banc();
  Ecrans(b->j);
  // Sun to the right, velocity down, the Earth up and to the left
  b->j.Theta = 0;
  b->j.Argument_Soleil = 0;
  b->j.Argument_Vitesse = -PI / 2;
  b->j.X_Voile = 7e7;
  b->j.Y_Voile = -7e7;
  b->j.DTer = 1e8;
  Affichage_Ecran_Voile(b->j);
  EXPECT_EQ(b->j.Rx, -21);
  EXPECT_EQ(b->j.Ry, 21);
  int rouges = 0, jaunes = 0;
  for (int k = 3; k <= 21; ++k) {  // clear of the thick sail and thrust
    const int c = b->pixel(520 - k, 310 - k);
    rouges += c == 4;
    jaunes += c == 14;
    EXPECT_TRUE(c == 4 || c == 14) << k;
    EXPECT_EQ(b->pixel(520 - k + 1, 310 - k), 14) << "one pixel wide, " << k;
  }
  EXPECT_GT(rouges, 0);
  EXPECT_GT(jaunes, 0);
}

}  // namespace
