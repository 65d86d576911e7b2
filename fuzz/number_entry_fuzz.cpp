// Fuzz target of the numeric input. Each input is used twice:
//  1. as entry texts (each of its beginnings): the keystroke check must agree
//     with the reference reading of the rules, validity and value alike;
//  2. as keys typed after a prompt (a 0 byte and the next byte make an
//     extended key): the stored value must be that of the entry a model of the
//     editing keys arrives at, the entry must be valid and at most 255
//     characters, and the screen must be exactly the prompt, the entry and the
//     line end printed in one go, whatever refusals, wraps and scrolls came between.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "headless_host.h"
#include "number_entry_check.h"
#include "numeric_input.h"
#include "reference_rules.h"
#include "runtime.h"
#include "screen.h"
#include "text_output.h"

namespace {

constexpr std::size_t most_keys = 400;

[[noreturn]] void fail(const char* what, std::string_view entry) {
    std::fprintf(stderr, "%s; entry (%zu bytes):", what, entry.size());
    for (unsigned char c : entry) std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

bool same_value(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void compare_check_with_reference(std::string_view entry) {
    const platform::EntryCheck check = platform::check_number_entry(entry);
    const std::optional<float> reference = fuzzing::reference_value(entry);
    if (check.valid != reference.has_value()) fail("validity differs from the reference", entry);
    if (check.valid && !same_value(check.value, *reference)) fail("value differs from the reference", entry);
}

// What the editing keys leave typed, by the rules alone.
struct ModelEntry {
    std::string text;
    void key(std::uint8_t code) {
        switch (code) {
            case 8: if (!text.empty()) text.pop_back(); break;
            case 9: for (int owed = 8 - static_cast<int>(text.size() % 8); owed > 0; --owed) typed(' '); break;
            case 7: case 10: case 11: case 12: case 28: case 29: case 30: case 31: break;
            default: typed(static_cast<char>(code)); break;
        }
    }
    void typed(char c) {
        if (text.size() >= 255) return;
        if (fuzzing::reference_value(text + c)) text += c;
    }
};

struct Bench {
    Bench(int row, int column) {
        host.attach(rt);
        platform::set_screen_mode(rt, 12, 1);
        platform::set_color(rt, 14, 0, 0, 3);
        platform::locate_cursor(rt, row, column);
        platform::print_string(rt, " Z=", false);
    }
    testing_support::HeadlessHost host;
    platform::Runtime rt{host};
};

void type_keys(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    const int row = 1 + data[0] % 30;
    const int column = 1 + data[1] % 80;
    Bench typing(row, column);
    ModelEntry model;
    for (std::size_t i = 2; i < size && i < most_keys; ++i) {
        std::uint8_t character = data[i], scan = 0;
        if (character == 0 && i + 1 < size) scan = data[++i];
        typing.host.typed_keys.push_back({0, character, scan});
        if (character == 13) break;
        if (character != 0 || scan == 0) model.key(character);
    }
    typing.host.typed_keys.push_back({0, 13, 28});
    float target = -1;
    platform::input_values(typing.rt, target, true);

    const std::string& entry = model.text;
    if (entry.size() > 255) fail("entry longer than 255", entry);
    const std::optional<float> value = fuzzing::reference_value(entry);
    if (!value) fail("entry left invalid", entry);
    if (!same_value(target, *value)) fail("stored value is not that of the entry", entry);

    Bench expected(row, column);
    for (const char& c : entry) platform::print_string(expected.rt, std::string_view(&c, 1), false);
    platform::print_string(expected.rt, "", true);
    const platform::ScreenPage& got = typing.rt.screen;
    const platform::ScreenPage& want = expected.rt.screen;
    if (got.pixels != want.pixels) fail("screen differs from the entry printed in one go", entry);
    if (got.cursor_row != want.cursor_row || got.cursor_column != want.cursor_column ||
        got.line_end_pending != want.line_end_pending)
        fail("cursor differs from the entry printed in one go", entry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), std::min(size, most_keys));
    for (std::size_t length = 0; length <= text.size(); ++length) compare_check_with_reference(text.substr(0, length));
    type_keys(data, size);
    return 0;
}
