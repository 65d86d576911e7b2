#include "layout.h"

namespace winding_scheme {

Real cell_pixel_x(Real col, int inset) { return store(Ext(col) * 640 / 80 + inset); }
Real cell_pixel_y(Real row) { return store(Ext(row) * 480 / 30 - 7); }

void choose_offset(Program& p, Real& offset, Real LayoutOffsets::*which, std::int32_t first_line) {
    for (int k = 1; k <= 8; ++k) {
        const std::int32_t line = first_line + k - 1;
        if (Ext(p.v.slots_per_belt) == k) {
            p.check(line);
            offset = layout_offsets[k - 1].*which;                                     p.check(line);
        }
    }
}

}  // namespace winding_scheme
