/*
 * Maps text cells to pixels, 8 wide by 16 high, and picks a layout offset by m.
 */
#include "layout.h"

namespace winding_scheme {

// Column 10 with inset 5 gives 10 * 640 / 80 + 5 = 85.
Real cell_pixel_x(Real col, int inset) { return store(Ext(col) * 640 / 80 + inset); }
Real cell_pixel_y(Real row) { return store(Ext(row) * 480 / 30 - 7); }

void choose_offset(Program& p, Real& offset, Real LayoutOffsets::*which, const OffsetLines& lines) {
    for (int k = 1; k <= 8; ++k) {
        if (Ext(p.v.slots_per_belt) == k) {
            p.check(lines[k - 1]);
            offset = layout_offsets[k - 1].*which;                                     p.check(lines[k - 1]);
        }
    }
}

}  // namespace winding_scheme
