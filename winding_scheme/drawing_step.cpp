// One drawing step: a key read that does not wait, "-" doubling and "+"
// halving the step delay, then the wait; each statement with its own line.
#include "keys.h"
#include "stages.h"
#include "waits.h"

namespace winding_scheme {

void drawing_step(Program& p, StepLines lines) {
    auto& v = p.v;
    v.key_text = platform::inkey_string(p.rt);                                     p.check(lines.key_read);
    if (platform::strings_equal(v.key_text, platform::chr_string(p.rt, 45))) {
        p.check(lines.minus_test);
        v.step_delay = store(Ext(v.step_delay) + v.step_delay);                    p.check(lines.minus_test);
    }
    if (platform::strings_equal(v.key_text, platform::chr_string(p.rt, 43))) {
        p.check(lines.plus_test);
        v.step_delay = store(Ext(v.step_delay) / 2);                               p.check(lines.plus_test);
    }
    platform::delay_seconds(p.rt, static_cast<double>(v.step_delay));             p.check(lines.wait);
}

}  // namespace winding_scheme
