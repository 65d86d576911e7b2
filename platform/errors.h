// Run-time errors, the statement check, parking the program thread, and the
// numeric operations through which the routine meets errors.
#pragma once

#include <cstdint>
#include <string>

#include "runtime.h"

namespace platform {

inline constexpr std::int32_t error_illegal_function_call = 5;
inline constexpr std::int32_t error_overflow = 6;
inline constexpr std::int32_t error_subscript_out_of_range = 9;
inline constexpr std::int32_t error_division_by_zero = 11;

// Raises error n: a fatal one ends the process at once; otherwise the first
// error of a statement is kept for the statement check. Returns the pending number.
std::int32_t raise_error(Runtime& rt, std::int32_t n);

// The statement check: holds a paused program, parks at shutdown, reports an error.
void line_check(Runtime& rt, std::int32_t line);

// What follows every statement of the routine: the check runs only when needed.
inline void statement_done(Runtime& rt, std::int32_t line) {
    if (rt.flags.event_pending.load(std::memory_order_acquire) != 0) line_check(rt, line);
}

// Shows the dialog of the pending error; used by line_check.
void report_error(Runtime& rt);

// Marks the program thread stopped and never lets it run a statement again.
[[noreturn]] void park_program_thread(Runtime& rt);

// The supervisor's request to shut down: the program parks at its next check
// (or at once where it rests), and the timer thread finishes.
void request_stop(Runtime& rt);
// The close button and Ctrl+Break: the supervisor turns it into a stop request.
void request_exit(Runtime& rt);
// A thread (program_thread_stopped, timer_thread_stopped) has stopped for good.
void mark_thread_stopped(Runtime& rt, std::uint32_t thread);

std::string error_message(std::int32_t n);
bool is_fatal_error(std::int32_t n);
std::string fatal_error_caption(std::int32_t n);

// Table index check: an offset at or beyond count raises error 9 and gives 0.
std::uint32_t check_array_index(Runtime& rt, std::uint32_t offset, std::uint32_t count);

// Nearest integer, ties to even; error 6 and 0 outside -32768.5 <= x < 32767.5 or for NaN.
std::int32_t round_to_int16(Runtime& rt, double x);
// Nearest integer, ties to even; NaN and values out of range give -2^63.
std::int64_t round_to_int64(long double x);

// sqrt; error 5 and 0 for a negative argument.
long double square_root(Runtime& rt, double x);
// pow on doubles; error 5 and 0 for a negative base with a non-integer exponent.
long double raise_to_power(Runtime& rt, long double x, long double y);

// Arithmetic-fault handling: the handler raises the fatal error 11.
void install_fpe_handler(Runtime& rt);

}  // namespace platform
