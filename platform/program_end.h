// The end operation: the end prompt on the last row, then one fresh key.
#pragma once

#include "runtime.h"

namespace platform {

[[noreturn]] void program_end(Runtime& rt);

}  // namespace platform
