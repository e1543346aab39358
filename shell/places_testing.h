#pragma once

// Helpers shared by the tests of the search for the game and of its places.

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "shell/places.h"

namespace kestrane {

/// An environment of the variables given, and no other.
inline Environment fake(std::map<std::string, std::string, std::less<>> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

/// `p` in UTF-8, or a word saying it has none.
inline std::string utf8(const std::filesystem::path& p) { return utf8_of(p).value_or("(no UTF-8 form)"); }

/// The native text of `p` as a Steam library list writes it: backslashes escaped.
inline std::string escaped(const std::filesystem::path& p) {
  std::string text;
  for (char c : utf8(p)) text += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return text;
}

/// Writes `text` as `file`, making the folders it needs.
inline void write_text(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace kestrane
