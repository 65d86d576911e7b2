#include "layout.h"

namespace winding_scheme {

Real cell_pixel_x(Real col, int inset) { return store(Ext(col) * 640 / 80 + inset); }
Real cell_pixel_y(Real row) { return store(Ext(row) * 480 / 30 - 7); }

}  // namespace winding_scheme
