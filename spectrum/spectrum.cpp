#include "spectrum/spectrum.h"

namespace kestrane::spectrum {

void spectrum(Console&) {}

}  // namespace kestrane::spectrum
