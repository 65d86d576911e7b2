// Where the belt symbols go: their column and row offsets, chosen by m.
#include "layout.h"
#include "stages.h"

namespace winding_scheme {

void run_symbol_offsets(Program& p) {
    choose_offset(p, p.v.symbol_col_offset, &LayoutOffsets::symbol_col, {170, 171, 172, 173, 174, 175, 176, 177});
    choose_offset(p, p.v.symbol_row_offset, &LayoutOffsets::symbol_row, {179, 180, 181, 182, 183, 184, 185, 186});
}

}  // namespace winding_scheme
