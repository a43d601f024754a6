// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files a user names for the program to write. Each is checked before the
// run without being touched, exactly as it will be written. Symlinks are
// followed, and what they point to is written; in a sticky world-writable
// folder (/tmp) only a link owned by the user or by the folder's owner, so
// that one planted there by someone else is refused. A file written in place
// may be anything that opens for writing (a FIFO, a pipe, a terminal,
// /dev/null); one replaced must be a regular file. A name of one of the
// descriptors the program was started with (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N) is that descriptor, used as it was opened.
#include <cstdint>
#include <functional>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How a file is written: in place as the program goes (truncated when the run
// starts), or whole at once through a temporary file renamed over it.
enum class WriteMode { InPlace, Replace };

// Empty when path can be written that way ("-": standard output), else the
// reason, one line. Changes nothing, except a file created and removed at
// once to try the folder.
std::string check_output(const std::string& path, WriteMode mode);

// What a path would write to ("-": standard output), so that two outputs
// naming one file can be told: the same text for two paths that reach the
// same file or would create it. Empty for a character device (a terminal,
// /dev/null), which any number of outputs may share.
std::string output_identity(const std::string& path);

// A folder's name with doubled and trailing slashes taken away.
std::string normal_folder(const std::string& folder);

// The same as check_output for a folder of files written whole, NNNN.png
// (--shots): it may not exist yet; the numbered files already there must be
// files a shot may replace. taken receives what the shots will write over,
// for lands_in_shots.
std::string check_output_folder(const std::string& folder, std::vector<std::string>& taken);

// Whether an output of that identity would be written over by a shot.
bool lands_in_shots(const std::string& identity, const std::vector<std::string>& taken);

// The name the shots give their Nth file, and the N of such a name (0 for
// any other name).
std::string shot_name(int n);
int shot_number(std::string_view name);

// Makes folder and the folders missing above it, its links followed by the
// rule above. Empty on success, with made the folder reached (no link left
// in it), else the reason.
std::string make_output_folder(const std::string& folder, std::string& made);

// Removes from folder (as make_output_folder gives it) the shots numbered
// after last, an earlier and longer run's; a link among them is removed, not
// what it points to. Empty on success, else the shot's name and the reason.
std::string remove_later_shots(const std::string& folder, int last);

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so that
// no file the program opens takes their number, and notes the descriptors
// the program was started with. Once, first thing in main.
void guard_standard_descriptors();

// A file to read ("-": standard input), as a descriptor of its own to close.
// "-" and the names of the descriptors the program was started with are that
// descriptor, duplicated; one closed at the start is refused. -1 and why when
// it cannot be opened; -2 when a stop signal came while a FIFO waited for its
// writer.
int open_to_read(const std::string& path, std::string& why);

// Writes data through a temporary file beside the target, renamed over it, so
// that the file appears complete or not at all. durable: on the disk before
// the rename. Empty on success, else the reason.
std::string replace_file(const std::string& path, std::span<const uint8_t> data, bool durable);

// Writes data to stem + suffix, or stem-2 + suffix, stem-3 + suffix, ... the
// first name nobody has taken, never replacing a file, even one another
// program creates at the same moment. Empty on success, else the reason.
std::string create_new_file(const std::string& stem, const std::string& suffix, std::span<const uint8_t> data,
                            std::string& name);

// Text for a one-line message: \n, \r and \t, other control characters,
// malformed UTF-8 and the marks that reorder a line escaped (\x1B, \xFF,
// \u202E), at most `most` characters, then "…" when cut.
std::string shown_text(std::string_view text, std::size_t most);
// A value a person typed (an option, an argument, a key-script token), for a
// message: escaped, and cut after its first characters.
std::string shown_value(std::string_view text);
// A path for a message, escaped the same way; whole, up to the longest path
// the system takes.
std::string shown_path(std::string_view path);

// A file written as the program goes ("-": standard output). Every write is
// checked: the first failure gives one line on stderr naming the file, and
// nothing more is written to it. Usable as the buffer of a std::ostream.
class CheckedOutput final : public std::streambuf {
 public:
  // named: the failure's line, "%s" the path then the reason; to_standard_output:
  // the same for "-", "%s" the reason.
  CheckedOutput(std::string named, std::string to_standard_output, std::string path)
      : named_(std::move(named)), to_standard_output_(std::move(to_standard_output)), path_(std::move(path)) {}
  ~CheckedOutput() override;
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  // Creates or truncates the file now; false (and the line) when it cannot.
  // A signal while it waits for a FIFO's reader ends the wait: false, no
  // line, and interrupted().
  bool open();
  bool interrupted() const { return interrupted_; }
  void write(std::string_view text);
  // Hands what is buffered to the system.
  void flush();
  // Flushes and closes; true when everything reached the file.
  bool close();
  bool failed() const { return failed_; }
  // A reader that went away (a closed pipe) is told by no line, as
  // command-line tools end quietly then; hook is called instead.
  void on_reader_gone(std::function<void()> hook) { reader_gone_ = std::move(hook); }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void fail(int error);
  void say(const std::string& reason) const;
  void write_out(const char* data, std::size_t size);

  std::string named_, to_standard_output_, path_;
  int fd_ = -1;
  bool failed_ = false;
  bool interrupted_ = false;
  std::string buffer_;
  std::function<void()> reader_gone_;
};

}  // namespace platform
