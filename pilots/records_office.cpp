#include "pilots/records_office.h"

namespace kestrane::pilots {

Ending records_office(Console&) { return Ending::kFarewell; }

}  // namespace kestrane::pilots
