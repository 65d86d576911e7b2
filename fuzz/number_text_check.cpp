/*
 * Turns the 32 bits into a float, prints it with platform::single_to_text and runs the text
 * through ordered checks. The checks are its length, the spelling of values that are not finite,
 * the sign position, its shape, no leading zero, reading back to the same seven digits that "%.6E"
 * gives, the choice between fixed and exponent form, and no trailing zero or point. The first
 * check that fails returns its message through fault; an empty string means every check passed.
 */
#include "number_text_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "number_text.h"

namespace fuzzing {

namespace {

// "d.dddddd" and the exponent of "%.6E" for a value: its 7 rounded digits.
struct Digits {
    // Eight characters of "d.dddddd" plus the terminator.
    char mantissa[9];
    int exponent;
    bool operator==(const Digits& other) const {
        return std::strcmp(mantissa, other.mantissa) == 0 && exponent == other.exponent;
    }
};

Digits seven_digits(double magnitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6E", magnitude);
    Digits d{};
    // The magnitude is never negative, so text[8] is always 'E' and the exponent starts at 9:
    // "1.234568E+05" gives atoi("+05") = 5.
    std::memcpy(d.mantissa, text, 8);
    d.exponent = std::atoi(text + 9);
    return d;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// After the sign position: digits, then "." and digits, then E, a sign and two digits.
bool well_formed(const std::string& text) {
    // Index 0 is the sign position and is checked elsewhere.
    std::size_t i = 1;
    const std::size_t n = text.size();
    while (i < n && is_digit(text[i])) ++i;
    const bool integer_digits = i > 1;
    if (i < n && text[i] == '.') {
        const std::size_t point = i++;
        while (i < n && is_digit(text[i])) ++i;
        // A point needs a digit after it: "5." fails, while ".5" passes.
        if (i == point + 1) return false;
    } else if (!integer_digits) {
        return false;
    }
    if (i == n) return true;
    // The exponent is exactly four characters, such as "E-05".
    return n - i == 4 && text[i] == 'E' && (text[i + 1] == '+' || text[i + 1] == '-') && is_digit(text[i + 2]) &&
           is_digit(text[i + 3]);
}

std::string fault(const char* what, const std::string& text, float value) {
    char line[160];
    std::snprintf(line, sizeof line, "%s: \"%s\" for %.9g", what, text.c_str(), static_cast<double>(value));
    return line;
}

}  // namespace

std::string number_text_fault(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    const std::string text = platform::single_to_text(value);
    if (text.size() > 13) return fault("longer than 13 characters", text, value);
    if (!std::isfinite(value)) {
        const char* expected = std::isnan(value) ? (std::signbit(value) ? "-NAN" : " NAN")
                                                 : (value < 0 ? "-INF" : " INF");
        return text == expected ? "" : fault("not the formatted text of a value that is not finite", text, value);
    }
    if (text.size() < 2) return fault("shorter than 2 characters", text, value);
    // Zero of either sign must print as " 0", which is why this comes before the sign check.
    if (value == 0) return text == " 0" ? "" : fault("zero is not \" 0\"", text, value);
    if (text[0] != (value < 0 ? '-' : ' ')) return fault("wrong sign position", text, value);
    if (!well_formed(text)) return fault("not digits, a point and an exponent", text, value);
    if (text[1] == '0') return fault("a 0 before the point", text, value);

    const Digits wanted = seven_digits(std::fabs(static_cast<double>(value)));
    const double read_back = std::strtod(text.c_str() + 1, nullptr);
    // The text may carry fewer digits than seven, as long as it rounds back to the same seven.
    if (!(seven_digits(read_back) == wanted)) return fault("reads back as other digits", text, value);

    // The form: fixed when at most 7 digits stand before the point and at most 7 behind it.
    int significant = 7;
    while (significant > 1 && wanted.mantissa[significant] == '0') --significant;
    // significant counts digits without trailing zeros; mantissa index 7 holds the seventh digit.
    // The value 0.00012 gives 1.200000E-04, significant 2, and -4-2 = -6 ≥ -8, so fixed. The value
    // 12345678 gives exponent 7, so exponent form.
    const bool fixed = wanted.exponent <= 6 && wanted.exponent - significant >= -8;
    const std::size_t e = text.find('E');
    if (fixed != (e == std::string::npos)) return fault("fixed and exponent forms mixed up", text, value);
    // In exponent form the digit before 'E' is the last one of the mantissa.
    if (text.back() == '.' || (text.find('.') != std::string::npos && (fixed ? text.back() : text[e - 1]) == '0'))
        return fault("trailing zero or point", text, value);
    return "";
}

}  // namespace fuzzing
