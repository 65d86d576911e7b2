#include "stages.h"

namespace winding_scheme {

void run_phase_loop(Program&) {}

}  // namespace winding_scheme
