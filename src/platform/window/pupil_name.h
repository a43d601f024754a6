// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pupil's (or group's) name as the start of a file name that every file
// system takes, USB sticks' included: the page's rule for its downloads, so
// that the window's files and the page's line up in a class's folder.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kPupilNameMax = 60;  // code points

namespace pupil_detail {

// The code point at s[i] and its length in bytes; length 0 for a byte that
// starts no well-formed UTF-8 sequence.
inline char32_t next_code_point(std::string_view s, std::size_t i, std::size_t& length) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  length = 0;
  if (c < 0x80) {
    length = 1;
    return c;
  }
  const std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (!n || i + n > s.size()) return 0;
  char32_t cp = c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // overlong forms, surrogates and beyond U+10FFFF are no characters
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  length = n;
  return cp;
}

inline bool reserved_device(std::string_view base) {
  std::string b;
  for (char c : base) b += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (b == "con" || b == "prn" || b == "aux" || b == "nul") return true;
  return b.size() == 4 && (b.starts_with("com") || b.starts_with("lpt")) && b[3] >= '1' && b[3] <= '9';
}

}  // namespace pupil_detail

// White space trimmed and each run of it one space; / \ : * ? " < > | and
// control characters, and any byte that is no UTF-8, as '_'; at most
// kPupilNameMax characters; leading and trailing dots as '_'; a Windows
// device name (before any dot) followed by '_'. Empty: no name.
inline std::string pupil_file_name(std::string_view name) {
  using pupil_detail::next_code_point;
  std::string out;
  std::size_t count = 0;
  bool space = false;
  for (std::size_t i = 0; i < name.size() && count < kPupilNameMax;) {
    std::size_t n = 0;
    const char32_t cp = next_code_point(name, i, n);
    if (cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\v' || cp == '\f') {
      space = !out.empty();
      i += n;
      continue;
    }
    if (space) {
      // a space with no room for what follows it would end the name
      if (count + 1 >= kPupilNameMax) break;
      out += ' ';
      ++count;
      space = false;
    }
    const bool refused = n == 0 || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) ||
                         std::u32string_view(U"/\\:*?\"<>|").find(cp) != std::u32string_view::npos;
    if (refused) {
      out += '_';
      i += n ? n : 1;
    } else {
      out.append(name.substr(i, n));
      i += n;
    }
    ++count;
  }
  for (char& c : out) {
    if (c != '.') break;
    c = '_';
  }
  for (std::size_t k = out.size(); k > 0 && out[k - 1] == '.'; --k) out[k - 1] = '_';
  if (pupil_detail::reserved_device(std::string_view(out).substr(0, out.find('.'))))
    out.insert(out.find('.') == std::string::npos ? out.size() : out.find('.'), "_");
  return out;
}

}  // namespace platform
