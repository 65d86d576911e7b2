#include "number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

constexpr int significant_digits = 7;

// d1..d7 and the decimal exponent of "% .6E", as "-1.234568E-04" spells them.
struct SevenDigits {
    bool negative;
    char digits[significant_digits];
    int exponent;
};

SevenDigits split_exponent_form(const char* text) {
    SevenDigits s{};
    s.negative = text[0] == '-';
    s.digits[0] = text[1];
    for (int i = 1; i < significant_digits; ++i) s.digits[i] = text[2 + i];  // past the point
    s.exponent = std::atoi(text + 10);                                       // past "E"
    return s;
}

}  // namespace

std::string single_to_text(float value) {
    char formatted[32];
    std::snprintf(formatted, sizeof formatted, "% .6E", static_cast<double>(value));
    if (!std::isfinite(value)) return formatted;  // " INF", "-INF", " NAN", "-NAN"

    const SevenDigits s = split_exponent_form(formatted);
    int k = significant_digits;
    while (k > 1 && s.digits[k - 1] == '0') --k;
    if (k == 1 && s.digits[0] == '0') return " 0";  // zero of either sign

    const int e = s.exponent;
    std::string text(1, s.negative ? '-' : ' ');
    if (e <= 6 && e - k >= -8) {
        // Fixed form: at most 7 digits before the point and at most 7 behind it.
        const int decimals = std::max(0, k - e - 1);
        if (e >= 0) {
            text.append(s.digits, static_cast<std::size_t>(e + 1));
            if (decimals > 0) text.append(1, '.').append(s.digits + e + 1, static_cast<std::size_t>(decimals));
        } else {
            text.append(1, '.').append(static_cast<std::size_t>(-e - 1), '0').append(s.digits, static_cast<std::size_t>(k));
        }
        return text;
    }
    // Exponent form: trailing zeros dropped, the exponent with its sign and two digits at least.
    text += s.digits[0];
    if (k > 1) text.append(1, '.').append(s.digits + 1, static_cast<std::size_t>(k - 1));
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return text + exponent;
}

}  // namespace platform
