#pragma once

#include <cstdint>
#include <span>

#include "console/report.h"

namespace kestrane::spectrum {

/// The spectrum's part of the report: VGA.PAC read, never written, its weapon colours and
/// its space named as the spectrum menus name them; `all_colours` adds the nine colours
/// of the colour menu, so one can be seen before it is chosen.
void report_spectrum(Report& report, bool all_colours);

/// The same from `palette`, the file's first kPaletteMinSize bytes.
void report_palette(Report& report, std::span<const std::uint8_t> palette, bool all_colours);

}  // namespace kestrane::spectrum
