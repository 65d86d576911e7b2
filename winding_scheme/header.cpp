// The header: the credit line on row 1 and the speed hint on row 2, each in its
// colour, then colour 15 for what follows.
#include "header_texts.h"
#include "screen.h"
#include "stages.h"
#include "text_output.h"

namespace winding_scheme {

void run_header(Program& p) {
    platform::locate_cursor(p.rt, 1, 1);                    p.check(12);
    platform::set_color(p.rt, 3, 0, 0, 1);                  p.check(13);
    platform::print_item_line(p.rt, credit_line);           p.check(14);
    platform::set_color(p.rt, 14, 0, 0, 1);                 p.check(16);
    platform::locate_cursor(p.rt, 2, 8);                    p.check(17);
    platform::print_item_line(p.rt, speed_hint);            p.check(18);
    platform::set_color(p.rt, 15, 0, 0, 1);                 p.check(20);
}

}  // namespace winding_scheme
