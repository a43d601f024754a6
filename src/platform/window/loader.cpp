// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/i18n.h"
#include "platform/saved_run.h"
#include "platform/sudden_end.h"

namespace platform {

namespace {

// The cause dlopen or dlsym gave, read at once: the next call replaces it.
std::string last_dl_error(const char* fallback) {
  const char* why = dlerror();
  return why ? why : fallback;
}

#if __SIZEOF_POINTER__ == 8
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
constexpr unsigned char kClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif

bool read_at(int fd, void* to, std::size_t size, off_t at) {
  return pread(fd, to, size, at) == static_cast<ssize_t>(size);
}

// The loader maps a module's segments without asking whether the file holds
// them: a truncated module would fault inside dlopen. Empty when the file is
// a regular file of this machine's kind whose headers and segments fit in it.
std::string check_elf(const std::filesystem::path& path) {
  const std::string name = path.string();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return trf("%s: %s", {name, std::strerror(errno)});
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat st {};
  if (fstat(fd, &st) != 0) return trf("%s: %s", {name, std::strerror(errno)});
  if (S_ISDIR(st.st_mode)) return trf("%s: %s", {name, std::strerror(EISDIR)});
  if (!S_ISREG(st.st_mode)) return trf("%s: not a regular file", {name});
  const auto size = static_cast<unsigned long long>(st.st_size);
  Ehdr e{};
  if (size < sizeof e || !read_at(fd, &e, sizeof e, 0))
    return trf("%s: file too short (%s bytes) for a module", {name, std::to_string(size)});
  if (std::memcmp(e.e_ident, ELFMAG, SELFMAG) != 0) return trf("%s: not a module (invalid ELF header)", {name});
  if (e.e_ident[EI_CLASS] != kClass || e.e_type != ET_DYN || e.e_phentsize != sizeof(Phdr))
    return trf("%s: a module for another kind of machine", {name});
  const auto fits = [&](unsigned long long offset, unsigned long long length) {
    return offset <= size && length <= size - offset;
  };
  if (!fits(e.e_phoff, static_cast<unsigned long long>(e.e_phnum) * sizeof(Phdr)) ||
      (e.e_shnum != 0 && !fits(e.e_shoff, static_cast<unsigned long long>(e.e_shnum) * e.e_shentsize)))
    return trf("%s: file truncated (%s bytes, its headers reach past the end)", {name, std::to_string(size)});
  for (unsigned i = 0; i < e.e_phnum; ++i) {
    Phdr ph{};
    if (!read_at(fd, &ph, sizeof ph, static_cast<off_t>(e.e_phoff + i * sizeof ph)))
      return trf("%s: %s", {name, std::strerror(EIO)});
    if (ph.p_type == PT_LOAD && !fits(ph.p_offset, ph.p_filesz))
      return trf("%s: file truncated (%s bytes, its segments reach past the end)", {name, std::to_string(size)});
  }
  return "";
}

// One place tried: the presenter, or an empty pointer and why not.
std::unique_ptr<Presenter> try_module(const std::filesystem::path& path, const WindowOptions& options,
                                      std::string& why) {
  why = check_elf(path);
  if (!why.empty()) return nullptr;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    // dlopen's line names the file itself.
    why = last_dl_error((path.string() + ": cannot be loaded").c_str());
    return nullptr;
  }
  dlerror();
  const auto* abi = static_cast<const int*>(dlsym(module, kWindowModuleAbiSymbol));
  if (!abi) {
    why = last_dl_error((path.string() + ": no version").c_str());
    dlclose(module);
    return nullptr;
  }
  if (*abi != kWindowModuleAbi) {
    why = trf("%s: module version %s, the program needs %s",
              {path.string(), std::to_string(*abi), std::to_string(kWindowModuleAbi)});
    dlclose(module);
    return nullptr;
  }
  const auto factory = reinterpret_cast<WindowModuleFactory>(dlsym(module, kWindowModuleFactorySymbol));
  if (!factory) {
    why = last_dl_error((path.string() + ": no window").c_str());
    dlclose(module);
    return nullptr;
  }
  // Kept loaded to the end: the window's code runs until the program exits.
  // The module's own copy of the platform code hands a sudden end over to
  // the program's, which knows what the run still owes, and asks the
  // program's for what the run keeps.
  return std::unique_ptr<Presenter>(factory(
      options, [] { end_suddenly(); }, [] { return run_outputs(); }));
}

}  // namespace

std::unique_ptr<Presenter> load_window_module(const WindowOptions& options, const std::string& file_name,
                                              const std::string& installed_relative,
                                              const std::string& installed_folder, std::string& error) {
  namespace fs = std::filesystem;
  // Only from the program's own place, absolute: never the current folder, a
  // bare name the loader would search for, or LD_LIBRARY_PATH.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  std::vector<fs::path> places;
  if (!ec && exe.is_absolute()) {
    const fs::path here = exe.parent_path();
    places = {here / file_name, (here / installed_relative / file_name).lexically_normal()};
  } else {
    places = {fs::path(installed_folder) / file_name};
  }
  error.clear();
  for (const fs::path& path : places) {
    if (!path.is_absolute()) continue;
    std::string why;
    if (auto window = try_module(path, options, why)) return window;
    error += (error.empty() ? "" : "; ") + why;
  }
  return nullptr;
}

}  // namespace platform
