#include "stages.h"

namespace winding_scheme {

void run_derived_quantities(Program&) {}

}  // namespace winding_scheme
