/*
 * Runs one test over a table of byte strings and the code points they must decode to: valid
 * sequences of one to four bytes first, then malformed ones, after which decoding carries on with
 * the next byte.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "platform/render/Utf8.h"

namespace gc::test {
namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesTheCodePointsWithOneReplacementPerBadByte) {
    EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected) << GetParam().what;
}

// The Unicode replacement character; the four bytes of the case past U+10FFFF give four of it.
constexpr char32_t R = 0xFFFD;

// The stray continuation is split into two literals because \x takes in every hex digit after it,
// and b is one. The case with a nul passes its length, since a plain literal would end at the nul.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    ::testing::Values(Utf8Case{"empty", "", U""}, Utf8Case{"ascii", "Go 1!", U"Go 1!"},
                      Utf8Case{"two bytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                      Utf8Case{"three bytes", "\xE2\x82\xAC", U"\u20AC"},
                      Utf8Case{"four bytes", "\xF0\x9F\x9A\x97", U"\U0001F697"},
                      Utf8Case{"highest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                      Utf8Case{"stray continuation",
                               "a\x80"
                               "b",
                               std::u32string{U'a', R, U'b'}},
                      Utf8Case{"truncated at the end", "a\xE2\x82", std::u32string{U'a', R, R}},
                      Utf8Case{"truncated before ascii", "\xE2\x82x", std::u32string{R, R, U'x'}},
                      Utf8Case{"overlong slash", "\xC0\xAF", std::u32string{R, R}},
                      Utf8Case{"overlong three bytes", "\xE0\x80\xAF", std::u32string{R, R, R}},
                      Utf8Case{"surrogate", "\xED\xA0\x80", std::u32string{R, R, R}},
                      Utf8Case{"past U+10FFFF", "\xF4\x90\x80\x80", std::u32string{R, R, R, R}},
                      Utf8Case{"invalid lead", "\xF8\x88z", std::u32string{R, R, U'z'}},
                      Utf8Case{"nul kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) {
        std::string name = info.param.what;
        // GoogleTest allows only letters, digits and underscores here, so "past U+10FFFF" becomes
        // "past_U_10FFFF". Names must still differ after this.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

}  // namespace
}  // namespace gc::test
