// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/i18n.h"

#ifndef __EMSCRIPTEN__
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
// The page says what it has to say in its own words.
void init_messages() {}
const char* tr(const char* msgid) { return msgid; }
#else

namespace {

constexpr const char* kDomain = "voile-solaire";

// A folder with a catalogue of ours in some language.
bool holds_catalogue(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (std::filesystem::is_regular_file(it->path() / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), ec)) return true;
  return false;
}

// Found from the program's own place, as the window module is: an install
// into any prefix has them in bin/../share/locale, the build folder in
// locale/. The configured folder when neither holds one (a copied program).
std::string catalogue_folder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.is_absolute()) {
    const fs::path here = exe.parent_path();
    for (const fs::path& folder : {(here / VS_LOCALEDIR_RELATIVE).lexically_normal(), here / "locale"})
      if (holds_catalogue(folder)) return folder.string();
  }
  return VS_LOCALEDIR;
}

const char* first_set(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (const char* v = std::getenv(name); v && *v) return v;
  return nullptr;
}

}  // namespace

void init_messages() {
  // The messages and their characters only: numbers are written the same
  // in every language (a trace is read back by programs).
  if (!std::setlocale(LC_CTYPE, "") || !std::setlocale(LC_MESSAGES, "")) {
    // The user's locale is not generated on this machine: its language is
    // still known, and C.UTF-8 is always there to carry it.
    const char* wanted = first_set({"LC_ALL", "LC_MESSAGES", "LANG"});
    if (std::setlocale(LC_CTYPE, "C.UTF-8") && std::setlocale(LC_MESSAGES, "C.UTF-8") && wanted &&
        !first_set({"LANGUAGE"})) {
      std::string language(wanted);
      language = language.substr(0, language.find_first_of(".@"));
      if (!language.empty() && language != "C" && language != "POSIX") setenv("LANGUAGE", language.c_str(), 1);
    }
  }
  bindtextdomain(kDomain, catalogue_folder().c_str());
}

// The window's module has its own copy of this code: the catalogue's place
// and the locale are the C library's, so the module finds them as they were set.
const char* tr(const char* msgid) { return dgettext(kDomain, msgid); }

#endif

std::string fill_in(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == '%')) {
      if (format[++i] == '%')
        out += '%';
      else if (next != args.end())
        out += *next++;
      continue;
    }
    out += format[i];
  }
  return out;
}

}  // namespace platform
