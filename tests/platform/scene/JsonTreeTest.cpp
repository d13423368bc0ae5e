/*
 * Checks the JSON reader against nlohmann's parser. Both read the same text, and expectSame then
 * walks the two trees side by side down to the single values, for short texts and for a whole city
 * scene. The last test covers texts that must be refused, and the reason given for each.
 */
#include "platform/scene/JsonTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace gc {
namespace {

// nlohmann's own tree is the reference: the same text must read as the same values.
void expectSame(const nlohmann::json& want, const JsonValue& got, const std::string& at) {
    // The traces nest as the function calls itself, so a failure prints the path to the value that
    // differs.
    SCOPED_TRACE(at);
    switch (want.type()) {
        case nlohmann::json::value_t::null:
            EXPECT_TRUE(got.isNull());
            break;
        case nlohmann::json::value_t::boolean:
            ASSERT_TRUE(got.isBoolean());
            EXPECT_EQ(got.boolean(), want.get<bool>());
            break;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            ASSERT_TRUE(got.isInteger());
            // Only numbers above INT64_MAX need the unsigned getter: 9223372036854775808 takes it,
            // 9223372036854775807 does not. The sign test is needed as well, because -1 converted
            // to unsigned would be 18446744073709551615 and look too large.
            if (want.get<std::uint64_t>() > std::uint64_t{INT64_MAX} && want.is_number_unsigned())
                EXPECT_EQ(got.unsignedInteger(), want.get<std::uint64_t>());
            else
                EXPECT_EQ(got.integer(), want.get<std::int64_t>());
            break;
        case nlohmann::json::value_t::number_float:
            // The kind is compared too, so that a float with a whole value, such as -0.0, does not
            // pass as an integer.
            ASSERT_EQ(got.kind(), JsonKind::Float);
            EXPECT_EQ(got.number(), want.get<double>());
            break;
        case nlohmann::json::value_t::string:
            ASSERT_TRUE(got.isString());
            EXPECT_EQ(got.string(), want.get<std::string>());
            break;
        case nlohmann::json::value_t::array:
            ASSERT_TRUE(got.isArray());
            // The loop indexes both arrays by the reference's size, so a shorter one has to stop
            // here.
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i)
                expectSame(want[i], got[i], at + "/" + std::to_string(i));
            break;
        case nlohmann::json::value_t::object: {
            ASSERT_TRUE(got.isObject());
            ASSERT_EQ(got.size(), want.size());
            // Entries come in the order of their keys, as the reference keeps them.
            auto entry = got.begin();
            // Each entry is checked both by walking and by looking up its key. The two iterators
            // can move together only because the sizes were found equal above.
            for (auto it = want.begin(); it != want.end(); ++it, ++entry) {
                EXPECT_EQ((*entry).key(), it.key());
                const auto found = got.find(it.key());
                ASSERT_TRUE(found) << it.key();
                expectSame(it.value(), *found, at + "/" + it.key());
            }
            EXPECT_FALSE(got.find("no such key"));
            break;
        }
        default:
            FAIL() << "a kind JSON text doesn't have";
    }
}

TEST(JsonTree, ReadsTheSameValuesAsTheReferenceParser) {
    // The integers lie at the limits of signed and unsigned 64-bit values. The keys of the last
    // object are written out of order, so entries walked as written would not match the reference,
    // which sorts them.
    const char* texts[] = {
        "0",
        R"("line\nbreak \"quoted\" \u00e9\ud83d\ude00")",
        "[]",
        "{}",
        "[[], {}, [[1, 2], [3, [4, 5]]], {\"b\": 1, \"a\": [6, {\"z\": null, \"y\": true}]}]",
        "[-9223372036854775808, 9223372036854775807, 9223372036854775808, "
        "18446744073709551615, 1e308, -0.0, 2.5, 1E-5]",
        R"({"k9": 9, "k1": 1, "k5": 5, "k3": 3, "k7": 7, "k2": 2, "k8": 8, "k4": 4, "k6": 6,
            "k0": 0, "": "empty key", "K": "capital"})",
    };
    for (const char* text : texts)
        expectSame(nlohmann::json::parse(text), JsonTree::parse(text).root(), text);
}

TEST(JsonTree, ReadsTheCityAsTheReferenceParserDoes) {
    std::ifstream in(std::string(GC_CONTENT_DIR) + "/templates/City/City.json", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // A file that could not be opened also reads as empty, so this stops the test before either
    // parser runs.
    ASSERT_FALSE(text.empty());
    const JsonTree tree = JsonTree::parse(text);
    expectSame(nlohmann::json::parse(text), tree.root(), "City");
}

TEST(JsonTree, RefusesWhatNoSceneNeeds) {
    // An unfinished text is reported just past its end: "[1, 2" has 5 characters, so the error is
    // at column 6, and the empty text fails at column 1.
    const std::pair<std::string, std::string> cases[] = {
        {"[1, 2", "parse error at line 1, column 6"},
        {"", "parse error at line 1, column 1"},
        {R"({"a": 1, "b": {"c": 2, "c": 3}})", "the key \"c\" is written twice in one object"},
        {std::string(501, '[') + std::string(501, ']'), "nested more than 500 levels deep"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        try {
            JsonTree::parse(text);
            // Reached only when the parser accepted the text without throwing.
            ADD_FAILURE() << "read";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
    const std::string deepest = std::string(500, '[') + std::string(500, ']');
    // 500 levels are the most that is read, one fewer than the refused case above. Each array
    // counts as one value, the innermost empty one included.
    EXPECT_EQ(JsonTree::parse(deepest).values(), 500u);
}

}  // namespace
}  // namespace gc
