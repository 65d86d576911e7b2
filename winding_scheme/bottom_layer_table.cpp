#include "stages.h"

namespace winding_scheme {

void run_bottom_layer_table(Program&) {}

}  // namespace winding_scheme
