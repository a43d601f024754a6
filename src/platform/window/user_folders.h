// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's documents and pictures folders as the desktop names them: the
// file user-dirs.dirs that the desktop's first start writes (in the
// configuration folder), read as xdg-user-dir reads it, so that the window
// needs no helper program. Its lines are XDG_NAME_DIR="$HOME/Folder" or
// XDG_NAME_DIR="/absolute/folder", with \ escaping the next character.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder the file gives for kind ("DOCUMENTS", "PICTURES"), with home for
// $HOME; nullopt when it gives none. The last line naming it counts.
inline std::optional<std::string> user_dir_from(std::string_view dirs_file, std::string_view kind,
                                                std::string_view home) {
  const std::string key = "XDG_" + std::string(kind) + "_DIR=";
  std::optional<std::string> found;
  std::size_t start = 0;
  while (start < dirs_file.size()) {
    std::size_t end = dirs_file.find('\n', start);
    if (end == std::string_view::npos) end = dirs_file.size();
    std::string_view line = dirs_file.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.substr(0, key.size()) != key) continue;
    line.remove_prefix(key.size());
    if (line.size() < 2 || line.front() != '"') continue;
    line.remove_prefix(1);
    std::string value;
    bool closed = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    if (!closed) continue;
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
      found = std::string(home) + value.substr(5);
    else if (!value.empty() && value.front() == '/')
      found = value;
  }
  return found;
}

}  // namespace platform
