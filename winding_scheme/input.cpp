#include "stages.h"

namespace winding_scheme {

void run_input(Program&) {}

}  // namespace winding_scheme
