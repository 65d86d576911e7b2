#include "stages.h"

namespace winding_scheme {

void run_symbol_offsets(Program&) {}

}  // namespace winding_scheme
