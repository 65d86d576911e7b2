#include "stages.h"

namespace winding_scheme {

void run_emblem(Program&) {}

}  // namespace winding_scheme
