#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace gc {

// The keys the game and its scripts can name. Left and right modifier keys are one key.
enum class Key : unsigned char {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Escape,
    Enter,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    Shift,
    Ctrl,
    Alt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

// Lower-case names: "a", "7", "space", "escape", "f12". A single capital letter reads as its
// lower case; any other name is nullopt.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

}  // namespace gc
