// The keystroke check of the numeric input: whether a typed entry is a valid
// number or a valid beginning of one, and the value it stands for.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

struct EntryCheck {
    bool valid = false;
    float value = 0;  // meaningful only when valid
};

// Checks the entry as typed: an optional quoted part, then a based number
// ("&H", "&O") or a decimal number whose value fits single precision.
EntryCheck check_number_entry(std::string_view entry);

// An unsigned 64-bit value stored into a single-precision target in steps of
// at most 2^63 - 1, each sum rounded to single precision.
float store_unsigned_64(std::uint64_t value);

}  // namespace platform
