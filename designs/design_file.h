#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_files.h"
#include "files/game_names.h"
#include "ships/craft_table.h"

namespace kestrane::designs {

/// Length of the description that follows the craft table in a design file.
inline constexpr std::size_t kDescriptionSize = 64;
/// Length of a whole design file: the craft table, then its description.
inline constexpr std::size_t kDesignSize = ships::kCraftTableSize + kDescriptionSize;
/// What every design file's name ends in.
using files::kDesignExtension;
/// How many characters of a typed name a design file's name keeps.
inline constexpr std::size_t kNameLength = 8;

/// A design file: the craft table as given, then `description` zero-padded to 64 bytes.
std::vector<std::uint8_t> design_bytes(std::span<const std::uint8_t> table, std::string_view description);

/// A stored description as the listing shows it: to its first zero, 64 bytes at most, control bytes as '?'.
std::string shown_description(std::span<const std::uint8_t> field);

/// The description of the open design `file` as the listing shows it; nothing, and `*err`, when it cannot be read.
std::optional<std::string> read_description(const files::GameFile& file, std::string* err);

/// A name from the directory as the listing shows it: control bytes as '?'.
std::string shown_name(std::string_view name);

/// The file a typed name saves under (eight characters and ".kvd", spelled as an existing one); nothing if unsafe.
std::optional<std::string> save_name(std::string_view typed);

}  // namespace kestrane::designs
