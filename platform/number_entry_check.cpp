/*
 * Decides, keystroke by keystroke, whether the numeric input's text is a number or the start of
 * one, and what single-precision value it has. check_number_entry takes the text inside an
 * optional pair of quotes from number_text_of. Text starting with '&' goes to based_value; all
 * other text goes to decimal_value. based_value limits the digit count so the sum fits 64 bits,
 * then stores it through store_unsigned_64. decimal_value reads sign, integer part, fraction and
 * exponent from the left, refuses text outside single precision's range or with too many digits,
 * and parses what remains with sscanf.
 */
#include "number_entry_check.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

namespace {

constexpr std::uint64_t largest_signed_64 = 0x7FFF'FFFF'FFFF'FFFFULL;
constexpr int most_leading_zeros = 43;
constexpr int most_digits_with_fraction = 8;
constexpr int largest_magnitude = 39;
constexpr int smallest_magnitude = -44;
constexpr std::string_view largest_digits = "3402823";   // about 3.402823E38
constexpr std::string_view smallest_digits = "1401298";  // about 1.401298E-45

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number text inside the quotes, or nothing when quotes or a comma make the entry invalid.
std::optional<std::string_view> number_text_of(std::string_view entry) {
    // A comma anywhere refuses the entry, even inside quotes.
    if (entry.find(',') != std::string_view::npos) return std::nullopt;
    if (entry.empty() || entry.front() != '"') return entry;
    const std::size_t closing = entry.find('"', 1);
    // An opening quote that is not yet closed gives the text after it, so the entry can still be
    // typed.
    if (closing == std::string_view::npos) return entry.substr(1);
    // The closing quote must be the last character; anything after it refuses the entry.
    if (closing + 1 != entry.size()) return std::nullopt;
    return entry.substr(1, closing - 1);
}

// Value of a hexadecimal or octal digit, or -1.
int digit_value(char c, int base) {
    int value = -1;
    if (is_digit(c)) value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < base ? value : -1;
}

// "&", "&H..." or "&O...".
std::optional<float> based_value(std::string_view text) {
    // A lone "&" is a valid start valued 0; "&H" or "&O" with no digits also gives 0, through the
    // empty loop.
    if (text.size() == 1) return 0.0f;
    int base = 0;
    std::size_t most_digits = 0;
    if (text[1] == 'H' || text[1] == 'h') {
        base = 16;
        most_digits = 16;
    } else if (text[1] == 'O' || text[1] == 'o') {
        base = 8;
        // These limits keep the sum within 64 bits: 16 hex digits are 64 bits, and 22 octal digits
        // fit only when the first is 0 or 1 (1 + 21 × 3 bits).
        most_digits = (text.size() > 2 && (text[2] == '0' || text[2] == '1')) ? 22 : 21;
    } else {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(2);
    if (digits.size() > most_digits) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = digit_value(c, base);
        if (d < 0) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    return store_unsigned_64(value);
}

// Compares the first seven significant digits with a limit's digits: the sign
// of the first difference (0 when they agree as far as both go).
int compare_with_limit(std::string_view significant, std::string_view limit) {
    for (std::size_t i = 0; i < significant.size() && i < limit.size(); ++i)
        if (significant[i] != limit[i]) return significant[i] < limit[i] ? -1 : 1;
    return 0;
}

// The decimal rules read from the left; the value when valid (0 where the rules give 0).
std::optional<float> decimal_value(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (text[i] == '-') ++i;
    if (i == n) return 0.0f;  // "-"

    std::string significant;  // digits from the first non-zero one on
    int integer_digits = 0;
    if (text[i] == '0') {
        if (i + 1 == n) return 0.0f;  // "0", "-0"
        // A leading zero must be followed by a point, so "01" and "0E1" are refused.
        if (text[i + 1] != '.') return std::nullopt;
        ++i;  // a lone leading zero is not counted
    } else {
        for (; i < n && is_digit(text[i]); ++i, ++integer_digits) significant += text[i];
    }

    bool has_point = false;
    std::string_view fraction;
    if (i < n && text[i] == '.') {
        has_point = true;
        const std::size_t first = ++i;
        while (i < n && is_digit(text[i])) ++i;
        fraction = text.substr(first, i - first);
    }
    const std::size_t first_non_zero = fraction.find_first_not_of('0');
    const bool non_zero_fraction = first_non_zero != std::string_view::npos;
    // After integer digits, significant gets the whole fraction; otherwise it gets the fraction
    // from its first non-zero digit, so "0.0045" gives "45".
    if (non_zero_fraction && integer_digits == 0) significant.append(fraction.substr(first_non_zero));
    else if (integer_digits > 0) significant.append(fraction);

    int exponent = 0;
    if (i < n) {
        if (text[i] != 'E' && text[i] != 'e') return std::nullopt;
        // An exponent needs digits before it: "1E" and ".5E" pass, while "1.E" and "0.0E" are
        // refused.
        const bool number_so_far = has_point ? !fraction.empty() && (integer_digits > 0 || non_zero_fraction)
                                             : integer_digits > 0;
        if (!number_so_far) return std::nullopt;
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
        // An exponent zero followed by more characters is refused, but a lone "0", as in "1E0", is
        // kept.
        if (i + 1 < n && text[i] == '0') return std::nullopt;  // "1E05"
        for (; i < n && is_digit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000);
        if (i != n) return std::nullopt;
        if (negative) exponent = -exponent;
    }

    // A fraction of exactly one "0" counts as no fraction digits and no leading zeros.
    const std::string_view counted = fraction == "0" ? std::string_view{} : fraction;
    const int fraction_digits = static_cast<int>(counted.size());
    const int leading_zeros = static_cast<int>(std::min(counted.find_first_not_of('0'), counted.size()));
    if (leading_zeros > most_leading_zeros) return std::nullopt;
    // An all-zero value such as "0.000" or "-.0" is valid and 0, and skips the magnitude checks.
    if (integer_digits == 0 && !non_zero_fraction) return 0.0f;

    // The power of ten just above the first significant digit: "123" gives 3, "0.001" gives -2,
    // and "1.5E3" gives 4.
    const int magnitude = integer_digits > 0 ? exponent + integer_digits : exponent - leading_zeros;
    if (magnitude > largest_magnitude) return std::nullopt;
    if (magnitude == largest_magnitude && compare_with_limit(significant, largest_digits) > 0) return std::nullopt;
    if (fraction_digits > 0) {
        // "1.2345678" counts 8 digits and passes; "1.23456789" counts 9 and is refused; "0.00123"
        // counts 3.
        const int digits = integer_digits > 0 ? integer_digits + fraction_digits : fraction_digits - leading_zeros;
        if (digits > most_digits_with_fraction) return std::nullopt;
    }
    if (magnitude < smallest_magnitude) return std::nullopt;
    if (magnitude == smallest_magnitude && compare_with_limit(significant, smallest_digits) < 0) return std::nullopt;

    float value = 0;
    // The std::string supplies the terminating null that sscanf needs and a string_view lacks; a
    // failed read gives 0.
    if (std::sscanf(std::string(text).c_str(), "%f", &value) != 1) value = 0;
    return value;
}

}  // namespace

float store_unsigned_64(std::uint64_t value) {
    float target = 0;
    // Each partial sum is rounded to single precision, so a value of 2^63 is stored as float(2^63
    // - 1) plus a remainder of 1.
    while (value > largest_signed_64) {
        target = static_cast<float>(static_cast<long double>(target) + static_cast<long double>(largest_signed_64));
        value -= largest_signed_64;
    }
    return static_cast<float>(static_cast<long double>(target) + static_cast<long double>(value));
}

EntryCheck check_number_entry(std::string_view entry) {
    const std::optional<std::string_view> text = number_text_of(entry);
    if (!text) return {};
    // Empty text or empty quotes are valid and stand for 0.
    if (text->empty()) return {true, 0.0f};
    const std::optional<float> value = text->front() == '&' ? based_value(*text) : decimal_value(*text);
    if (!value) return {};
    return {true, *value};
}

}  // namespace platform
