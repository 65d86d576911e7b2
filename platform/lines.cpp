#include "lines.h"

namespace platform {

void draw_line_or_box(Runtime&, float, float, float, float, std::int32_t, std::int32_t, std::int32_t) {}

void draw_circle(Runtime&, double, double, double, std::int32_t, std::int32_t) {}

}  // namespace platform
