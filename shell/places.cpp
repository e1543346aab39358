#include "shell/places.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "files/file_names.h"

namespace kestrane {

namespace {

namespace fs = std::filesystem;

constexpr std::array<Place, 16> kPlaces = {{
    // Steam's own library, its older link to it, and the Flatpak's.
    {System::kPosix, "HOME", ".local/share/Steam", true},
    {System::kPosix, "HOME", ".steam/steam", true},
    {System::kPosix, "HOME", ".var/app/com.valvesoftware.Steam/.local/share/Steam", true},
    // Heroic's default folder for GOG's games, and Lutris's for all of its own.
    {System::kPosix, "HOME", "Games/Heroic"},
    {System::kPosix, "HOME", "Games"},
    // The folders DOSBox users mount.
    {System::kPosix, "HOME", "dosbox"},
    {System::kPosix, "HOME", "DOS"},
    {System::kPosix, "HOME", "dos"},

    {System::kWindows, "ProgramFiles(x86)", "Steam", true},
    {System::kWindows, "SystemDrive", "GOG Games"},
    {System::kWindows, "ProgramFiles(x86)", "GOG Galaxy/Games"},
    {System::kWindows, "USERPROFILE", "dosbox"},
    {System::kWindows, "USERPROFILE", "DOS"},
    {System::kWindows, "USERPROFILE", "dos"},
    {System::kWindows, "SystemDrive", "DOSBox"},
    {System::kWindows, "SystemDrive", "DOS"},
}};

// A folder an environment variable names, as a root to join names to. SystemDrive is a
// drive alone ("C:"), which without a separator would mean that drive's current folder.
std::optional<fs::path> root_of(const Environment& env, std::string_view variable) {
  std::optional<std::string> value = env(variable);
  if (!value || value->empty() || has_control(*value)) return std::nullopt;
  if (value->back() != '/' && value->back() != '\\') *value += '/';
  std::optional<fs::path> root = path_from_utf8(*value);
  if (!root || !root->is_absolute()) return std::nullopt;
  return root;
}

bool is_number(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string read_limited(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text(kLibraryListLimit, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// One token of Valve's key-value text: a string (quoted or bare), or a brace.
struct Token {
  enum Kind { kString, kOpen, kClose, kEnd } kind = kEnd;
  std::string text;
};

class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}

  Token next() {
    for (;;) {
      while (at_ < text_.size() && is_space(text_[at_])) ++at_;
      if (text_.substr(at_).starts_with("//")) {
        at_ = std::min(text_.find('\n', at_), text_.size());
        continue;
      }
      break;
    }
    if (at_ >= text_.size()) return {};
    const char c = text_[at_];
    if (c == '{' || c == '}') {
      ++at_;
      return {c == '{' ? Token::kOpen : Token::kClose, {}};
    }
    if (c == '"') return quoted();
    Token bare{Token::kString, {}};
    while (at_ < text_.size() && !is_space(text_[at_]) && text_[at_] != '"' && text_[at_] != '{' && text_[at_] != '}')
      bare.text += text_[at_++];
    return bare;
  }

 private:
  static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  Token quoted() {
    Token t{Token::kString, {}};
    for (++at_; at_ < text_.size(); ++at_) {
      char c = text_[at_];
      if (c == '"') {
        ++at_;
        return t;
      }
      if (c == '\\' && at_ + 1 < text_.size()) {
        const char e = text_[++at_];
        switch (e) {
          case '\\':
          case '"': t.text += e; break;
          case 'n': t.text += '\n'; break;
          case 't': t.text += '\t'; break;
          // Not one of Steam's escapes: a lone backslash of a path written by hand.
          default: t.text += '\\', t.text += e; break;
        }
        continue;
      }
      t.text += c;
    }
    return {};  // cut off before its closing quote: the list was longer than was read
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::span<const Place> usual_places() { return kPlaces; }

std::vector<std::string> library_folders(std::string_view vdf) {
  std::vector<std::string> found;
  std::vector<std::string> blocks;  // the keys of the blocks the text is in
  Tokens tokens(vdf);
  std::optional<std::string> key;
  for (Token t = tokens.next(); t.kind != Token::kEnd; t = tokens.next()) {
    if (t.kind == Token::kClose) {
      if (blocks.empty()) break;
      blocks.pop_back();
      key.reset();
    } else if (t.kind == Token::kOpen) {
      blocks.push_back(key.value_or(""));
      key.reset();
    } else if (!key) {
      key = std::move(t.text);
    } else {
      // A key and its value. The present form: "path" in a numbered block of the list;
      // the older one: the numbered key itself, in the list.
      const bool present = blocks.size() == 2 && is_number(blocks[1]) && files::same_name(*key, "path");
      const bool older = blocks.size() == 1 && is_number(*key);
      if ((present || older) && !t.text.empty()) found.push_back(std::move(t.text));
      key.reset();
    }
  }
  return found;
}

SearchPlaces search_places(System system, const Environment& env) {
  SearchPlaces out;
  auto look_in = [&out](const fs::path& folder) {
    std::optional<std::string> shown = utf8_of(folder);
    if (shown && std::find(out.looked_in.begin(), out.looked_in.end(), *shown) == out.looked_in.end())
      out.looked_in.push_back(*shown);
  };
  auto add = [&out](fs::path place) {
    if (std::find(out.places.begin(), out.places.end(), place) == out.places.end())
      out.places.push_back(std::move(place));
  };
  for (const Place& row : kPlaces) {
    if (row.system != system) continue;
    std::optional<fs::path> root = root_of(env, row.variable);
    if (!root) {
      if (std::find(out.unset.begin(), out.unset.end(), row.variable) == out.unset.end())
        out.unset.emplace_back(row.variable);
      continue;
    }
    const fs::path folder = *root / fs::path(row.path);
    look_in(folder);
    if (!row.steam_root) {
      add(folder);
      continue;
    }
    add(folder / fs::path(kSteamGameFolder));
    // Every other library holds its games the same way; a path in the list is nothing but
    // a folder to look into.
    for (const std::string& library : library_folders(read_limited(folder / fs::path(kSteamLibraryList)))) {
      std::optional<fs::path> lib = path_from_utf8(library);
      if (has_control(library) || !lib || !lib->is_absolute()) continue;
      look_in(*lib);
      add(*lib / fs::path(kSteamGameFolder));
    }
  }
  return out;
}

std::optional<fs::path> path_from_utf8(std::string_view text) {
  // From char8_t, which every system's path takes as UTF-8 (a plain char string is taken
  // in the code page of Windows's C library); the library throws where it cannot convert.
  try {
    return fs::path(std::u8string(text.begin(), text.end()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> utf8_of(const fs::path& path) {
  // A Windows name of UTF-16 that is not well formed has no UTF-8 form: the library says so by throwing.
  try {
    fs::path shown = path;
    shown.make_preferred();
    const std::u8string text = shown.u8string();
    return std::string(text.begin(), text.end());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool has_control(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

}  // namespace kestrane
