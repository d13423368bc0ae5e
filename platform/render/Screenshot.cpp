/*
 * Turns what OpenGL has drawn into a PNG on disk. saveScreenshot reads the pixels back, has
 * framebufferToImage flip them and make them opaque, then writes the result; screenshotPath picks
 * a free name and touches no pixels.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>
#include "platform/render/Gl.h"

#include <cstring>

namespace gc {

std::vector<std::uint8_t> framebufferToImage(const std::vector<std::uint8_t>& rgba,
                                             glm::ivec2 size) {
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> image(row * size.y);
    // With three rows, image row 0 comes from rgba row 2 and row 2 from row 0. rgba must hold
    // size.x * size.y * 4 bytes.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&image[row * y], &rgba[row * (size.y - 1 - y)], row);
    for (std::size_t i = 3; i < image.size(); i += 4)
        image[i] = 255;
    return image;
}

std::filesystem::path screenshotPath(const std::filesystem::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("screenshot-") + stamp;
    std::filesystem::path file = folder / (base + ".png");
    // The plain name counts as the first, so a second shot within the same second gets "-2".
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / (base + "-" + std::to_string(n) + ".png");
    return file;
}

Checked<> saveScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0)
        return Checked<>::failure("nothing drawn to save");
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    // Padding would break the row arithmetic: at alignment 8 an odd width adds four bytes a row
    // and the read overruns pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const std::vector<std::uint8_t> image = framebufferToImage(pixels, size);
    if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, image.data(), size.x * 4))
        return Checked<>::failure("cannot write " + file.string());
    return Checked<>::success();
}

}  // namespace gc
