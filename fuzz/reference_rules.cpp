/*
 * Decides whether an entry is valid and what float it stands for. One pair of quotes is stripped
 * and commas reject. An empty text is 0. Texts starting with '&' go to based; the rest must match
 * decimal_pattern and then pass decimal's digit-count and range checks, with strtof giving the
 * value.
 */
#include "reference_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace fuzzing {

namespace {

// Hex allows up to 16 digits, and octal up to 21, or 22 starting with 0 or 1 (1+21×3 = 64 bits),
// so both fit in uint64_t. The digits may be empty, as in "&" or "&H".
const std::regex based_pattern("&(?:[Hh]([0-9A-Fa-f]{0,16})|[Oo]([0-7]{0,21}|[01][0-7]{21}))?");
// sign, lone zero, point, integer digits, fraction, exponent letter, exponent digits
const std::regex decimal_pattern(
    "(-?)(?:(0)|0?(\\.)([0-9]*)|([1-9][0-9]*)(?:(\\.)([0-9]*))?)?(?:([Ee])([+-]?)(0|[1-9][0-9]*)?)?");

std::optional<float> based(const std::smatch& m) {
    const bool hex = m[1].matched;
    const std::string digits = hex ? m[1].str() : m[2].str();
    if (digits.empty()) return 0.0f;
    std::uint64_t v = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 8);
    const std::uint64_t step = (std::uint64_t{1} << 63) - 1;
    float target = 0;
    // Adds in steps of at most 2^63−1, rounding to float after each step. With 2^64−1 there are
    // two steps and then +1.
    for (; v > step; v -= step) target = static_cast<float>(static_cast<long double>(target) + step);
    return static_cast<float>(static_cast<long double>(target) + v);
}

// The first digits of s compared with those of limit, as far as both go.
int compare_prefix(const std::string& s, const std::string& limit) {
    // At most seven digits, and only as many as the shorter text has, so "34" against "3402823"
    // compares equal.
    const std::size_t n = std::min<std::size_t>({s.size(), limit.size(), 7});
    return s.compare(0, n, limit, 0, n);
}

std::optional<float> decimal(const std::string& text, const std::smatch& m) {
    const bool lone_zero = m[2].matched;
    const bool point = m[3].matched || m[6].matched;
    const std::string integer = m[5].str();
    const std::string fraction = m[3].matched ? m[4].str() : m[7].str();
    const bool exponent_letter = m[8].matched;
    // "0E5" is invalid.
    if (lone_zero && exponent_letter) return std::nullopt;
    const std::string digits = integer + fraction;
    const std::size_t first = digits.find_first_not_of('0');
    const bool non_zero = first != std::string::npos;
    if (exponent_letter) {
        // With a point, the exponent needs a fraction and some nonzero digit. Without a point it
        // needs integer digits, so "E5" fails.
        const bool allowed = point ? !fraction.empty() && non_zero : !integer.empty();
        if (!allowed) return std::nullopt;
    }
    const std::string counted = fraction == "0" ? "" : fraction;
    const std::size_t leading = std::min(counted.find_first_not_of('0'), counted.size());
    // When counted is all zeros, npos is capped to its size.
    if (leading > 43) return std::nullopt;
    if (!non_zero) return 0.0f;

    long exponent = 0;
    // The clamp keeps the magnitude sum from overflowing long.
    if (m[10].matched) exponent = std::min(std::strtol(m[10].str().c_str(), nullptr, 10), 100000L);
    if (m[9].str() == "-") exponent = -exponent;
    // The value is 0.d1d2... times ten to the magnitude.
    const long magnitude = exponent + static_cast<long>(integer.size()) - static_cast<long>(first);
    const std::string significant = digits.substr(first);
    // Above 3.402823×10^38, the largest float.
    if (magnitude > 39 || (magnitude == 39 && compare_prefix(significant, "3402823") > 0)) return std::nullopt;
    // A value with fraction digits may have at most eight significant digits.
    if (!counted.empty() && significant.size() > 8) return std::nullopt;
    // Below 1.401298×10^−45, the smallest positive float.
    if (magnitude < -44 || (magnitude == -44 && compare_prefix(significant, "1401298") < 0)) return std::nullopt;
    return std::strtof(text.c_str(), nullptr);
}

}  // namespace

std::optional<float> reference_value(std::string_view entry) {
    std::string text(entry);
    if (text.find(',') != std::string::npos) return std::nullopt;
    if (!text.empty() && text[0] == '"') {
        const std::size_t closing = text.find('"', 1);
        // Text after the closing quote is invalid; with no closing quote, the rest is taken.
        if (closing != std::string::npos && closing + 1 < text.size()) return std::nullopt;
        text = text.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
    }
    if (text.empty()) return 0.0f;
    std::smatch m;
    if (text[0] == '&') {
        if (!std::regex_match(text, m, based_pattern)) return std::nullopt;
        return based(m);
    }
    if (!std::regex_match(text, m, decimal_pattern)) return std::nullopt;
    return decimal(text, m);
}

}  // namespace fuzzing
