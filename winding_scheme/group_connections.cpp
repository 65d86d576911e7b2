#include "stages.h"

namespace winding_scheme {

void run_group_connections(Program&) {}

}  // namespace winding_scheme
