#include "stages.h"

namespace winding_scheme {

void run_belt_symbols(Program&) {}

}  // namespace winding_scheme
