#include "designs/design_file.h"

#include <algorithm>
#include <array>

#include "files/game_files.h"

namespace kestrane::designs {

namespace {
bool is_control(unsigned char ch) { return ch < 0x20 || ch == 0x7F; }

std::string without_controls(std::string text) {
  // Control bytes would move the cursor when written to standard output.
  for (char& ch : text)
    if (is_control(static_cast<unsigned char>(ch))) ch = '?';
  return text;
}
}  // namespace

std::vector<std::uint8_t> design_bytes(std::span<const std::uint8_t> table, std::string_view description) {
  std::vector<std::uint8_t> data(table.begin(), table.end());
  data.resize(ships::kCraftTableSize, 0);
  std::string_view typed = description.substr(0, kDescriptionSize);
  data.insert(data.end(), typed.begin(), typed.end());
  data.resize(kDesignSize, 0);
  return data;
}

std::string shown_description(std::span<const std::uint8_t> field) {
  // A full field of 64 characters has no zero byte to end it.
  std::size_t n = std::min(field.size(), kDescriptionSize);
  auto end = std::find(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(n), 0);
  return without_controls(std::string(field.begin(), end));
}

std::optional<std::string> read_description(const files::GameFile& file, std::string* err) {
  std::array<std::uint8_t, kDescriptionSize> field{};
  std::size_t got = 0;
  if (!file.read_block(ships::kCraftTableSize, field, &got, err)) return std::nullopt;
  // A design that ends inside its description shows what it holds.
  return shown_description(std::span<const std::uint8_t>(field.data(), got));
}

std::string shown_name(std::string_view name) { return without_controls(std::string(name)); }

std::optional<std::string> save_name(std::string_view typed) {
  std::string base(typed.substr(0, kNameLength));
  if (!files::is_plain_name(base)) return std::nullopt;
  std::string name = base + std::string(kDesignExtension);
  return files::find(name).value_or(name);
}

}  // namespace kestrane::designs
