/*
 * Finds the ship table in the game's flight files, wherever it sits in each, and lets callers read
 * and write it by the offsets it has in the disks' FLIGHT.OVL. Opening a file reads one stretch of
 * it into memory and searches that for the table; the place found gives a displacement, which is
 * added to offsets before they reach the file. The set-level open sorts the files present into
 * those with a table, kept open, and those without, closed and listed by name. Reads of the table
 * come from the stretch in memory, while writes go to the file, so neither is meaningful until a
 * table has been located.
 */
#include "ships/flight_files.h"

#include "console/hex.h"
#include "files/editions.h"
#include "ships/craft_table.h"

namespace kestrane::ships {

// The sum is done signed because the displacement can be negative: offset 1000 with displacement
// -16 gives 984.
std::uint64_t FlightFile::at(std::uint64_t offset) const {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(offset) + displacement());
}

// The span points into this object's own stretch, so it must not outlive the object or a
// reassignment of the stretch. Subtracting stretch_offset turns a file position into an index: a
// table at 5000 in a stretch read from 4800 starts at index 200.
std::span<const std::uint8_t> FlightFile::table() const {
  return std::span<const std::uint8_t>(stretch).subspan(
      static_cast<std::size_t>(at(kCraftTableOffset) - stretch_offset), kCraftTableSize);
}

// Patches carry offsets as in the disks' FLIGHT.OVL. With no displacement they pass straight
// through; otherwise a moved copy is written, leaving the caller's patches as they were.
bool FlightFile::write(std::span<const files::Patch> patches, files::Patch* failed, std::string* err) {
  if (displacement() == 0) return file.write_patches(patches, failed, err);
  std::vector<files::Patch> here;
  here.reserve(patches.size());
  for (const files::Patch& p : patches) here.push_back({at(p.offset), p.byte});
  return file.write_patches(here, failed, err);
}

bool FlightFile::write_table(std::span<const std::uint8_t> table, std::string* err) {
  return file.write_block(at(kCraftTableOffset), table, err);
}

// The size test comes first, so tables[0] is read only when it exists. A flight file without a
// table also makes this false, even if the other one matches the disks.
bool FlightFiles::as_on_the_disks() const {
  return tables.size() == 1 && without.empty() && files::same_name(tables[0].file.name(), files::kFlightOvl) &&
         tables[0].displacement() == 0;
}

std::string FlightFiles::names() const {
  std::string text;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    // The last name is joined with "and", the earlier ones with commas: "A", "A and B", "A, B and
    // C".
    if (i > 0) text += i + 1 == tables.size() ? " and " : ", ";
    text += tables[i].file.name();
  }
  return text;
}

// A failed close does not stop the loop, so each file gets its chance to be saved and each failure
// adds a line. On success the caller's string is set to empty.
bool FlightFiles::close(std::string* unsaved) {
  std::string lines;
  for (FlightFile& f : tables) {
    std::string why;
    if (!f.file.close(&why)) lines += (lines.empty() ? "" : "\n") + f.file.name() + " could not be saved: " + why + ".";
  }
  if (unsaved) *unsaved = lines;
  return lines.empty();
}

// True means the file was opened and read, not that it has a table; that is told by found alone.
// After true the file is still open, with or without a table.
bool open_flight_file(const std::string& name, files::Use use, FlightFile* out, bool* found, files::Trouble* trouble) {
  *found = false;
  if (!files::open_checked(name, use, 0, &out->file, trouble, files::Spelling::kExact)) return false;
  std::string why;
  std::optional<std::uint64_t> size = out->file.size(&why);
  // An unknown size counts as 0 here only so that one branch below can report both failures;
  // testing size first there keeps the read from being tried and the reason from being replaced.
  Stretch s = search_stretch(size.value_or(0));
  out->stretch.assign(static_cast<std::size_t>(s.size), 0);
  out->stretch_offset = s.offset;
  if (!size || !out->file.read_exactly(s.offset, out->stretch, &why)) {
    out->file.close(nullptr);
    *trouble = {name, use, why};
    return false;
  }
  if (std::optional<Located> place = locate_table(out->stretch, s.offset, *size)) {
    out->place = *place;
    *found = true;
  }
  return true;
}

bool holds_table(std::string_view name) {
  std::optional<std::string> there = files::find(name);
  if (!there) return false;
  FlightFile f;
  files::Trouble ignored;
  bool found = false;
  return open_flight_file(*there, files::Use::kRead, &f, &found, &ignored) && found;
}

namespace {

constexpr std::string_view kNoTable =
    " holds no ship table that this workshop knows (it may be another edition's, or changed by another program)";

bool is_cd_edition(std::string_view name, std::uint64_t size) {
  const files::EditionFile* edition = files::identify(name, size);
  return edition && edition->edition == files::Edition::kCd;
}

}  // namespace

std::string no_table_words(std::string_view name, std::uint64_t size, std::string_view pristine,
                           bool pristine_holds_one) {
  const std::string n(name);
  std::string text = n + std::string(kNoTable) + ". " + std::string(files::kNothingChanged);
  // The edition is judged from name and size together, so a size passed as 0 after a failed query
  // can only affect this added sentence.
  if (is_cd_edition(name, size))
    text += "\n" + n + " is the flight file of the 1994 CD edition, whose ship table this workshop does not know.";
  if (pristine_holds_one) text += "\nTo put it back, copy " + std::string(pristine) + ", its pristine copy, over it.";
  return text;
}

std::string no_table_line(std::string_view name, std::uint64_t size) {
  std::string text = std::string(name) + std::string(kNoTable);
  if (is_cd_edition(name, size)) text += "; it is the flight file of the 1994 CD edition";
  return text + ".";
}

std::string table_place(std::int64_t displacement) {
  const std::uint64_t at = static_cast<std::uint64_t>(static_cast<std::int64_t>(kCraftTableOffset) + displacement);
  std::string text = "at " + hex(at, 5) + " (";
  if (displacement == 0) return text + "as in the disks' FLIGHT.OVL)";
  // The sign is printed apart from the distance, so a displacement of -16 goes to hex as 16 behind
  // a "-".
  const std::uint64_t distance = static_cast<std::uint64_t>(displacement < 0 ? -displacement : displacement);
  return text + (displacement < 0 ? "-" : "+") + hex(distance, 1) + " from the disks' FLIGHT.OVL)";
}

// One file that cannot be opened or read refuses the whole set, but a file without a table does
// not, as long as another has one. In that case the result is true, the name stays in without, and
// the refusal text gathered for it is dropped.
bool open_flight_files(files::Use use, FlightFiles* out, std::string* trouble) {
  *out = FlightFiles{};
  std::string refusals;
  bool any = false;
  for (const files::LiveAndPristine& names : files::kFlightFiles) {
    std::optional<std::string> name = files::find(names.live);
    if (!name) continue;
    any = true;
    FlightFile f;
    f.pristine = names.pristine;
    bool found = false;
    files::Trouble why;
    if (!open_flight_file(*name, use, &f, &found, &why)) {
      *out = FlightFiles{};
      // Set after the reset, which would otherwise wipe it and also discards tables already taken
      // from earlier files.
      out->refusal = Refusal::kUnusable;
      *trouble = files::nothing_changed(why.text());
      return false;
    }
    if (found) {
      out->tables.push_back(std::move(f));
      continue;
    }
    // The size has to be asked for before the close on the next line.
    std::uint64_t size = f.file.size(nullptr).value_or(0);
    f.file.close(nullptr);
    out->without.push_back(*name);
    refusals +=
        (refusals.empty() ? "" : "\n") + no_table_words(*name, size, names.pristine, holds_table(names.pristine));
  }
  if (!any) {
    // A directory under the flight file's name is something there, not a file missing.
    const std::string why = files::why_not_found(files::kFlightOvl);
    out->refusal = why == files::kNoSuchFile ? Refusal::kMissing : Refusal::kUnusable;
    *trouble = files::nothing_changed(files::cannot(use, files::kFlightOvl, why));
    return false;
  }
  if (out->tables.empty()) {
    *out = FlightFiles{};
    out->refusal = Refusal::kNoTable;
    *trouble = refusals;
    return false;
  }
  return true;
}

}  // namespace kestrane::ships
