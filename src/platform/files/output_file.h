#pragma once
// The files a user names for the program to write. Each is checked before the
// run without being touched, exactly as it will be written. Symlinks are
// followed, and what they point to is written, but only a link owned by the
// user or by its folder's owner: one planted by someone else is refused. A
// file written in place may be anything that opens for writing (a FIFO, a
// pipe, a terminal, /dev/null); one replaced must be a regular file.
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

// Empty when path can be written that way, else the reason, one line.
// Changes nothing, except a file created and removed at once to try the folder.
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

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so that
// no file the program opens takes their number. Once, first thing in main.
void guard_standard_descriptors();
// Whether standard output was closed when guard_standard_descriptors ran.
bool standard_output_was_closed();

// Writes data through a temporary file beside the target, renamed over it, so
// that the file appears complete or not at all. durable: on the disk before
// the rename. Empty on success, else the reason.
std::string replace_file(const std::string& path, std::span<const uint8_t> data, bool durable);

// Writes data to stem + suffix, or stem-2 + suffix, stem-3 + suffix, ... the
// first name nobody has taken, never replacing a file, even one another
// program creates at the same moment. Empty on success, else the reason.
std::string create_new_file(const std::string& stem, const std::string& suffix, std::span<const uint8_t> data,
                            std::string& name);

// Text for a one-line message: control bytes and malformed UTF-8 escaped as
// \xNN, at most `most` characters, then "..." when cut.
std::string shown_text(std::string_view text, std::size_t most);
// A path for a message, whole, escaped the same way.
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
  bool open();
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
  std::string buffer_;
  std::function<void()> reader_gone_;
};

}  // namespace platform
