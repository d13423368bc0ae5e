#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gc {

// Plain decimal numbers only: "nan", "inf" and hex would make text such as a label's
// "Infinity" compare as a number.
std::optional<int> parseInt(std::string_view text);
std::optional<long long> parseLong(std::string_view text);
std::optional<double> parseNumber(std::string_view text);
// Numbers separated by spaces, as a vector prints: "1 2 3". Empty when any isn't one.
std::vector<double> parseNumbers(std::string_view text);

}  // namespace gc
