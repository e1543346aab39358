#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "console/console.h"
#include "files/game_files.h"
#include "pilots/pilot_file.h"

namespace kestrane::pilots {

/// One correction office: what it shows, and the bytes each of its entries stores.
struct Office {
  const char* menu;                                         ///< its entry in the office menu
  const char* heading;                                      ///< in yellow
  const char* greeting_before;                              ///< in white, before " <rank> <name>"
  const char* greeting_after;                               ///< in white, after it
  const char* choose = "\n\n\n\r Please choose a number:";  ///< in light red
  std::span<const char* const> single_lines;                ///< the single entries, in light red
  std::span<const char* const> last_lines;                  ///< the group entry and the exit entry, in light magenta
  std::span<const std::span<const Patch>> entries;          ///< entry n stores entries[n - 1]; the exit stores nothing

  /// How many single entries the office has: every entry but the last lines'.
  std::size_t singles() const { return entries.size() - last_lines.size(); }
};

/// Offices 1 to 5 of the office menu, in its order.
extern const std::array<Office, 5> kOffices;

/// The offices of kOffices by name, in its order.
enum class OfficeId : std::uint8_t { kAwards, kBattlePatches, kFlightBadges, kPromotions, kSkillLevel };

/// The office `id`.
const Office& office(OfficeId id);

/// The words of single entry `n` (from 1) of `office` as its line shows them, without its
/// number: "Bronze Cluster to the K.C."; "" when it has no such entry.
std::string entry_words(const Office& office, std::size_t n);

/// The bytes the T.O.D. Cutscene Office stores for credit of the first three tours.
extern const std::span<const Patch> kTodCredit;

/// Shows `office`, reads one answer and stores what that entry stores; a rank stored
/// becomes the pilot's rank as shown.
void run_office(Console& con, files::GameFile& fp, const Office& office, Pilot& pilot);

/// The T.O.D. Cutscene Office: credit for every tour, on a yes.
void cutscene_office(Console& con, files::GameFile& fp);

/// The office menu until the user leaves: then the pilot file is closed and the full
/// screen given back, ready for the farewell.
void correction_offices(Console& con, files::GameFile& fp, Pilot& pilot);

}  // namespace kestrane::pilots
