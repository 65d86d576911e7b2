#include "errors.h"
#include "stages.h"

namespace winding_scheme {

void run_drawing_end(Program& p) {
    p.rt.flags.program_ended.store(1);
    platform::park_program_thread(p.rt);
}

}  // namespace winding_scheme
