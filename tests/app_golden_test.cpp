// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game replayed headless, a few of its screens compared with images
// that were looked at and checked by eye. After a deliberate change to what
// the screen shows, `make golden` writes them anew; look at them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/lancement.h"
#include "png_lecture.h"

namespace {

namespace fs = std::filesystem;

// The presentation, the Moon moved 27 steps, the automatic phase, three
// manual steps of steering and forty more, then ESC.
constexpr const char* Partie = "intro right*27 enter right*3 enter left*6 enter enter*40 esc";

struct Cliche {
  const char* numero;  // the blocking key wait at which it is taken
  const char* nom;
};

constexpr Cliche Cliches[] = {
    {"0001", "titre"},
    {"0002", "explication-grand-ecran"},
    {"0003", "explication-petit-ecran"},
    {"0004", "explication-voile"},  // the sail figure of the explanation screen
    {"0005", "explication-tableau"},
    {"0033", "phasage-27"},          // the Moon at the top of its band
    {"0034", "premier-pas-manuel"},  // the end of the automatic phase
    {"0085", "vol-manuel"},          // after steering by hand
};

TEST(Golden, PartieRejoueeEcranPourEcran) {
  const fs::path dossier = fs::temp_directory_path() / "vs-golden-shots";
  fs::remove_all(dossier);
  Options o;
  o.headless = true;
  o.keys = Partie;
  o.shots = dossier.string();
  ASSERT_EQ(Executer(o), 0);

  const fs::path attendus = fs::path(VS_SOURCE_DIR) / "tests" / "golden";
  const bool regenerer = std::getenv("VS_REGENERER_GOLDEN") != nullptr;
  for (const Cliche& c : Cliches) {
    const fs::path vu = dossier / (std::string(c.numero) + ".png");
    const fs::path attendu = attendus / (std::string(c.nom) + ".png");
    if (regenerer) {
      fs::copy_file(vu, attendu, fs::copy_options::overwrite_existing);
      continue;
    }
    Image_Png a, b;
    ASSERT_TRUE(lire_png(vu.string(), a)) << vu;
    ASSERT_TRUE(lire_png(attendu.string(), b)) << attendu;
    EXPECT_TRUE(a == b) << c.nom << ": the screen differs from " << attendu << " (see " << vu << ")";
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(dossier);
}

}  // namespace
