#include "stages.h"

namespace winding_scheme {

void run_coil_zigzag(Program&) {}

}  // namespace winding_scheme
