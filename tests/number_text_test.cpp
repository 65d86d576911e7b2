// The printed text of a Real number.
#include <gtest/gtest.h>

#include <limits>

#include "number_text.h"

using platform::number_item;
using platform::single_to_text;

namespace {

struct Case {
    float value;
    const char* text;
};

TEST(NumberTextTest, WorkedExamplesAndEdgeCases) {
    // The cases show a leading space as the sign of non-negatives and no 0 before the point. Fixed
    // notation holds while the digits fit in seven places before or after the point (1234567,
    // .0000012). Otherwise the value gets seven significant digits in E form, as 12345678 →
    // 1.234568E+07.
    const Case cases[] = {
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {6, " 6"},
        {12, " 12"},
        {100, " 100"},
        {-3, "-3"},
        {7.5f, " 7.5"},
        {2.5f, " 2.5"},
        {4.0f / 3, " 1.333333"},
        {2.5f / 3, " .8333333"},
        {0.5f, " .5"},
        {-0.25f, "-.25"},
        {0.0001f, " .0001"},  // 0.000099999997..., rounded up into a new leading digit
        {0.0000001f, " .0000001"},
        {0.0000012f, " .0000012"},
        {0.00000015f, " 1.5E-07"},
        {0.00000001f, " 1E-08"},
        {0.00012345678f, " 1.234568E-04"},
        {1234567, " 1234567"},
        {12345678, " 1.234568E+07"},
        {1000000, " 1000000"},
        {10000000, " 1E+07"},
        {16777216, " 1.677722E+07"},
        {0.1f, " .1"},
        {-1234.5f, "-1234.5"},
        {-0.00000015f, "-1.5E-07"},
        {std::numeric_limits<float>::max(), " 3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
        {std::numeric_limits<float>::infinity(), " INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), " NAN"},
        {-std::numeric_limits<float>::quiet_NaN(), "-NAN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(single_to_text(c.value), c.text) << "value " << static_cast<double>(c.value);
        // number_item is the same text with one trailing space.
        EXPECT_EQ(number_item(c.value), std::string(c.text) + " ") << "value " << static_cast<double>(c.value);
    }
}

// z for Z = 0, p' = 0: the processor's 0 / 0 has its sign bit set.
TEST(NumberTextTest, ZeroDividedByZeroPrintsAsNegativeNan) {
    // volatile keeps the division at run time in long double, and the conversion to float keeps
    // the sign bit. −1 / 0 checks that an infinity keeps its minus.
    volatile long double zero = 0;
    EXPECT_EQ(single_to_text(static_cast<float>(zero / zero)), "-NAN");
    EXPECT_EQ(single_to_text(static_cast<float>(-1 / zero)), "-INF");
}

}  // namespace
