#pragma once

#include <string>

namespace kestrane {

/// --backup: makes the pristine copies that the restores copy back, FLIGHT.ORI from
/// FLIGHT.OVL and VGA.ORI from VGA.PAC, each only where it is missing; one line per copy
/// into `out`. Gives 0 when both pristine copies are there afterwards, else 1.
int backup(std::string* out);

}  // namespace kestrane
