#pragma once

#include <string>

namespace gc {

// The fewest digits that read back as the same float: 200 -> "200", 12.5 -> "12.5".
std::string shortestFloat(float value);
std::string shortestDouble(double value);

}  // namespace gc
