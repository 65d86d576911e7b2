// The machine data: the prompts " Z=", " p'=" and " y1=" on row 3 and the
// numbers typed after them.
#include "errors.h"
#include "numeric_input.h"
#include "screen.h"
#include "stages.h"
#include "text_output.h"

namespace winding_scheme {

namespace {

// The answer after a prompt, with a line end after Enter; a stop requested
// while it waits parks the program thread at once.
void read_answer(Program& p, Real& target) {
    platform::input_values(p.rt, target, true);
    if (p.rt.flags.stop_requested.load() != 0) platform::park_program_thread(p.rt);
}

}  // namespace

void run_input(Program& p) {
    auto& v = p.v;
    platform::set_color(p.rt, 14, 0, 0, platform::given_first);                       p.check(54);
    platform::locate_cursor(p.rt, 3, 7);                                               p.check(56);
    platform::print_string(p.rt, " Z=", false); read_answer(p, v.slot_count);          p.check(57);
    platform::locate_cursor(p.rt, 3, 22);                                              p.check(59);
    platform::print_string(p.rt, " p'=", false); read_answer(p, v.pole_count);         p.check(60);
    platform::locate_cursor(p.rt, 3, 37);                                              p.check(62);
    platform::print_string(p.rt, " y1=", false); read_answer(p, v.coil_pitch);         p.check(63);
}

}  // namespace winding_scheme
