#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Checked.h"

namespace gc {

// RGBA rows as OpenGL reads them (bottom row first) to an image's rows (top row first),
// fully opaque: what blending left in the alpha channel is not meant to show.
std::vector<std::uint8_t> framebufferToImage(const std::vector<std::uint8_t>& rgba,
                                             glm::ivec2 size);

// "screenshot-YYYYMMDD-HHMMSS.png" in `folder` for `when` (local time), with "-2", "-3", …
// added when that name is taken.
std::filesystem::path screenshotPath(const std::filesystem::path& folder, std::time_t when);

// Saves what was drawn into the current framebuffer as a PNG; refused when the file can't be
// written. Needs a current OpenGL context.
Checked<> saveScreenshot(const std::filesystem::path& file, glm::ivec2 size);

}  // namespace gc
