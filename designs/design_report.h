#pragma once

#include <string>

#include "console/report.h"

// The designs' part of the read-only report: each ship design file by the name and the
// description the design listing shows.

namespace kestrane::designs {

/// The section "designs": a fact for every design file (*.kvd) of the current directory, in name order.
void report_designs(Report& report);

/// The fact of design file `name`: its description, or why it cannot be loaded.
void report_design_file(Report& report, const std::string& name);

}  // namespace kestrane::designs
