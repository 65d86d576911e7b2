#include "layout.h"
#include "stages.h"

namespace winding_scheme {

void run_symbol_offsets(Program& p) {
    choose_offset(p, p.v.symbol_col_offset, &LayoutOffsets::symbol_col, 170);          // lines 170-177
    choose_offset(p, p.v.symbol_row_offset, &LayoutOffsets::symbol_row, 179);          // lines 179-186
}

}  // namespace winding_scheme
