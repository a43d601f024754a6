// SPDX-License-Identifier: GPL-3.0-or-later
// The user's folders read from the desktop's user-dirs.dirs, as its own
// helper reads them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/window/pupil_name.h"
#include "platform/window/user_folders.h"

namespace {

TEST(UserFolders, ReadAsTheDesktopWritesThem) {
  struct Case {
    const char* file;
    const char* kind;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      // what the desktop's first start writes
      {"# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_PICTURES_DIR=\"$HOME/Images\"\n",
       "PICTURES", "/home/eleve/Images"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", "DOCUMENTS", "/home/eleve/Documents"},  // no last newline
      {"XDG_DOCUMENTS_DIR=\"/srv/classe/documents\"\n", "DOCUMENTS", "/srv/classe/documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "DOCUMENTS", "/home/eleve"},  // a folder the user switched off
      {"XDG_DOCUMENTS_DIR=\"$HOME/Mes \\\"travaux\\\"\"\n", "DOCUMENTS", "/home/eleve/Mes \"travaux\""},
      {"XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n", "DOCUMENTS", "/home/eleve/B"},
      {"  XDG_PICTURES_DIR=\"$HOME/Images\"\n", "PICTURES", "/home/eleve/Images"},
      // not given, or not in the form the file takes
      {"XDG_PICTURES_DIR=\"$HOME/Images\"\n", "DOCUMENTS", std::nullopt},
      {"#XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "DOCUMENTS", std::nullopt},
      {"XDG_DOCUMENTS_DIR=Documents\n", "DOCUMENTS", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"Documents\"\n", "DOCUMENTS", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", "DOCUMENTS", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed\n", "DOCUMENTS", std::nullopt},
      {"", "DOCUMENTS", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::user_dir_from(c.file, c.kind, "/home/eleve"), c.expected) << c.file;
}

// A pupil's name at the start of the window's file names: what FAT, NTFS
// and ext4 all take, the page's rule (tests/web/eleve.test.mjs holds the same cases).
TEST(PupilName, EveryFileSystemTakesIt) {
  const std::string sixty(60, 'a');
  const std::pair<std::string, std::string> cases[] = {
      {"Léa", "Léa"},
      {"  Camille   Martin ", "Camille Martin"},
      {"Léa / \"O'Neil\"", "Léa _ _O'Neil_"},
      {"a\\b:c*d?e<f>g|h", "a_b_c_d_e_f_g_h"},
      {"tab\there\x01\x7f", "tab here__"},
      {"...caché", "___caché"},
      {"fin...", "fin___"},
      {"CON", "CON_"},
      {"lpt1.txt", "lpt1_.txt"},
      {"COM10", "COM10"},
      {"Console", "Console"},
      {"\xff\xc3(", "__("},  // bytes that are no UTF-8
      {"\xc3\xa9t\xc3\xa9", "été"},
      {sixty + "bc", sixty},
      {std::string(59, 'a') + " b", std::string(59, 'a')},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(platform::pupil_file_name(name), expected) << name;
}

}  // namespace
