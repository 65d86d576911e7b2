/*
 * Wraps the program, its runtime and a headless host into one scriptable run. The chained calls
 * queue keys and dialog answers on the host before anything runs. run() then executes the
 * program's main routine on a separate thread until it parks or the process would exit. Afterwards
 * row_text reads the screen back as characters by matching 8x16 cells against the font.
 */
#include "harness.h"

#include <cstring>
#include <thread>

#include "palette.h"

namespace testing_support {

// The members are declared host, rt, program, so rt is built from an already constructed host. The
// host only gets the runtime pointer afterwards, which it needs to deliver keys and request stops.
HeadlessRun::HeadlessRun() : rt(host), program(rt) { host.attach(rt); }

// Gives the main-keyboard scan code for the keys tests type. Digits 1-9 run on from 2 (e.g. '5'
// gives 5 - '1' + 2 = 6) and '0' follows at 11; any other character gives 0.
std::uint8_t scan_code_of(char character) {
    switch (character) {
        case '\r': return 28;
        case '\b': return 14;
        case '\t': return 15;
        case ' ': return 57;
        case '+': return 13;
        case '-': return 12;
        case '.': return 52;
        case '0': return 11;
        default:
            if (character >= '1' && character <= '9') return static_cast<std::uint8_t>(character - '1' + 2);
            return 0;
    }
}

// Every key of the text gets the same earliest time from_ms. They still arrive one at a time,
// because the host hands over a typed key only into an empty ring.
HeadlessRun& HeadlessRun::type(std::string_view text, std::int64_t from_ms) {
    for (char c : text)
        host.typed_keys.push_back({from_ms, static_cast<std::uint8_t>(c), scan_code_of(c)});
    return *this;
}

HeadlessRun& HeadlessRun::enter_machine_data(std::string_view z, std::string_view p, std::string_view y1) {
    type(z).type("\r").type(p).type("\r").type(y1).type("\r");
    return *this;
}

// A scan of 0 means take it from scan_code_of. Pressed keys enter the ring at their time even when
// other keys are already waiting.
HeadlessRun& HeadlessRun::press(char character, std::int64_t at_ms, std::uint8_t scan) {
    host.pressed_keys.push_back({at_ms, static_cast<std::uint8_t>(character),
                                 scan ? scan : scan_code_of(character)});
    return *this;
}

HeadlessRun& HeadlessRun::answer(platform::DialogAnswer a) {
    host.answers.push_back(a);
    return *this;
}

RunEnd HeadlessRun::run() {
    // Parked is the default, so a routine that simply returns also reports parked.
    RunEnd end = RunEnd::parked;
    // The host ends a run by throwing, so the program gets its own thread that these exceptions
    // unwind. join() makes the writes to end and exit_code visible here.
    std::thread program_thread([&] {
        try {
            winding_scheme::winding_scheme_main(program);
        } catch (const ProgramParked&) {
            end = RunEnd::parked;
        } catch (const ProcessExited& e) {
            end = RunEnd::process_exited;
            exit_code = e.code;
        }
    });
    program_thread.join();
    return end;
}

// Rows and columns count from 1, and each of the 80 cells is 8x16 pixels. Codes 32-126 are tried
// in turn until one matches; a cell that matches none gives '?'.
std::string HeadlessRun::row_text(int row) const {
    std::string text;
    for (int column = 1; column <= 80; ++column) {
        const int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
        char found = '?';
        for (int code = 32; code < 127 && found == '?'; ++code) {
            bool same = true;
            for (int r = 0; r < 16 && same; ++r)
                for (int c = 0; c < 8 && same; ++c)
                    same = ((pixel(x0 + c, y0 + r) != 0) == (platform::font_8x16[code * 128 + r * 8 + c] != 0));
            if (same) found = static_cast<char>(code);
        }
        text += found;
    }
    return text;
}

}  // namespace testing_support
