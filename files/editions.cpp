/*
 * Tells which release a game file comes from by looking up its name and exact size in one constant
 * table. A name is first matched against the rows, ignoring case, and the size then decides
 * between those that fit. The rows handed out are pointers into the table or a view of it, so they
 * stay valid for the whole run and callers free nothing.
 */
#include "files/editions.h"

#include <array>

#include "files/file_names.h"

namespace kestrane::files {

namespace {

// The count must grow with each new row, or the table does not compile. Name and size together
// must be unique, since the name alone leaves two rows for FLIGHT.OVL.
constexpr std::array<EditionFile, 11> kEditionFiles = {{
    {"FLIGHT.OVL", 250'282, Edition::kFloppyDisks, "the floppy edition with Imperial Pursuit, as sold on disks (1993)",
     "floppy edition, disks"},
    {"FLIGHT.OVL", 250'266, Edition::kFloppyDigital,
     "the floppy edition as sold digitally today (GOG; Steam's \"classic\"): other content, 16 bytes shorter",
     "floppy edition, digital"},
    {"BFLIGHT.OVL", 253'292, Edition::kFloppy,
     "the B-Wing disk's flight file: the same on the disks and in the digital floppy edition", "B-Wing disk"},
    {"BFLIGHT.OVL", 258'366, Edition::kCd,
     "the 1994 CD edition (also sold digitally): a new flight engine; there is no FLIGHT.OVL", "1994 CD edition"},
    {"XWING.EXE", 270'751, Edition::kFloppyDisks, "starts the game with FLIGHT.OVL (disks)", "floppy edition, disks"},
    {"XWING.EXE", 270'735, Edition::kFloppyDigital, "starts the game with FLIGHT.OVL (digital)",
     "floppy edition, digital"},
    {"BWING.EXE", 275'053, Edition::kFloppy, "starts the game with BFLIGHT.OVL (floppy B-Wing)", "B-Wing disk"},
    {"BWING.EXE", 291'871, Edition::kCd, "starts the game with BFLIGHT.OVL (CD)", "1994 CD edition"},
    {"VGA.PAC", 577, Edition::kEvery, "the same in every edition", "every edition"},
    {kPilotPattern, 1'706, Edition::kDos, "a pilot of the DOS games", "pilot of the DOS games"},
    {kPilotPattern, 1'705, Edition::kWindows,
     "a pilot of the 1998 Windows edition, whose fields from about offset 735 on lie one byte earlier",
     "pilot of the 1998 Windows edition"},
}};

}  // namespace

std::span<const EditionFile> edition_files() { return kEditionFiles; }

bool matches(std::string_view pattern, std::string_view name) {
  // A star has a meaning only in first place; anywhere else it is compared like a letter.
  if (!pattern.starts_with('*')) return same_name(pattern, name);
  std::string_view suffix = pattern.substr(1);
  // The longer-than test also keeps the subtraction from wrapping round: ".PLT" has the suffix's 4
  // characters and fails, "A.PLT" has 5 and passes.
  return name.size() > suffix.size() && same_name(name.substr(name.size() - suffix.size()), suffix);
}

std::vector<const EditionFile*> rows_named(std::string_view name) {
  std::vector<const EditionFile*> rows;
  for (const EditionFile& row : kEditionFiles)
    if (matches(row.name, name)) rows.push_back(&row);
  return rows;
}

const EditionFile* identify(std::string_view name, std::uint64_t size) {
  for (const EditionFile* row : rows_named(name))
    if (row->size == size) return row;
  return nullptr;
}

}  // namespace kestrane::files
