#pragma once

#include <string>

#include "console/report.h"

// The pilots' part of the read-only report: what each pilot file holds, read through the
// tables the offices and the tour screens write from, so a value written reads back as
// the answer that set it.

namespace kestrane::pilots {

/// A section for every pilot file (*.PLT) of the current directory, in name order; nothing when there is none.
void report_pilots(Report& report);

/// The section of pilot file `name`: its fields, or why it could not be read.
void report_pilot_file(Report& report, const std::string& name);

}  // namespace kestrane::pilots
