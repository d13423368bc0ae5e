/*
 * Checks that key names turn into keys and back, and that an unknown name gives an empty optional
 * instead of some default key.
 */
#include <gtest/gtest.h>

#include "platform/input/Key.h"

namespace gc::test {
namespace {

TEST(Key, NamesReadAsKeys) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    // Single letters read in either case, but longer names only in lower case: "A" is a key while
    // "Space" and "F12" are not.
    const Case cases[] = {
        {"a", Key::A},           {"A", Key::A},         {"z", Key::Z},
        {"0", Key::Num0},        {"9", Key::Num9},      {"space", Key::Space},
        {"escape", Key::Escape}, {"ctrl", Key::Ctrl},   {"alt", Key::Alt},
        {"f1", Key::F1},         {"f12", Key::F12},     {"Space", std::nullopt},
        {"F12", std::nullopt},   {"f13", std::nullopt}, {"f0", std::nullopt},
        {"", std::nullopt},      {"aa", std::nullopt},  {"-", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyFromName(c.name), c.key);
        if (c.key) {
            // Compares keys and not text, since "a" and "A" both lead to Key::A and only one
            // spelling can come back.
            EXPECT_EQ(keyFromName(keyName(*c.key)), c.key);
        }
    }
}

}  // namespace
}  // namespace gc::test
