/*
 * Checks the text made from numbers and the shortening of long strings. The number tests want the
 * fewest digits that still tell the value apart from its neighbours, in plain form for everyday
 * sizes.
 */
#include <gtest/gtest.h>

#include "platform/core/TextFormat.h"

namespace gc::test {
namespace {

TEST(ShortestFloat, WholeValuesShowNoDecimalsAndFractionsKeepTheirs) {
    // Plain digits end between 1e14 and 1e15 on the large side and between 1e-4 and 1e-5 on the
    // small side. The float nearest to 1e14 is 100000000376832, and that is what gets written.
    // Negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {200.0f, "200"},  {187.5f, "187.5"},           {0.1f, "0.1"},
        {-0.0f, "0"},     {1.0f / 3.0f, "0.33333334"}, {-12.25f, "-12.25"},
        {1e-5f, "1e-05"}, {1234567.0f, "1234567"},     {0.001f, "0.001"},
        {3e20f, "3e+20"}, {1e6f, "1000000"},           {1e-4f, "0.0001"},
        {1e15f, "1e+15"}, {1e14f, "100000000376832"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(shortestFloat(value), text) << value;
}

// Game time is a double: a float's digits would hide what the clock really reads.
TEST(ShortestDouble, KeepsEveryDigitADoubleNeeds) {
    const std::pair<double, const char*> cases[] = {
        {2.0, "2"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e-7, "1e-07"},
        {110.01666666666667, "110.01666666666667"},
        {-0.0, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(shortestDouble(value), text) << value;
}

TEST(CutShort, KeepsWholeCharactersAndMarksTheCut) {
    struct Case {
        const char* text;
        std::size_t max;
        const char* expected;
    };
    // The limit counts bytes and leaves out the dots. In the é case byte 3 is only half of the
    // letter, so the cut moves back to 2.
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc..."},
        {"", 0, ""},
        {"ab\xc3\xa9", 3, "ab..."},    // é is two bytes: not split
        {"a\xe2\x82\xac", 3, "a..."},  // so is the euro sign's three
        {"\xe2\x82\xac\xe2\x82\xac", 3, "\xe2\x82\xac..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cutShort(c.text, c.max), c.expected);
    }
    EXPECT_EQ(inQuotes("Canvas/Title"), "\"Canvas/Title\"");
    // Quoted text is cut after 100 bytes.
    EXPECT_EQ(inQuotes(std::string(5000, 'x')), "\"" + std::string(100, 'x') + "...\"");
}

}  // namespace
}  // namespace gc::test
