#include "stages.h"

namespace winding_scheme {

void run_top_layer_table(Program&) {}

}  // namespace winding_scheme
