#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gc {

// The fewest digits that read back as the same float: 200 -> "200", 12.5 -> "12.5".
std::string shortestFloat(float value);
std::string shortestDouble(double value);

// At most `max` bytes of `text`, cut on a character boundary, with "..." where it was cut.
std::string cutShort(std::string_view text, std::size_t max);
// For error lines: in double quotes, and cut short, since outside text may be of any length.
std::string inQuotes(std::string_view text);

}  // namespace gc
