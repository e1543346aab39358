#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The editions of the game that players have, known by the names and sizes of their files
// as the public lists of its disk images and store releases give them.

namespace kestrane::files {

/// Which of the game's releases a file belongs to.
enum class Edition {
  kFloppyDisks,    ///< the floppy edition with Imperial Pursuit, as sold on disks (1993)
  kFloppyDigital,  ///< the floppy edition as sold digitally today
  kFloppy,         ///< both floppy editions alike
  kCd,             ///< the 1994 CD edition, also sold digitally
  kEvery,          ///< every edition alike
  kDos,            ///< every DOS edition
  kWindows,        ///< the 1998 Windows edition
};

/// One file of the game as one release holds it.
struct EditionFile {
  /// The file's DOS name; "*.PLT" stands for every pilot file.
  std::string_view name;
  std::uint64_t size;
  Edition edition;
  /// Where a file of this name and size comes from, in a sentence.
  std::string_view origin;
  /// The same in a few words, for a listing of one line.
  std::string_view words;
};

/// The pattern of the pilot files' rows.
inline constexpr std::string_view kPilotPattern = "*.PLT";

/// Every file the table knows, in the order of the public lists; a new edition is a new row.
std::span<const EditionFile> edition_files();

/// True when a file called `name` (in any case) is one that rows of `pattern` describe:
/// that name itself, or for "*.PLT" any name ending in ".PLT" after at least one letter.
bool matches(std::string_view pattern, std::string_view name);

/// The rows for files called `name` (in any case), in table order; none for a name the
/// game's editions do not hold.
std::vector<const EditionFile*> rows_named(std::string_view name);

/// What a file called `name` (in any case) of `size` bytes is; nullptr for a name or a
/// size that no edition has.
const EditionFile* identify(std::string_view name, std::uint64_t size);

}  // namespace kestrane::files
