#include "number_text.h"

namespace platform {

std::string single_to_text(float) { return {}; }

}  // namespace platform
