/*
 * Checks hex parsing, where bad text gives an empty optional, and the arithmetic on all four
 * channels including alpha.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace engine {
namespace {

TEST(Color, FromHexParsesBothLengthsAndRejectsTheRest) {
    EXPECT_EQ(Color::FromHex("#FF0000"), Color::Red());
    // Lower-case digits are accepted, and the fourth pair is alpha: 0x80 is 128 of 255.
    EXPECT_EQ(Color::FromHex("#00ff0080"), Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_EQ(Color::FromHex("#336699"), Color(0.2f, 0.4f, 0.6f));
    // Each entry breaks one rule: a missing '#', a wrong number of digits, or, as in "#12345 ",
    // the right length with a character that is no hex digit.
    for (std::string_view bad : {"", "#", "FF0000", "#FF00", "#FF0000F", "#GG0000", "#12345 ", "#FF0000FF00"})
        EXPECT_EQ(Color::FromHex(bad), std::nullopt) << '"' << bad << '"';
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // The factor 2 is clamped to 1.
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 2), Color::Red());
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.25f, 0.5f));
    // Scaling by a number scales alpha too, and the sum below lets alpha reach 2 without clamping.
    EXPECT_EQ(Color(1, 0.5f, 0, 1) * 0.5f, Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(Color::Red() + Color::Green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color().a, 1.0f);
}

}  // namespace
}  // namespace engine
