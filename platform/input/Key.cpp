/*
 * Translates between keys and their names through one table, in which a key's number is its index.
 * The table is filled in the order of the enum, so a key added or moved there needs the same
 * change here.
 */
#include "platform/input/Key.h"

#include <array>
#include <string>

namespace gc {

namespace {

// In the order of Key.
const std::array<std::string, kKeyCount>& names() {
    static const std::array<std::string, kKeyCount> table = [] {
        std::array<std::string, kKeyCount> t;
        std::size_t i = 0;
        for (char c = 'a'; c <= 'z'; ++c)
            t[i++] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c)
            t[i++] = std::string(1, c);
        for (const char* word : {"space", "escape", "enter", "tab", "backspace", "up", "down",
                                 "left", "right", "shift", "ctrl", "alt"})
            t[i++] = word;
        // 26 letters, 10 digits and 12 words come first, so "f1" lands at index 48, the value of
        // Key::F1.
        for (int f = 1; f <= 12; ++f)
            t[i++] = "f" + std::to_string(f);
        return t;
    }();
    return table;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    std::string folded(name);
    // Only one-letter names are folded: "W" finds "w", but "Space" finds nothing.
    if (folded.size() == 1 && folded[0] >= 'A' && folded[0] <= 'Z')
        folded[0] = static_cast<char>(folded[0] - 'A' + 'a');
    const auto& table = names();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == folded)
            return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key key) {
    return names()[static_cast<std::size_t>(key)];
}

}  // namespace gc
