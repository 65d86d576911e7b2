// The routine from before its first statement to its end: its stages in order.
#include "errors.h"
#include "stages.h"

namespace winding_scheme {

void winding_scheme_main(Program& p) {
    // Extended precision comes from evaluating every expression in long double;
    // floating-point exceptions stay masked as the thread starts.
    platform::install_fpe_handler(p.rt);
    p.v = ProgramState{};

    run_setup(p);
    run_header(p);
    run_emblem(p);
    run_input(p);
    run_derived_quantities(p);
    run_top_layer_table(p);
    run_bottom_layer_table(p);
    run_symbol_offsets(p);
    run_belt_symbols(p);
    run_phase_loop(p);
    run_drawing_end(p);
}

}  // namespace winding_scheme
