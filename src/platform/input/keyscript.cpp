// SPDX-License-Identifier: GPL-3.0-or-later
// Key scripts: the text form of a sequence of key presses.
//
//   script  := { token | separator | comment }
//   separator: white space or ','      comment: ';' to the end of the line
//   token   := [ '+' ] key [ '*' N ]     N: 1..1000000 repeats
//   key     := name | one printable character | '#' N (raw code 0..255) | 'idle'
//              | a word the caller gives (ScriptWord)
//
// Names are case-insensitive: enter 13, esc 27, space 32, tab 9, backspace 8;
// extended keys (0, then the scan code): up 72, down 80, left 75, right 77,
// home 71, end 79, pgup 73, pgdn 81, ins 82, del 83, f1..f10 59..68, f11 133,
// f12 134. A printable character gives its code-page-437 code ('é' 130).
// The characters the grammar itself uses (; , + # * and space) are typed as
// '#N' or by name.
//
// '+' types a key ahead: it is already waiting, so a non-blocking test sees
// it. Without '+' a key is typed only when the program blocks for one.
//
// 'idle' is not a key: it stands for one non-blocking test that found nothing.
// A test with nothing waiting uses up one 'idle'; a blocking read passes over
// any left. A recording writes 'idle*N' before a key typed ahead, so that the
// replay makes that key arrive at the same test as it did.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/output_file.h"
#include "platform/graphics/font.h"
#include "platform/i18n.h"
#include "platform/input/key_codes.h"
#include "platform/input/keyboard.h"

namespace platform {

namespace {

using platform::trf;

constexpr size_t kMaxEntries = 10'000'000;

bool reserved(char c) { return c == ';' || c == ',' || c == '+' || c == '#' || c == '*'; }
bool separator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// One UTF-8 code point filling all of s, or nullopt.
std::optional<char32_t> single_code_point(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::size_t pos = 0;
  const std::optional<char32_t> cp = next_utf8(s, pos);
  if (pos != s.size()) return std::nullopt;
  return cp;
}

std::optional<long> number(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  for (const char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  long n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

struct Where {
  size_t token;
  size_t line;
  size_t column;
};

ScriptErrorListener listener = nullptr;

[[noreturn]] void fail(ScriptFault fault, const std::string& what, std::string_view tok, const Where& at) {
  ScriptError error(trf("bad key script: %s (token %s, line %s, column %s)",
                        {what, std::to_string(at.token), std::to_string(at.line), std::to_string(at.column)}),
                    fault, shown_value(tok), at.token, at.line, at.column);
  if (listener) listener(error);
  throw error;
}

void parse_token(std::string_view tok, const Where& at, std::span<const ScriptWord> words,
                 std::vector<ScriptEntry>& out) {
  // A message stays one short line whatever the token holds, quoted as the
  // language's messages quote.
  const std::string quoted = trf("'%s'", {shown_value(tok)});
  std::string_view body = tok;
  bool ahead = false;
  if (!body.empty() && body[0] == '+') {
    ahead = true;
    body.remove_prefix(1);
  }
  long repeat = 1;
  if (const auto star = body.find('*'); star != std::string_view::npos) {
    const auto count = number(body.substr(star + 1));
    if (!count || *count < 1 || *count > kMaxRepeat)
      fail(ScriptFault::BadRepeat,
           trf("bad repeat count in %s (a whole number 1..%s)", {quoted, std::to_string(kMaxRepeat)}), tok, at);
    repeat = *count;
    body = body.substr(0, star);
  }
  if (body.empty()) {
    if (ahead) fail(ScriptFault::AheadWithoutKey, trf("'+' without a key in %s", {quoted}), tok, at);
    fail(ScriptFault::RepeatWithoutKey, trf("a repeat without a key in %s", {quoted}), tok, at);
  }

  // no name is longer: a huge token is not copied
  const std::string name = body.size() <= 16 ? lower(body) : std::string();
  ScriptEntry entry;
  entry.ahead = ahead;
  if (body[0] == '#') {
    const auto code = number(body.substr(1));
    if (!code) fail(ScriptFault::BadRawCode, trf("bad raw code in %s ('#' and a number 0..255)", {quoted}), tok, at);
    if (*code > 255) fail(ScriptFault::RawCodeRange, trf("raw code out of range in %s (0..255)", {quoted}), tok, at);
    entry.key = KeyPress::plain(static_cast<uint8_t>(*code));
  } else if (name == "idle") {
    if (ahead) fail(ScriptFault::IdleAhead, trf("'idle' cannot be typed ahead in %s", {quoted}), tok, at);
    entry.kind = ScriptEntry::Kind::Idle;
  } else if (const auto cp = single_code_point(body)) {
    if (*cp < 0x80) {
      if (*cp <= 0x20 || *cp == 0x7F || reserved(static_cast<char>(*cp)))
        fail(ScriptFault::UnknownKey, trf("unknown key %s", {quoted}), tok, at);
      entry.key = KeyPress::plain(static_cast<uint8_t>(*cp));
    } else {
      const auto code = cp437_from_unicode(*cp);
      if (!code) fail(ScriptFault::NoScreenCode, trf("no code-page-437 code for %s", {quoted}), tok, at);
      entry.key = KeyPress::plain(*code);
    }
  } else {
    const auto it =
        std::find_if(keys::kNamed.begin(), keys::kNamed.end(), [&](const keys::Named& n) { return n.script == name; });
    if (it != keys::kNamed.end()) {
      entry.key = it->key;
    } else {
      const auto word = std::find_if(words.begin(), words.end(), [&](const ScriptWord& w) { return w.name == name; });
      if (word == words.end()) fail(ScriptFault::UnknownKey, trf("unknown key '%s'", {shown_value(body)}), tok, at);
      const size_t each = word->entries.size();
      if (each != 0 && out.size() + static_cast<size_t>(repeat) * each > kMaxEntries)
        fail(ScriptFault::TooLong,
             trf("script too long at %s (more than %s entries)", {quoted, std::to_string(kMaxEntries)}), tok, at);
      for (long n = 0; n < repeat; ++n)
        for (ScriptEntry e : word->entries) {
          if (ahead && e.kind == ScriptEntry::Kind::Key) e.ahead = true;
          out.push_back(e);
        }
      return;
    }
  }
  if (out.size() + static_cast<size_t>(repeat) > kMaxEntries)
    fail(ScriptFault::TooLong,
         trf("script too long at %s (more than %s entries)", {quoted, std::to_string(kMaxEntries)}), tok, at);
  out.insert(out.end(), static_cast<size_t>(repeat), entry);
}

}  // namespace

std::vector<ScriptEntry> parse_key_script(std::string_view text, std::span<const ScriptWord> words) {
  std::vector<ScriptEntry> out;
  size_t pos = 0, line = 1, column = 1, count = 0;
  // columns count characters, not bytes, so that 'é' takes one
  auto advance = [&] {
    const char c = text[pos++];
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++column;
    }
  };
  while (pos < text.size()) {
    const char c = text[pos];
    if (separator(c)) {
      advance();
    } else if (c == ';') {
      while (pos < text.size() && text[pos] != '\n') advance();
    } else {
      const Where at{++count, line, column};
      const size_t start = pos;
      while (pos < text.size() && !separator(text[pos]) && text[pos] != ';') advance();
      parse_token(text.substr(start, pos - start), at, words, out);
    }
  }
  return out;
}

const char* fault_name(ScriptFault fault) {
  switch (fault) {
    case ScriptFault::UnknownKey: return "unknown-key";
    case ScriptFault::BadRepeat: return "bad-repeat";
    case ScriptFault::BadRawCode: return "bad-raw-code";
    case ScriptFault::RawCodeRange: return "raw-code-range";
    case ScriptFault::AheadWithoutKey: return "ahead-without-key";
    case ScriptFault::RepeatWithoutKey: return "repeat-without-key";
    case ScriptFault::IdleAhead: return "idle-ahead";
    case ScriptFault::NoScreenCode: return "no-screen-code";
    case ScriptFault::TooLong: return "too-long";
  }
  return "unknown-key";
}

void listen_to_script_errors(ScriptErrorListener l) { listener = l; }

std::string key_token(const KeyPress& key) {
  for (const keys::Named& n : keys::kNamed)
    if (n.key == key) return std::string(n.script);
  if (key.count == 2) return std::string("#0 +#").append(std::to_string(key.codes[1]));
  const uint8_t c = key.codes[0];
  if (c > 0x20 && c < 0x7F && !reserved(static_cast<char>(c))) return std::string(1, static_cast<char>(c));
  return std::string("#").append(std::to_string(c));
}

}  // namespace platform
