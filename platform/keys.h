// The key ring between the window thread and the program thread, and the
// key read and the two text operations the routine compares keys with.
#pragma once

#include <cstdint>
#include <string>

#include "runtime.h"

namespace platform {

// Producer side: stores one entry unless the ring is full (then the key is lost).
// Returns whether the entry was stored.
bool push_key_entry(Runtime& rt, std::uint8_t character, std::uint8_t scan);
// Number of keys waiting.
int keys_waiting(const Runtime& rt);

// The non-blocking key read: "", one character, or character 0 and a scan code.
std::string inkey_string(Runtime& rt);
// One-character text; error 5 and "" for a code outside 0-255.
std::string chr_string(Runtime& rt, std::int32_t code);
// -1 when both texts have the same bytes, else 0.
std::int32_t strings_equal(const std::string& a, const std::string& b);

}  // namespace platform
