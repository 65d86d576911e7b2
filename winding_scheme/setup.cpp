// The routine's first statements: the 640 x 480 screen, the resize setting and
// the window title.
#include "screen.h"
#include "stages.h"

namespace winding_scheme {

void run_setup(Program& p) {
    platform::set_screen_mode(p.rt, 12, 1);                                        p.check(1);
    /* nothing */                                                                  p.check(3);
    platform::set_resize_mode(p.rt, 0, 2);                                         p.check(6);
    platform::set_window_title(p.rt, "SCHEMES: LAP, TWO LAYER, SHORT PITCH WINDING"); p.check(9);
}

}  // namespace winding_scheme
