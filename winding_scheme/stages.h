// The stages of the routine, in the order they run.
#pragma once

#include "program.h"

namespace winding_scheme {

void run_setup(Program& p);                // lines 1-9
void run_header(Program& p);               // lines 12-20
void run_emblem(Program& p);               // lines 23-50
void run_input(Program& p);                // lines 54-63
void run_derived_quantities(Program& p);   // lines 66-109
void run_top_layer_table(Program& p);      // lines 111-133
void run_bottom_layer_table(Program& p);   // lines 137-165
void run_symbol_offsets(Program& p);       // lines 170-186
void run_belt_symbols(Program& p);         // lines 187-217
void run_phase_loop(Program& p);           // lines 220-383, with the three below
void run_coil_zigzag(Program& p);          // lines 234-257 (phase U)
void run_group_connections(Program& p);    // lines 311-342 (each group step)
void run_wrap_repeat(Program& p);          // lines 343-376 (phase W's group steps)
[[noreturn]] void run_drawing_end(Program& p);  // lines 385-399

// One drawing step: key read, "-" test, "+" test and wait, each with its own line.
struct StepLines {
    std::int32_t key_read, minus_test, plus_test, wait;
};
void drawing_step(Program& p, StepLines lines);

}  // namespace winding_scheme
