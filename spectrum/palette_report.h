#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/report.h"

namespace kestrane::spectrum {

/// The spectrum's part of the report: VGA.PAC read, never written, its weapon colours and
/// its space named as the spectrum menus name them; `all_colours` adds the nine colours
/// of the colour menu, so one can be seen before it is chosen.
void report_spectrum(Report& report, bool all_colours);

/// The same from `palette`, the first kPaletteMinSize bytes of palette file `file`, whose
/// name leads each line of the file's colours.
void report_palette(Report& report, std::string_view file, std::span<const std::uint8_t> palette, bool all_colours);

}  // namespace kestrane::spectrum
