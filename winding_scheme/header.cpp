#include "stages.h"

namespace winding_scheme {

void run_header(Program&) {}

}  // namespace winding_scheme
