// Runs the whole drawing routine in-process on its own thread against a fresh
// runtime and a headless host, then lets the test look at the screen and state.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "headless_host.h"
#include "program.h"
#include "runtime.h"

namespace testing_support {

enum class RunEnd { parked, process_exited };

class HeadlessRun {
public:
    HeadlessRun();

    // Types the text key by key (Enter as '\r'); each key arrives once the ring is empty.
    HeadlessRun& type(std::string_view text, std::int64_t from_ms = 0);
    // The three answers followed by Enter.
    HeadlessRun& enter_machine_data(std::string_view z, std::string_view p, std::string_view y1);
    // A key pressed at a virtual time.
    HeadlessRun& press(char character, std::int64_t at_ms, std::uint8_t scan = 0);
    HeadlessRun& answer(platform::DialogAnswer a);

    // Runs to the end (the routine parks, or the process would exit).
    RunEnd run();

    HeadlessHost host;
    platform::Runtime rt;
    winding_scheme::Program program;
    int exit_code = -1;

    std::uint8_t pixel(int x, int y) const { return rt.screen.pixel(x, y); }
    // The characters of a text row as far as they match glyphs of the font ('?' otherwise).
    std::string row_text(int row) const;
};

// The scan code a key of the main keyboard gives (0 where none is needed).
std::uint8_t scan_code_of(char character);

}  // namespace testing_support
