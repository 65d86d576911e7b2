// What every stage of the routine works with: the runtime, the variables, the
// statement check, the evaluation rule, counted loops and point-table access.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "errors.h"
#include "program_state.h"
#include "runtime.h"

namespace winding_scheme {

// Expressions are evaluated with a 64-bit mantissa and stored in single precision.
using Ext = long double;
// Where long double has another mantissa the drawings would come out different.
static_assert(std::numeric_limits<Ext>::digits == 64, "the routine evaluates with a 64-bit mantissa");
inline Real store(Ext value) { return static_cast<Real>(value); }

// Text rows, columns and colours: the 64-bit rounding, low 32 bits passed on.
inline std::int32_t to_position(Ext value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::round_to_int64(value)));
}

// The routine's parity tests: x is a multiple of n when it equals floor(x / n) * n,
// the product stored as a Real and compared exactly; a NaN never is.
inline bool is_multiple_of(Real x, int n) {
    const Real product = store(Ext(std::floor(static_cast<double>(Ext(x) / n))) * n);
    return x == product;
}

// A counted loop of a Real variable from start to end in steps of +1:
//   for (CountedLoop loop(v, s, e); loop.next(); loop.advance()) { check(line); ... }
// The end is evaluated once; the variable is set before the end test; the
// counter is taken from the stored variable plus 1. A NaN or infinite end, or an
// end beyond 2^24, never ends the loop.
class CountedLoop {
public:
    CountedLoop(Real& variable, Ext start, Ext end)
        : variable_(variable), counter_(static_cast<double>(start)), end_(static_cast<double>(end)) {}
    bool next() {
        variable_ = static_cast<Real>(counter_);
        return !(counter_ > end_);
    }
    void advance() { counter_ = static_cast<double>(variable_) + 1.0; }

private:
    Real& variable_;
    double counter_;
    double end_;
};

// Told every line handed to the statement check, whether or not the check then
// runs: lets a test see which statements the routine passed.
class StatementObserver {
public:
    virtual void passed(std::int32_t line) = 0;

protected:
    ~StatementObserver() = default;
};

struct Program {
    explicit Program(platform::Runtime& runtime) : rt(runtime) {}

    platform::Runtime& rt;
    ProgramState v;
    StatementObserver* observer = nullptr;  // none when the program runs for real

    // The statement check after every statement.
    void check(std::int32_t line) {
        if (observer != nullptr) observer->passed(line);
        platform::statement_done(rt, line);
    }

    // A point-table element's index: error 9 and index 0 outside 0-100.
    std::uint32_t index(Ext expression) {
        const auto offset = static_cast<std::uint32_t>(platform::round_to_int64(expression));
        return platform::check_array_index(rt, offset, 101);
    }
    // A store into a point table: skipped, its value not even evaluated, while
    // an error is pending in the statement.
    template <typename ValueFn>
    void store_point(PointTable& table, Ext index_expression, ValueFn value) {
        const std::uint32_t i = index(index_expression);
        if (rt.error_is_pending()) return;
        table[i] = store(value());
    }
};

// The routine, from before its first statement to the end operation; never
// returns (the program thread parks at its end).
[[noreturn]] void winding_scheme_main(Program& program);

}  // namespace winding_scheme
