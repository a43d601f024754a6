// SPDX-License-Identifier: GPL-3.0-or-later
// What one --shots screenshot costs: the encoding alone, and the encoding
// with the file written beside its target and renamed, as every blocking key
// wait does; beside them, the 8-bit RGB encoding at libpng's default settings
// that the program used before, for the ratio.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/deroulement.h"
#include "banc_mesure.h"
#include "platform/files/output_file.h"
#include "platform/files/png.h"
#include "rapport.h"

namespace {

// The first manual step of a flight: the busiest screen of the game.
const platform::Framebuffer& Ecran_De_Vol() {
  static Banc_Mesure* b = [] {
    auto* banc = new Banc_Mesure;
    banc->touches("intro right*27 enter");
    try {
      Programme(banc->j);
    } catch (const platform::Quit&) {
    } catch (const Fin_Programme&) {
    }
    return banc;
  }();
  return b->fb;
}

void Png_Encodage(benchmark::State& state) {
  const platform::Framebuffer& fb = Ecran_De_Vol();
  std::size_t taille = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> png = platform::encode_png(fb);
    taille = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["octets"] = static_cast<double>(taille);
}
BENCHMARK(Png_Encodage)->Unit(benchmark::kMicrosecond);

void Png_Cliche(benchmark::State& state) {
  const platform::Framebuffer& fb = Ecran_De_Vol();
  std::string modele = (std::filesystem::temp_directory_path() / "vs-bench-XXXXXX").string();
  const std::string dossier = mkdtemp(modele.data());
  const std::string chemin = dossier + "/0001.png";
  for (auto _ : state) {
    const std::string pourquoi = platform::replace_file(chemin, platform::encode_png(fb), false);
    if (!pourquoi.empty()) state.SkipWithError(pourquoi.c_str());
  }
  std::filesystem::remove_all(dossier);
}
BENCHMARK(Png_Cliche)->Unit(benchmark::kMicrosecond);

void Png_RGB_Avant(benchmark::State& state) {
  const platform::Framebuffer& fb = Ecran_De_Vol();
  std::vector<uint8_t> rgb(static_cast<std::size_t>(platform::kWidth) * platform::kHeight * 3);
  std::vector<uint8_t> sortie(1 << 21);
  std::size_t taille = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < fb.pixels.size(); ++i) {
      const platform::Rgb c = fb.shown(fb.pixels[i]);
      rgb[3 * i] = c.r;
      rgb[3 * i + 1] = c.g;
      rgb[3 * i + 2] = c.b;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = platform::kWidth;
    image.height = platform::kHeight;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t n = sortie.size();
    png_image_write_to_memory(&image, sortie.data(), &n, 0, rgb.data(), platform::kWidth * 3, nullptr);
    png_image_free(&image);
    taille = n;
    benchmark::DoNotOptimize(sortie.data());
  }
  state.counters["octets"] = static_cast<double>(taille);
}
BENCHMARK(Png_RGB_Avant)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool ratios = Declarer_Ratios({
    {"a --shots screenshot / the former RGB encoding alone", "Png_Cliche", "Png_RGB_Avant"},
    {"the encoding / the whole screenshot", "Png_Encodage", "Png_Cliche"},
});

}  // namespace
