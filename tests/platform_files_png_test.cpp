// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/png.h"
#include "platform/files/png_stored.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/raster.h"

namespace {

namespace fs = std::filesystem;

struct Dossier {
  fs::path chemin;
  Dossier() {
    std::string modele = (fs::temp_directory_path() / "voile-png-XXXXXX").string();
    chemin = mkdtemp(modele.data());
  }
  ~Dossier() { fs::remove_all(chemin); }
};

struct Lu {
  unsigned largeur = 0, hauteur = 0;
  std::vector<uint8_t> rgb;
  platform::Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * largeur + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Lu lire(const fs::path& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Lu lu;
  if (!png_image_begin_read_from_file(&image, p.c_str())) return lu;
  image.format = PNG_FORMAT_RGB;
  lu.largeur = image.width;
  lu.hauteur = image.height;
  lu.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, lu.rgb.data(), 0, nullptr)) lu.rgb.clear();
  return lu;
}

bool operator==(platform::Rgb a, platform::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(Png, ShownColoursAndBackgroundForIndexZero) {
  Dossier d;
  auto fb = std::make_unique<platform::Framebuffer>();
  fb->background = 1;
  for (int c = 1; c < 16; ++c) platform::fill_rect(*fb, c * 40, 100, c * 40 + 39, 139, static_cast<uint8_t>(c));
  const fs::path cible = d.chemin / "ecran.png";
  std::string erreur;
  ASSERT_TRUE(platform::write_png(*fb, cible.string(), erreur)) << erreur;

  const Lu lu = lire(cible);
  ASSERT_EQ(lu.largeur, 640u);
  ASSERT_EQ(lu.hauteur, 480u);
  ASSERT_FALSE(lu.rgb.empty());
  EXPECT_TRUE(lu.at(0, 0) == (platform::Rgb{0x00, 0x00, 0xAA}));  // index 0 shows blue
  EXPECT_TRUE(lu.at(639, 479) == (platform::Rgb{0x00, 0x00, 0xAA}));
  for (int c = 1; c < 16; ++c) EXPECT_TRUE(lu.at(c * 40 + 20, 120) == platform::kPalette[c]) << c;
  EXPECT_TRUE(lu.at(14 * 40, 100) == (platform::Rgb{0xFF, 0xFF, 0x55}));
  // nothing left beside it
  EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin), fs::directory_iterator()), 1);
}

TEST(Png, ReplacesAnExistingFile) {
  Dossier d;
  const fs::path cible = d.chemin / "ecran.png";
  auto fb = std::make_unique<platform::Framebuffer>();
  std::string erreur;
  ASSERT_TRUE(platform::write_png(*fb, cible.string(), erreur)) << erreur;
  platform::fill_rect(*fb, 0, 0, 639, 479, 15);
  ASSERT_TRUE(platform::write_png(*fb, cible.string(), erreur)) << erreur;
  EXPECT_TRUE(lire(cible).at(320, 240) == (platform::Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(Png, FailureNamesTheFileAndTheReason) {
  Dossier d;
  auto fb = std::make_unique<platform::Framebuffer>();
  struct Cas {
    fs::path cible;
    const char* raison;
  };
  fs::create_directory(d.chemin / "dossier");
  for (const Cas& c : {Cas{d.chemin / "absent" / "ecran.png", "No such file or directory"},
                       Cas{d.chemin / "dossier", "Is a directory"}}) {
    std::string erreur;
    EXPECT_FALSE(platform::write_png(*fb, c.cible.string(), erreur));
    EXPECT_NE(erreur.find(c.cible.string()), std::string::npos) << erreur;
    EXPECT_NE(erreur.find(c.raison), std::string::npos) << erreur;
    EXPECT_EQ(erreur.find('\n'), std::string::npos) << erreur;
  }
  // no temporary file left behind
  EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin), fs::directory_iterator()), 1);
}

// The browser build's encoder: many stored blocks, read back by libpng.
TEST(Png, StoredReadsBackPixelForPixel) {
  Dossier d;
  struct Cas {
    int largeur, hauteur;
  };
  for (const Cas c : {Cas{1, 1}, Cas{640, 480}, Cas{7, 3}}) {
    std::vector<uint8_t> rgb(static_cast<std::size_t>(c.largeur) * c.hauteur * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 1000);
    const std::vector<uint8_t> octets = platform::encode_png_stored(rgb.data(), c.largeur, c.hauteur);
    const fs::path cible = d.chemin / "brut.png";
    std::FILE* f = std::fopen(cible.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(octets.data(), 1, octets.size(), f), octets.size());
    std::fclose(f);
    const Lu lu = lire(cible);
    EXPECT_EQ(lu.largeur, static_cast<unsigned>(c.largeur));
    EXPECT_EQ(lu.hauteur, static_cast<unsigned>(c.hauteur));
    EXPECT_TRUE(lu.rgb == rgb) << c.largeur << "x" << c.hauteur;
  }
}

}  // namespace

namespace {

// F12 in two programs at once, in one folder, in the same second: every save
// gets a name of its own, none overwrites another.
TEST(Png, NamesTakenAtomicallyByTwoWriters) {
  Dossier d;
  auto fb = std::make_unique<platform::Framebuffer>();
  const std::string souche = (d.chemin / "voile-solaire-20260101-120000").string();
  std::vector<std::string> noms[2];
  bool ok[2] = {true, true};
  {
    std::vector<std::thread> ecrivains;
    for (int e = 0; e < 2; ++e)
      ecrivains.emplace_back([&, e] {
        for (int k = 0; k < 10; ++k) {
          std::string nom, erreur;
          ok[e] = platform::write_new_png(*fb, souche, nom, erreur) && ok[e];
          noms[e].push_back(nom);
        }
      });
    for (auto& t : ecrivains) t.join();
  }
  EXPECT_TRUE(ok[0] && ok[1]);
  std::set<std::string> tous(noms[0].begin(), noms[0].end());
  tous.insert(noms[1].begin(), noms[1].end());
  EXPECT_EQ(tous.size(), 20u);
  EXPECT_TRUE(tous.count(souche + ".png"));
  EXPECT_TRUE(tous.count(souche + "-20.png"));
  // twenty complete files and no temporary one left
  EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin), fs::directory_iterator()), 20);
  for (const std::string& n : tous) EXPECT_EQ(lire(n).largeur, 640u) << n;
}

}  // namespace
