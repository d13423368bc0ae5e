#pragma once

#include <string>
#include <string_view>

namespace gc {

// The code points of UTF-8 text. Every byte that doesn't start a well-formed sequence (stray
// continuation bytes, truncated or overlong sequences, surrogates, values past U+10FFFF)
// becomes one U+FFFD, so bad text still shows where it went wrong.
std::u32string decodeUtf8(std::string_view text);

}  // namespace gc
