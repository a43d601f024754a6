// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/font.h"

namespace {

using platform::cp437_from_unicode;
using platform::utf8_to_cp437;

// --- code page 437 -------------------------------------------------------------

TEST(Cp437, AccentsAndDegree) {
  EXPECT_EQ(cp437_from_unicode(U'é'), 130);
  EXPECT_EQ(cp437_from_unicode(U'°'), 248);
  EXPECT_EQ(platform::unicode_from_cp437(130), U'é');
  EXPECT_EQ(platform::unicode_from_cp437(248), U'°');
  EXPECT_EQ(cp437_from_unicode(U'€'), std::nullopt);
  EXPECT_EQ(cp437_from_unicode(0x110000), std::nullopt);
}

TEST(Cp437, TableWithoutDuplicates) {
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(cp437_from_unicode(platform::unicode_from_cp437(static_cast<uint8_t>(code))), code) << code;
}

TEST(Font, GlyphsOfTheFrenchLetters) {
  // what the screens write: letters, digits, punctuation, the accents of French
  const std::string lettres = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:!?'()+-=/%<>*";
  const std::u32string accents = U"éèêëàâçîïôûùüÉÇ°";
  std::u32string tous(lettres.begin(), lettres.end());
  tous += accents;
  for (const char32_t c : tous) {
    const auto code = cp437_from_unicode(c);
    ASSERT_TRUE(code) << static_cast<uint32_t>(c);
    EXPECT_TRUE(platform::has_glyph(*code)) << static_cast<uint32_t>(c);
    const platform::Glyph& g = platform::glyph(*code);
    EXPECT_TRUE(std::any_of(g.begin(), g.end(), [](uint8_t row) { return row != 0; })) << static_cast<uint32_t>(c);
  }
  EXPECT_TRUE(platform::has_glyph(' '));
  EXPECT_NE(platform::glyph(130), platform::glyph('e'));
  EXPECT_FALSE(platform::has_glyph(0));
}

struct Conversion {
  const char* utf8;
  std::optional<std::string> cp437;
};

std::ostream& operator<<(std::ostream& o, const Conversion& c) { return o << '"' << c.utf8 << '"'; }

class ToCp437 : public ::testing::TestWithParam<Conversion> {};

TEST_P(ToCp437, Decodes) { EXPECT_EQ(utf8_to_cp437(GetParam().utf8), GetParam().cp437) << GetParam().utf8; }

INSTANTIATE_TEST_SUITE_P(Cases, ToCp437,
                         ::testing::Values(Conversion{"", std::string()},
                                           Conversion{"Vitesse 12", std::string("Vitesse 12")},
                                           Conversion{"Écran à 45°", std::string("\x90"
                                                                                 "cran \x85 45\xF8")},
                                           Conversion{"a€", std::nullopt},        // no code
                                           Conversion{"☺", std::nullopt},         // a code, but the font has no glyph
                                           Conversion{"\xC3", std::nullopt},      // cut short
                                           Conversion{"\xC3(", std::nullopt},     // missing continuation
                                           Conversion{"\xA9", std::nullopt},      // stray continuation
                                           Conversion{"\xC0\xAF", std::nullopt},  // overlong '/'
                                           Conversion{"\xE0\x80\xAF", std::nullopt},     // overlong, three bytes
                                           Conversion{"\xED\xA0\x80", std::nullopt},     // surrogate
                                           Conversion{"\xF4\x90\x80\x80", std::nullopt}  // beyond U+10FFFF
                                           ));

// --- every text in the program's source has a glyph ------------------------------

struct Litteral {
  int ligne;
  std::string texte;  // as the program holds it, UTF-8
};

void ajouter_utf8(std::string& s, uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | cp >> 18);
    s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

uint32_t hexa(char c) {
  return static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
}

bool identifiant(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The string literals of a C++ source, escapes decoded. Control characters
// (the "\n" of terminal messages) are left out: no drawn text holds one.
// Comments, character literals and #include lines are skipped.
std::vector<Litteral> litteraux(const std::string& src) {
  std::vector<Litteral> out;
  int ligne = 1;
  std::size_t i = 0;
  const auto fin_de_ligne = [&] {
    while (i < src.size() && src[i] != '\n') ++i;
  };
  bool debut_de_ligne = true;
  while (i < src.size()) {
    const char c = src[i];
    if (c == '\n') {
      ++ligne, ++i, debut_de_ligne = true;
      continue;
    }
    if (debut_de_ligne && c == '#') {
      std::size_t k = i + 1;
      while (k < src.size() && (src[k] == ' ' || src[k] == '\t')) ++k;
      if (src.compare(k, 7, "include") == 0) {
        fin_de_ligne();
        continue;
      }
    }
    if (c != ' ' && c != '\t') debut_de_ligne = false;
    if (src.compare(i, 2, "//") == 0) {
      fin_de_ligne();
    } else if (src.compare(i, 2, "/*") == 0) {
      const std::size_t fin = src.find("*/", i + 2);
      const std::size_t jusque = fin == std::string::npos ? src.size() : fin + 2;
      ligne += static_cast<int>(
          std::count(src.begin() + static_cast<long>(i), src.begin() + static_cast<long>(jusque), '\n'));
      i = jusque;
    } else if (c == '\'') {
      // a digit separator (1'000) when the token before it is a number
      std::size_t debut = i;
      while (debut > 0 && identifiant(src[debut - 1])) --debut;
      if (debut < i && std::isdigit(static_cast<unsigned char>(src[debut]))) {
        ++i;
        continue;
      }
      for (++i; i < src.size() && src[i] != '\'' && src[i] != '\n'; ++i)
        if (src[i] == '\\') ++i;
      ++i;
    } else if (c == '"' && i > 0 && src[i - 1] == 'R') {
      const std::size_t paren = src.find('(', i);
      const std::string fin = ")" + src.substr(i + 1, paren - i - 1) + "\"";
      const std::size_t ferme = src.find(fin, paren);
      std::string texte = src.substr(paren + 1, ferme - paren - 1);
      out.push_back({ligne, texte});
      ligne += static_cast<int>(std::count(texte.begin(), texte.end(), '\n'));
      i = ferme + fin.size();
    } else if (c == '"') {
      const int debut = ligne;
      std::string texte;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] != '\\') {
          texte += src[i];
          continue;
        }
        const char e = src[++i];
        if (e == 'x') {
          uint32_t v = 0;
          while (std::isxdigit(static_cast<unsigned char>(src[i + 1]))) v = v * 16 + hexa(src[++i]);
          texte += static_cast<char>(v);
        } else if (e >= '0' && e <= '7') {
          uint32_t v = static_cast<uint32_t>(e - '0');
          for (int n = 0; n < 2 && src[i + 1] >= '0' && src[i + 1] <= '7'; ++n)
            v = v * 8 + static_cast<uint32_t>(src[++i] - '0');
          texte += static_cast<char>(v);
        } else if (e == 'u' || e == 'U') {
          const int n = e == 'u' ? 4 : 8;
          ajouter_utf8(texte,
                       static_cast<uint32_t>(std::stoul(src.substr(i + 1, static_cast<std::size_t>(n)), nullptr, 16)));
          i += static_cast<std::size_t>(n);
        } else if (e == '\n') {
          ++ligne;  // a continued line
        } else if (std::string("\\\"'?").find(e) != std::string::npos) {
          texte += e;
        }  // \n \t \r \a \b \f \v: control characters, left out
      }
      ++i;
      std::erase_if(texte, [](char ch) { return static_cast<unsigned char>(ch) < 0x20; });
      out.push_back({debut, texte});
    } else {
      ++i;
    }
  }
  return out;
}

std::vector<std::string> textes(const std::string& src) {
  std::vector<std::string> t;
  for (const auto& l : litteraux(src)) t.push_back(l.texte);
  return t;
}

TEST(Literals, FoundInTheSource) {
  const std::string src =
      "#include \"platform/graphics/font.h\"\n"
      "// \"dans un commentaire\"\n"
      "/* \"aussi\"\n \"ici\" */\n"
      "int n = 1'000; char q = '\"'; char b = '\\'';\n"
      "f(\"Vitesse : \\\"%d\\\" km/s\\n\", u8\"Écran\");\n"
      "g(\"\\xC3\\xA9\", \"\\u00B0\", \"\\101\", R\"x(brut \"cru\")x\");\n";
  EXPECT_EQ(textes(src), (std::vector<std::string>{"Vitesse : \"%d\" km/s", "Écran", "é", "°", "A", "brut \"cru\""}));
  EXPECT_EQ(litteraux(src).back().ligne, 7);
}

TEST(Literals, EveryTextOfTheProgramHasAGlyph) {
  const std::filesystem::path racine = VS_SOURCE_DIR;
  int fichiers = 0, vus = 0;
  for (const char* dossier : {"src/app", "src/screens", "src/display", "src/steering"}) {
    for (const auto& entree : std::filesystem::recursive_directory_iterator(racine / dossier)) {
      const auto ext = entree.path().extension();
      if (!entree.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entree.path(), std::ios::binary);
      std::stringstream contenu;
      contenu << in.rdbuf();
      ++fichiers;
      for (const auto& l : litteraux(contenu.str())) {
        ++vus;
        EXPECT_TRUE(utf8_to_cp437(l.texte))
            << std::filesystem::relative(entree.path(), racine).string() << ":" << l.ligne << ": \"" << l.texte
            << "\" has a character without a code-page-437 glyph";
      }
    }
  }
  EXPECT_GT(fichiers, 0);
  EXPECT_GT(vus, 0);
}

}  // namespace
