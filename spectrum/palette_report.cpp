/*
 * Names a palette's colours by comparison: for each weapon range and for the space it builds the
 * patches the menu choices would write and takes the first whose bytes are all in place.
 * report_spectrum opens and reads the start of VGA.PAC, then hands the bytes to report_palette,
 * which does the matching. Where nothing matches the name is "custom", and the shades shown for a
 * range come from the palette itself, not from the matching table.
 */
#include "spectrum/palette_report.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_files.h"
#include "files/game_names.h"
#include "spectrum/palette_patch.h"
#include "spectrum/palette_tables.h"

namespace kestrane::spectrum {

namespace {

// Whether the palette holds every byte of `patch`.
bool holds(std::span<const std::uint8_t> palette, std::span<const Patch> patch) {
  // Offsets index the palette unchecked, so it must reach past the patch's last one: the space
  // patch ends at 0x23F, the last byte of kPaletteMinSize.
  for (const auto& [offset, byte] : patch)
    if (palette[offset] != byte) return false;
  return true;
}

// The colours of a run of palette bytes, three levels each.
std::vector<Rgb6> shades(std::span<const std::uint8_t> bytes) {
  std::vector<Rgb6> out;
  // An incomplete triple at the end is left out; 15 bytes give five shades and 18 give six.
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) out.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return out;
}

// The six shades of colour `c`, as the colour tables give them.
std::vector<Rgb6> colour_shades(int c) {
  std::vector<std::uint8_t> levels;
  levels.reserve(colors.size());
  for (const auto* table : colors) levels.push_back(table->at(static_cast<std::size_t>(c)));
  return shades(levels);
}

}  // namespace

void report_palette(Report& report, std::string_view file, std::span<const std::uint8_t> palette, bool all_colours) {
  const std::string subject = std::string(file) + " ";
  for (std::size_t r = 0; r < weapon_ranges.size(); ++r) {
    const WeaponRange& range = weapon_ranges[r];
    std::optional<int> found;
    for (int c = 0; c < static_cast<int>(colour_names.size()) && !found; ++c)
      if (holds(palette, weapon_patch(static_cast<int>(r), c))) found = c;
    // An empty `found` compares unequal to every number, so a custom range is flagged just like a
    // named colour that is not the normal one.
    report.fact(subject + range.name, found ? colour_names[static_cast<std::size_t>(*found)] : "custom",
                found != static_cast<int>(range.normal),
                shades(palette.subspan(range.offset, static_cast<std::size_t>(range.bytes))));
  }
  // Black Hole and Normal Space share the backdrop 0, 0, 0; the 24 bytes after it tell them apart.
  std::optional<int> space;
  for (int e = 0; e < static_cast<int>(environments.size()) && !space; ++e)
    if (holds(palette, environment_patch(e))) space = e;
  report.fact(subject + "space", space ? environments[static_cast<std::size_t>(*space)].name : "custom",
              space != kNormalSpace, shades(palette.subspan(kEnvironmentOffset, kEnvironmentEnd - kEnvironmentOffset)));
  if (!all_colours) return;
  // The menu's colours, not the file's: their lines name no file.
  for (int c = 0; c < static_cast<int>(colour_names.size()); ++c)
    report.fact("colour " + std::to_string(c + 1), colour_names[static_cast<std::size_t>(c)], false, colour_shades(c));
}

void report_spectrum(Report& report, bool all_colours) {
  files::GameFile pac;
  files::Trouble trouble;
  const bool open = files::open_checked(files::kVgaPac, files::Use::kRead, kPaletteMinSize, &pac, &trouble);
  report.section(open ? pac.name() : trouble.name);
  if (!open) {
    report.trouble(trouble.line());
    return;
  }
  std::array<std::uint8_t, kPaletteMinSize> palette{};
  std::string why;
  if (!pac.read_exactly(0, palette, &why)) {
    report.trouble(files::cannot_line(files::Use::kRead, pac.name(), why));
    return;
  }
  report_palette(report, pac.name(), palette, all_colours);
}

}  // namespace kestrane::spectrum
