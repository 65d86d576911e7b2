/*
 * Keeps the key ring shared by the window thread, which pushes two-byte entries, and the program
 * thread, which takes them through inkey_string. Each side stores only its own position, with a
 * release store after the bytes are written or read.
 */
#include "keys.h"

#include "errors.h"

namespace platform {

namespace {
std::uint8_t next_position(std::uint8_t p) { return static_cast<std::uint8_t>((p + 1) % KeyRing::entries); }
}  // namespace

bool push_key_entry(Runtime& rt, std::uint8_t character, std::uint8_t scan) {
    KeyRing& ring = rt.keys;
    const std::uint8_t write = ring.write_position.load(std::memory_order_relaxed);
    const std::uint8_t next = next_position(write);
    // One slot always stays empty so that a full ring differs from an empty one; at most entries
    // minus one keys wait.
    if (next == ring.read_position.load(std::memory_order_acquire)) return false;
    ring.bytes[2 * write] = character;
    ring.bytes[2 * write + 1] = scan;
    ring.write_position.store(next, std::memory_order_release);
    rt.wakes.program.advance();
    return true;
}

int keys_waiting(const Runtime& rt) {
    const int write = rt.keys.write_position.load(std::memory_order_acquire);
    const int read = rt.keys.read_position.load(std::memory_order_acquire);
    // Adding entries keeps the difference non-negative once write has wrapped below read.
    return (write - read + KeyRing::entries) % KeyRing::entries;
}

std::string inkey_string(Runtime& rt) {
    if (rt.error_is_pending()) return {};
    rt.host.sleep_ms(0);
    KeyRing& ring = rt.keys;
    const std::uint8_t read = ring.read_position.load(std::memory_order_relaxed);
    if (read == ring.write_position.load(std::memory_order_acquire)) return {};
    const char character = static_cast<char>(ring.bytes[2 * read]);
    const char scan = static_cast<char>(ring.bytes[2 * read + 1]);
    ring.read_position.store(next_position(read), std::memory_order_release);
    // An entry with character 0 and a nonzero scan code is an extended key and gives two
    // characters; any other gives one.
    if (character != 0 || scan == 0) return std::string(1, character);
    return std::string{'\0', scan};
}

std::string chr_string(Runtime& rt, std::int32_t code) {
    if (code < 0 || code > 255) {
        raise_error(rt, error_illegal_function_call);
        return {};
    }
    return std::string(1, static_cast<char>(code));
}

// Equal gives -1 and unequal gives 0.
std::int32_t strings_equal(const std::string& a, const std::string& b) { return a == b ? -1 : 0; }

}  // namespace platform
