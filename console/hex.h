#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace kestrane {

/// `value` as "0x" and at least `digits` upper-case hexadecimal digits: 0x0A, 0x2B96E.
inline std::string hex(std::uint64_t value, int digits = 2) {
  char text[16];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, 16);
  std::string digits_of(text, end);
  for (char& c : digits_of)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  if (static_cast<int>(digits_of.size()) < digits)
    digits_of.insert(0, static_cast<std::size_t>(digits) - digits_of.size(), '0');
  return "0x" + digits_of;
}

}  // namespace kestrane
