#include "numeric_input.h"

namespace platform {

void input_values(Runtime&, float&, bool) {}

}  // namespace platform
