// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/saving.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/files/output_file.h"
#include "platform/files/png.h"
#include "platform/i18n.h"
#include "platform/saved_run.h"
#include "platform/window/pupil_name.h"
#include "platform/window/user_folders.h"

namespace platform {

namespace {

// The folder the window saves into, inside the user's documents and pictures.
constexpr const char* kSaveFolder = "Voile Solaire";

// The stem of a saved file; create_new_file adds "-2", ... when it is taken.
std::string saved_stem(const std::string& pupil) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string name = pupil_file_name(pupil);
  return (name.empty() ? std::string("voile-solaire") : name) + "-" + stamp;
}

std::string home_folder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

// The user's documents or pictures folder, as the desktop names it; the home
// folder when it names none that exists.
std::string user_folder(const char* kind) {
  namespace fs = std::filesystem;
  const std::string home = home_folder();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path dirs = (config && *config == '/' ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
  std::optional<std::string> named;
  if (std::FILE* f = std::fopen(dirs.c_str(), "re")) {
    std::string text;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) text.append(block, n);
    std::fclose(f);
    named = user_dir_from(text, kind, home);
  }
  if (!named) {
    // as the desktop's own helper does, the environment when the file is silent
    if (const char* env = std::getenv(("XDG_" + std::string(kind) + "_DIR").c_str()); env && *env == '/') named = env;
  }
  std::error_code ec;
  if (named && fs::is_directory(*named, ec)) return *named;
  return home;
}

// The folder saved files go into (chosen, else the program's own in the
// desktop's), as named and as made when missing (its links followed by the
// rule every output keeps); shown empty, with why, when it cannot be.
struct SaveFolder {
  std::string shown, made;
};

SaveFolder save_folder(const char* kind, const std::string& chosen, std::string& why) {
  SaveFolder f;
  const std::string folder =
      chosen.empty() ? (std::filesystem::path(user_folder(kind)) / kSaveFolder).string() : chosen;
  if (const std::string reason = make_output_folder(folder, f.made); !reason.empty()) {
    why = trf("cannot write into '%s': %s", {shown_path(folder), reason});
    return f;
  }
  f.shown = folder;
  return f;
}

// Written whole under a name nobody has, into the folder made, so that no
// link is followed that was not judged; the whole path as named, or empty
// and why.
std::string save_file(const SaveFolder& folder, const std::string& stem, const char* suffix,
                      std::span<const uint8_t> data, std::string& why) {
  std::string name;
  const std::string reason = create_new_file(folder.made + "/" + stem, suffix, data, name);
  if (reason.empty()) return folder.shown + name.substr(folder.made.size());
  why = trf("cannot write into '%s': %s", {shown_path(folder.shown), reason});
  return {};
}

std::span<const uint8_t> as_bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

SaveOutcome nothing_yet() { return {std::string(tr("nothing to save yet")), false}; }

}  // namespace

SaveOutcome save_screen(const Framebuffer* shown, const std::string& pupil, const std::string& chosen) {
  if (!shown) return nothing_yet();
  std::string why;
  const SaveFolder folder = save_folder("PICTURES", chosen, why);
  std::string name;
  if (!folder.shown.empty()) name = save_file(folder, saved_stem(pupil), ".png", encode_png(*shown), why);
  return {name.empty() ? trf("screen not saved: %s", {why}) : trf("screen saved as %s", {shown_path(name)})};
}

SaveOutcome save_run(const std::string& pupil, const std::string& chosen) {
  const std::optional<RunOutputs> run = run_outputs();
  if (!run) return nothing_yet();
  std::string why;
  const SaveFolder folder = save_folder("DOCUMENTS", chosen, why);
  std::string trace, record;
  if (!folder.shown.empty()) trace = save_file(folder, saved_stem(pupil), ".csv", as_bytes(run->trace), why);
  // the record takes the name the trace got
  if (!trace.empty())
    record = save_file(folder, trace.substr(folder.shown.size() + 1, trace.size() - folder.shown.size() - 5),
                       ".touches", as_bytes(run->record), why);
  if (record.empty()) return {trf("flight not saved: %s", {why})};
  return {trf("flight saved as %s and %s", {shown_path(trace), shown_path(record)})};
}

}  // namespace platform
