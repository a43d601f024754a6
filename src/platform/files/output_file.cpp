// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/i18n.h"

namespace platform {

namespace {

constexpr const char* kTemporary = ".voile-solaire-XXXXXX";

std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string reason_of(int error) { return std::strerror(error); }

std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t to = std::min(path.find('/', from), path.size());
    if (to > from) out.push_back(path.substr(from, to - from));
    from = to + 1;
  }
  return out;
}

int own_descriptor(const std::string& path);

// The descriptors the program was started with, as guard_standard_descriptors
// found them; without that note (a test calling in), any open one.
bool descriptors_noted = false;
bool standard_closed[3] = {false, false, false};
std::vector<int> started_with;

bool open_at_start(int fd) {
  if (fd >= 0 && fd <= 2 && standard_closed[fd]) return false;
  if (descriptors_noted) return std::binary_search(started_with.begin(), started_with.end(), fd);
  return fcntl(fd, F_GETFD) != -1;
}

constexpr long kProcFileSystem = 0x9fa0;  // statfs type of /proc

// A link of /proc to an open file: a pipe or a socket, which no path names,
// or one of this program's own descriptors, which is taken as it is.
bool names_an_open_file(const std::string& link, const std::string& to) {
  struct statfs fs {};
  if (statfs(folder_of(link).c_str(), &fs) != 0 || fs.f_type != kProcFileSystem) return false;
  return own_descriptor(link) >= 0 || (!to.empty() && to[0] != '/' && to.find(':') != std::string::npos);
}

// Where a write to path lands, every symlink of every component followed
// here, so that the check and the write agree and each link is judged the
// way the kernel's protected-symlinks rule judges one in a sticky folder.
struct Resolved {
  std::string path;                  // absolute, without symlinks (but for an open file's link)
  bool open_file = false;            // path is a link to an open file of /proc
  std::vector<std::string> missing;  // the components that do not exist yet, after path
  int error = 0;
  std::string refused;  // a link not followed, and why
};

// The walk of a path: the folder reached so far ("" for the root) and the
// components still to take, the next one at the back.
struct Walk {
  Resolved r;
  std::string cur;
  std::vector<std::string> rest;
  int hops = 0;
  bool failed() const { return r.error != 0 || !r.refused.empty(); }
};

// A relative path is walked from the working folder.
bool start_from_working_folder(const std::string& asked, Walk& w) {
  if (!asked.empty() && asked[0] == '/') return true;
  char* here = getcwd(nullptr, 0);
  if (!here) {
    w.r.error = errno;
    return false;
  }
  w.cur = here;
  std::free(here);
  return true;
}

// Past a component that does not exist, the rest is made with it; ".."
// cannot come back out of a folder not made yet.
void take_missing(const std::string& c, Resolved& r) {
  if (c == "..")
    r.error = ENOENT;
  else
    r.missing.push_back(c);
}

// Every link up to here is followed, so ".." is the folder above by name.
void climb(std::string& cur) {
  cur = folder_of(cur.empty() ? "/" : cur);
  if (cur == "/") cur.clear();
}

// The kernel's protected-symlinks rule, kept even where that setting is off
// and for root: in a sticky world-writable folder, where anybody may plant a
// link, one is followed only when it is the user's or the folder owner's.
// Anywhere else a link was made by someone who could write the folder, and
// is followed.
bool may_follow(const std::string& link, const struct stat& st, const std::string& cur, Resolved& r) {
  struct stat dir {};
  const std::string folder = cur.empty() ? "/" : cur;
  if (stat(folder.c_str(), &dir) != 0) {
    r.error = errno;
    return false;
  }
  if ((dir.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  if (st.st_uid != geteuid() && st.st_uid != dir.st_uid) {
    r.refused =
        trf("the symlink '%s' is not followed: it is in a sticky world-writable folder and belongs to neither you nor "
            "the folder's owner",
            {shown_path(link)});
    return false;
  }
  return true;
}

// The walk goes on where the link points: its components are taken next,
// from the root when it is absolute; a link to an open file ends it there.
void follow(const std::string& link, const struct stat& st, Walk& w) {
  if (++w.hops > 40) {
    w.r.error = ELOOP;
    return;
  }
  if (!may_follow(link, st, w.cur, w.r)) return;
  std::vector<char> target(PATH_MAX + 1);
  const ssize_t n = readlink(link.c_str(), target.data(), target.size() - 1);
  if (n < 0) {
    w.r.error = errno;
    return;
  }
  const std::string to(target.data(), static_cast<std::size_t>(n));
  if (names_an_open_file(link, to)) {
    w.r.open_file = true;
    w.cur = link;
    return;
  }
  if (to[0] == '/') w.cur.clear();
  std::vector<std::string> more = components(to);
  w.rest.insert(w.rest.end(), more.rbegin(), more.rend());
}

// A component of an existing folder: a folder to go into, the file at the
// end, a link to follow, or the first one missing.
void take_existing(const std::string& c, Walk& w) {
  if (w.r.open_file) {
    w.r.error = ENOTDIR;
    return;
  }
  const std::string next = w.cur + "/" + c;
  struct stat st {};
  if (lstat(next.c_str(), &st) != 0) {
    if (errno != ENOENT)
      w.r.error = errno;
    else
      w.r.missing.push_back(c);
    return;
  }
  if (S_ISLNK(st.st_mode)) {
    follow(next, st, w);
    return;
  }
  if (!w.rest.empty() && !S_ISDIR(st.st_mode)) {
    w.r.error = ENOTDIR;
    return;
  }
  w.cur = next;
}

Resolved resolve(const std::string& asked) {
  Walk w;
  if (!start_from_working_folder(asked, w)) return w.r;
  w.rest = components(asked);
  std::reverse(w.rest.begin(), w.rest.end());
  while (!w.rest.empty()) {
    const std::string c = w.rest.back();
    w.rest.pop_back();
    if (c == ".") continue;
    if (!w.r.missing.empty())
      take_missing(c, w.r);
    else if (c == "..")
      climb(w.cur);
    else
      take_existing(c, w);
    if (w.failed()) return w.r;
  }
  w.r.path = w.cur.empty() ? "/" : w.cur;
  return w.r;
}

// One line for a resolution that failed; empty when it did not.
std::string resolution_failure(const Resolved& r) {
  if (!r.refused.empty()) return r.refused;
  if (r.error) return reason_of(r.error);
  return "";
}

// The file can be opened for writing: read-only files are refused even when
// the folder would let them be replaced. A FIFO is not opened (that waits
// for its reader): its permission is asked.
std::string try_write_access(const std::string& target, const struct stat& st) {
  if (S_ISFIFO(st.st_mode)) return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? "" : reason_of(errno);
  const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return reason_of(errno);
  close(fd);
  return "";
}

// Creates a file of that name, exclusively, and removes it: the name is valid
// and the folder takes new files.
std::string try_create(const std::string& target) {
  const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return reason_of(errno);
  close(fd);
  unlink(target.c_str());
  return "";
}

int make_temporary(const std::string& folder, std::string& name) {
  name = folder + "/" + kTemporary;
  return mkstemp(name.data());
}

std::string try_temporary(const std::string& folder) {
  std::string name;
  const int fd = make_temporary(folder, name);
  if (fd < 0) return reason_of(errno) + " (in its folder)";
  close(fd);
  unlink(name.c_str());
  return "";
}

// In a sticky folder (/tmp) only the owners may replace a file.
bool sticky_refuses(const std::string& folder, const struct stat& file) {
  struct stat dir {};
  if (stat(folder.c_str(), &dir) != 0 || !(dir.st_mode & S_ISVTX)) return false;
  const uid_t me = geteuid();
  return me != 0 && file.st_uid != me && dir.st_uid != me;
}

bool write_all(int fd, const uint8_t* data, std::size_t size, int& error) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes and closes fd; empty on success.
std::string fill(int fd, std::span<const uint8_t> data, bool durable) {
  int error = 0;
  bool ok = write_all(fd, data.data(), data.size(), error);
  if (ok && durable && fsync(fd) != 0) ok = false, error = errno;
  if (close(fd) != 0 && ok) ok = false, error = errno;
  return ok ? "" : reason_of(error);
}

void give_mode(int fd, bool exists, const struct stat& st) {
  if (exists) {
    fchmod(fd, st.st_mode & 07777);
    return;
  }
  // mkstemp makes the file private; give it the mode a new file would have.
  // The owner keeps reading and writing it whatever the mask: the browser's
  // C library answers umask with 0777, which would leave a file nobody reads.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, (0666 & ~mask) | 0600);
}

struct Target {
  std::string path;
  bool exists = false;
  bool open_file = false;  // a link of /proc to an open file
  int descriptor = -1;     // one of the program's own, used as it was opened
  struct stat st {};
};

// A descriptor is written as it is, whoever opened it and on whatever (a
// socket included): only one closed at the start, or open for reading only,
// is refused, and it cannot be renamed over.
std::string descriptor_target(int fd, WriteMode mode, Target& t) {
  t.descriptor = fd;
  t.exists = true;
  t.open_file = true;
  t.path = "/proc/self/fd/" + std::to_string(fd);
  if (!open_at_start(fd)) return tr("it was closed when the program started");
  if (fstat(fd, &t.st) != 0) return reason_of(errno);
  if (mode == WriteMode::Replace) return tr("Not a regular file");
  const int flags = fcntl(fd, F_GETFL);
  if (flags == -1) return reason_of(errno);
  if ((flags & O_ACCMODE) == O_RDONLY) return tr("it is open for reading only");
  return "";
}

// The file a write to path lands on, when it may be written that way: the
// end of the symlinks, an existing file open to writing, or nothing yet in
// an existing folder. Written in place, anything that can be opened for
// writing will do (a FIFO, a terminal, /dev/null); replaced, only a regular
// file, so that a device is never renamed over. Empty on success.
std::string find_target(const std::string& path, WriteMode mode, Target& t) {
  if (path.empty()) return reason_of(ENOENT);
  if (path == "-") return descriptor_target(STDOUT_FILENO, mode, t);
  const Resolved r = resolve(path);
  if (std::string why = resolution_failure(r); !why.empty()) return why;
  if (const int fd = r.open_file ? own_descriptor(r.path) : -1; fd >= 0) return descriptor_target(fd, mode, t);
  if (r.missing.size() > 1) return reason_of(ENOENT);
  t.path = r.missing.empty() ? r.path : (r.path == "/" ? "" : r.path) + "/" + r.missing[0];
  t.open_file = r.open_file;
  t.exists = r.missing.empty();
  if (!t.exists) return "";
  if (stat(t.path.c_str(), &t.st) != 0) return reason_of(errno);
  if (S_ISDIR(t.st.st_mode)) return reason_of(EISDIR);
  const bool regular = S_ISREG(t.st.st_mode) && !t.open_file;
  if (S_ISSOCK(t.st.st_mode) || (mode == WriteMode::Replace && !regular)) return tr("Not a regular file");
  return try_write_access(t.path, t.st);
}

// N when path is /proc/self/fd/N or /proc/PID/fd/N of this process, else -1.
int own_descriptor(const std::string& path) {
  const std::string self = "/proc/self/fd/", mine = "/proc/" + std::to_string(getpid()) + "/fd/";
  std::string n;
  if (path.rfind(self, 0) == 0)
    n = path.substr(self.size());
  else if (path.rfind(mine, 0) == 0)
    n = path.substr(mine.size());
  if (n.empty() || n.size() > 9 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stoi(n);
}

bool is_shot_name(const std::string& name) { return shot_number(name) > 0; }

std::string identity_of(const struct stat& st) {
  // Two outputs on one terminal or /dev/null spoil nothing.
  if (S_ISCHR(st.st_mode)) return "";
  return "file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

}  // namespace

std::string check_output(const std::string& path, WriteMode mode) {
  Target t;
  if (std::string why = find_target(path, mode, t); !why.empty()) return why;
  if (!t.exists) {
    if (std::string why = try_create(t.path); !why.empty()) return why;
  }
  if (mode == WriteMode::Replace) {
    const std::string folder = folder_of(t.path);
    if (std::string why = try_temporary(folder); !why.empty()) return why;
    if (t.exists && sticky_refuses(folder, t.st)) return reason_of(EPERM);
  }
  return "";
}

std::string shot_name(int n) {
  char name[24];
  std::snprintf(name, sizeof name, "%04d.png", n);
  return name;
}

int shot_number(std::string_view name) {
  if (name.size() < 8 || name.size() > 13 || name.substr(name.size() - 4) != ".png") return 0;
  long n = 0;
  for (char c : name.substr(0, name.size() - 4)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // only the very name the shots give: 0001.png, 12345.png, not 00001.png
  return n > 0 && n <= INT_MAX && shot_name(static_cast<int>(n)) == name ? static_cast<int>(n) : 0;
}

std::string make_output_folder(const std::string& asked, std::string& made) {
  if (asked.empty()) return tr("the folder's name is empty");
  const Resolved r = resolve(normal_folder(asked));
  if (std::string why = resolution_failure(r); !why.empty()) return why;
  if (r.open_file) return reason_of(ENOTDIR);
  made = r.path;
  struct stat st {};
  if (r.missing.empty())
    return stat(made.c_str(), &st) != 0 ? reason_of(errno) : S_ISDIR(st.st_mode) ? "" : reason_of(ENOTDIR);
  if (made == "/") made.clear();
  for (const std::string& c : r.missing) {
    made += "/" + c;
    // one made meanwhile by another program will do, a link will not
    if (mkdir(made.c_str(), 0777) != 0 && (errno != EEXIST || lstat(made.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
      return reason_of(errno == EEXIST ? ENOTDIR : errno);
  }
  return "";
}

std::string remove_later_shots(const std::string& folder, int last) {
  DIR* d = opendir(folder.c_str());
  if (!d) return trf("'%s': %s", {folder, reason_of(errno)});
  std::string why;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (shot_number(name) <= last) continue;
    if (unlink((folder + "/" + name).c_str()) != 0 && errno != ENOENT && why.empty())
      why = trf("'%s': %s", {name, reason_of(errno)});
  }
  closedir(d);
  return why;
}

std::string output_identity(const std::string& path) {
  struct stat st {};
  if (path == "-") return fstat(STDOUT_FILENO, &st) == 0 ? identity_of(st) : "standard output";
  Target t;
  if (!find_target(path, WriteMode::InPlace, t).empty()) return "path " + path;
  if (t.exists) return identity_of(t.st);
  return "path " + t.path;
}

std::string normal_folder(const std::string& folder) {
  std::string out;
  for (char c : folder)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string check_output_folder(const std::string& asked, std::vector<std::string>& taken) {
  if (asked.empty()) return tr("the folder's name is empty");
  const std::string folder = normal_folder(asked);
  const Resolved r = resolve(folder);
  if (std::string why = resolution_failure(r); !why.empty()) return why;
  if (r.open_file) return reason_of(ENOTDIR);
  struct stat st {};
  if (r.missing.empty()) {
    if (stat(r.path.c_str(), &st) != 0) return reason_of(errno);
    if (!S_ISDIR(st.st_mode)) return reason_of(ENOTDIR);
    taken.push_back("folder " + r.path + "/");
    // The shots already there are replaced as the run goes: each must be a
    // file a shot may replace, and none another output.
    DIR* d = opendir(r.path.c_str());
    if (!d) return reason_of(errno);
    std::string why;
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (!is_shot_name(name)) continue;
      Target t;
      if (std::string no = find_target(r.path + "/" + name, WriteMode::Replace, t); !no.empty()) {
        why = trf("'%s': %s", {name, no});
        break;
      }
      if (t.exists) taken.push_back(identity_of(t.st));
      // a shot through a link lands beside the link's target
      if (!t.exists || folder_of(t.path) != r.path) taken.push_back("path " + t.path);
    }
    closedir(d);
    if (!why.empty()) return why;
    return try_temporary(r.path);
  }
  // Made the way the run will make it, then taken away again.
  std::string made_path = r.path == "/" ? "" : r.path;
  std::vector<std::string> made;
  std::string why;
  for (const std::string& c : r.missing) {
    made_path += "/" + c;
    if (mkdir(made_path.c_str(), 0777) != 0) {
      why = reason_of(errno);
      break;
    }
    made.push_back(made_path);
  }
  if (why.empty()) why = try_temporary(made_path);
  for (auto it = made.rbegin(); it != made.rend(); ++it) rmdir(it->c_str());
  taken.push_back("folder " + made_path + "/");
  return why;
}

bool lands_in_shots(const std::string& identity, const std::vector<std::string>& taken) {
  if (identity.empty()) return false;
  for (const std::string& t : taken) {
    if (t == identity) return true;
    if (t.rfind("folder ", 0) != 0 || identity.rfind("path ", 0) != 0) continue;
    const std::string folder = t.substr(7), path = identity.substr(5);
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        path.find('/', folder.size()) == std::string::npos && is_shot_name(path.substr(folder.size())))
      return true;
  }
  return false;
}

void guard_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    standard_closed[fd] = true;
    // the lowest free number: fd itself
    const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) ::close(null);
  }
  // Only these are the user's: a /dev/fd/N the program opened itself since
  // (a display's connection) is not.
  DIR* d = opendir("/proc/self/fd");
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n.empty() || n.size() > 9 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int fd = std::stoi(n);
    if (fd != dirfd(d)) started_with.push_back(fd);
  }
  closedir(d);
  std::sort(started_with.begin(), started_with.end());
  descriptors_noted = true;
}

int open_to_read(const std::string& path, std::string& why) {
  int fd = path == "-" ? STDIN_FILENO : -1;
  if (fd < 0) {
    const Resolved r = resolve(path);
    if (r.open_file && resolution_failure(r).empty()) fd = own_descriptor(r.path);
  }
  if (fd >= 0) {
    if (!open_at_start(fd)) {
      why = tr("it was closed when the program started");
      return -1;
    }
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (own < 0) why = reason_of(errno);
    return own;
  }
  const int own = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (own >= 0) return own;
  // a handler ran while a FIFO waited for its writer: only the stop signals have one
  if (errno == EINTR) return -2;
  why = reason_of(errno);
  return -1;
}

std::string replace_file(const std::string& path, std::span<const uint8_t> data, bool durable) {
  Target t;
  if (std::string why = find_target(path, WriteMode::Replace, t); !why.empty()) return why;
  std::string temporary;
  const int fd = make_temporary(folder_of(t.path), temporary);
  if (fd < 0) return reason_of(errno) + " (in its folder)";
  give_mode(fd, t.exists, t.st);
  std::string why = fill(fd, data, durable);
  if (why.empty() && std::rename(temporary.c_str(), t.path.c_str()) != 0) why = reason_of(errno);
  if (!why.empty()) unlink(temporary.c_str());
  return why;
}

std::string create_new_file(const std::string& stem, const std::string& suffix, std::span<const uint8_t> data,
                            std::string& name) {
  std::string temporary;
  const int fd = make_temporary(folder_of(stem), temporary);
  if (fd < 0) return reason_of(errno);
  give_mode(fd, false, {});
  std::string why = fill(fd, data, true);
  if (!why.empty()) {
    unlink(temporary.c_str());
    return why;
  }
  // A hard link never replaces anything: the name is ours or someone else's.
  why = "no free name";
  for (int n = 1; n <= 9999; ++n) {
    name = n == 1 ? stem + suffix : stem + "-" + std::to_string(n) + suffix;
    if (link(temporary.c_str(), name.c_str()) == 0) {
      why.clear();
      break;
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) {
      why = reason_of(errno);
      break;
    }
    // A file system without hard links: the exclusive create takes the name.
    const int out = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (out < 0) {
      if (errno == EEXIST) continue;
      why = reason_of(errno);
      break;
    }
    why = fill(out, data, true);
    if (!why.empty()) unlink(name.c_str());
    break;
  }
  unlink(temporary.c_str());
  return why;
}

namespace {

// Marks that turn the rest of a line around or end it on some terminals: a
// message would no longer read as it is written.
bool reorders(char32_t cp) {
  return cp == 0x061C || cp == 0x200E || cp == 0x200F || cp == 0x2028 || cp == 0x2029 ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

// Past this a value is no longer read, only recognised.
constexpr std::size_t kShownValue = 60;

}  // namespace

std::string shown_text(std::string_view text, std::size_t most) {
  std::string out;
  std::size_t shown = 0, pos = 0;
  const auto escape = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<uint8_t>(text[i])));
      out += hex;
    }
  };
  while (pos < text.size()) {
    if (shown == most) {
      out += "…";
      break;
    }
    const std::size_t start = pos;
    const std::optional<char32_t> cp = next_utf8(text, pos);
    if (cp == U'\n') {
      out += "\\n";
    } else if (cp == U'\r') {
      out += "\\r";
    } else if (cp == U'\t') {
      out += "\\t";
    } else if (!cp || *cp < 0x20 || *cp == 0x7F || (*cp >= 0x80 && *cp < 0xA0)) {
      escape(start, pos);
    } else if (reorders(*cp)) {
      char hex[12];
      std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(*cp));
      out += hex;
    } else {
      out.append(text.substr(start, pos - start));
    }
    ++shown;
  }
  return out;
}

std::string shown_value(std::string_view text) { return shown_text(text, kShownValue); }

std::string shown_path(std::string_view path) { return shown_text(path, PATH_MAX); }

// --- CheckedOutput -------------------------------------------------------------

CheckedOutput::~CheckedOutput() {
  if (fd_ > 1) ::close(fd_);
}

void CheckedOutput::fail(int error) {
  if (failed_) return;
  failed_ = true;
  buffer_.clear();
  if (error == EPIPE) {
    if (reader_gone_) reader_gone_();
    return;
  }
  say(reason_of(error));
}

void CheckedOutput::say(const std::string& reason) const {
  const std::string line =
      path_ == "-" ? fill_in(to_standard_output_, {reason}) : fill_in(named_, {shown_path(path_), reason});
  std::fprintf(stderr, "voile-solaire: %s\n", line.c_str());
}

bool CheckedOutput::open() {
  if (path_ == "-") {
    fd_ = STDOUT_FILENO;
    return true;
  }
  Target t;
  if (std::string why = find_target(path_, WriteMode::InPlace, t); !why.empty()) {
    failed_ = true;
    say(why);
    return false;
  }
  const char* target = t.path.c_str();
  if (t.descriptor >= 0) {
    // as it was opened: its offset, its appending, whoever opened it
    fd_ = fcntl(t.descriptor, F_DUPFD_CLOEXEC, 3);
  } else {
    if (!t.exists) {
      fd_ = ::open(target, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno == EEXIST) t.exists = stat(target, &t.st) == 0;
    }
    // only a regular file is emptied
    if (t.exists)
      fd_ = ::open(target, O_WRONLY | O_NOCTTY | O_CLOEXEC | (S_ISREG(t.st.st_mode) && !t.open_file ? O_TRUNC : 0));
  }
  if (fd_ < 0 && errno == EINTR) {
    // A FIFO waited for its reader and a stop signal came (the only ones
    // with a handler): the run ends, this output owes nothing.
    interrupted_ = true;
    return false;
  }
  if (fd_ < 0) {
    fail(errno);
    return false;
  }
  return true;
}

void CheckedOutput::write_out(const char* data, std::size_t size) {
  if (failed_ || fd_ < 0) return;
  int error = 0;
  if (!write_all(fd_, reinterpret_cast<const uint8_t*>(data), size, error)) fail(error);
}

void CheckedOutput::write(std::string_view text) {
  if (failed_ || fd_ < 0) return;
  buffer_.append(text);
  if (buffer_.size() >= 1 << 16) flush();
}

void CheckedOutput::flush() {
  if (buffer_.empty()) return;
  write_out(buffer_.data(), buffer_.size());
  buffer_.clear();
}

bool CheckedOutput::close() {
  flush();
  if (fd_ > 1) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
  } else {
    fd_ = -1;
  }
  return !failed_;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  write(std::string_view(&ch, 1));
  return failed_ ? traits_type::eof() : c;
}

std::streamsize CheckedOutput::xsputn(const char* s, std::streamsize n) {
  write(std::string_view(s, static_cast<std::size_t>(n)));
  return failed_ ? 0 : n;
}

int CheckedOutput::sync() {
  flush();
  return failed_ ? -1 : 0;
}

}  // namespace platform
