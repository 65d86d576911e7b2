// The end of the drawing: phase W's end terminal "W2", the speed hint erased,
// a silent wait for any key, then the end prompt of the runtime.
#include <string>

#include "keys.h"
#include "program_end.h"
#include "rest.h"
#include "screen.h"
#include "stages.h"
#include "text_output.h"

namespace winding_scheme {

namespace {

// Between two empty key reads of the final wait: a key is taken within a few
// milliseconds, and while none comes the thread rests.
constexpr int final_wait_poll_ms = 5;

// Any key ends it, "+" and "-" included; a key still waiting from the drawing counts.
void final_key_wait(Program& p) {
    platform::PollingSleep poll(p.rt, final_wait_poll_ms);
    for (;;) {
        const bool key_taken = !platform::inkey_string(p.rt).empty();
        p.check(398);
        if (key_taken) return;
        poll.sleep();
    }
}

}  // namespace

void run_drawing_end(Program& p) {
    auto& v = p.v;
    platform::locate_cursor(p.rt, to_position(v.text_row), to_position(Ext(v.text_col) + 4)); p.check(385);
    platform::set_color(p.rt, 9, 0, 0, platform::given_first);                          p.check(386);
    platform::print_item_line(p.rt, "W2");                                               p.check(387);
    platform::set_color(p.rt, 11, 0, 0, platform::given_first);                         p.check(388);
    platform::locate_cursor(p.rt, 2, 8);                                                 p.check(394);
    platform::print_item_line(p.rt, std::string(66, ' '));                               p.check(395);
    final_key_wait(p);
    platform::program_end(p.rt);
}

}  // namespace winding_scheme
