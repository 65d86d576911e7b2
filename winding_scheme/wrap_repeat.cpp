#include "stages.h"

namespace winding_scheme {

void run_wrap_repeat(Program&) {}

}  // namespace winding_scheme
