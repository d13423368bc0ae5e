/*
 * Bounds a picture twice: admit judges the size before pixels are decoded, and fit brings the
 * decoded texture to the size that fitted derives from the source. The decoders call them in that
 * order.
 */
#include "platform/image/DecodeLimits.h"

#include <algorithm>
#include <cmath>

#include "platform/image/ImageScale.h"

namespace gc {

Checked<> DecodeLimits::admit(long long width, long long height, std::size_t rowBytes) const {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < 1 || height < 1)
        return Checked<>::failure(size + " has no pixels");
    if (width > kMaxSide || height > kMaxSide)
        return Checked<>::failure(size + " is larger than " + std::to_string(kMaxSide) + " a side");
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(height);
    // Spent last, so a picture refused for its sides costs the shared budget nothing; bytes once
    // spent are not returned if decoding fails later.
    if (budget && !budget->spendPixels(bytes))
        return Checked<>::failure(size + " would take the pixel memory past what is left (" +
                                  std::to_string(budget->pixelBytesLeft()) + " bytes)");
    return Checked<>::success();
}

glm::ivec2 DecodeLimits::fitted(int width, int height) const {
    if (fitWithin.x <= 0 || fitWithin.y <= 0)
        return {width, height};
    const double scale = std::min(
        {1.0, static_cast<double>(fitWithin.x) / width, static_cast<double>(fitWithin.y) / height});
    // Rounded, as the fitting side's product may land a hair under its bound.
    const auto side = [scale](int v, int bound) {
        // The lower bound matters for thin pictures: 1000 x 3 within 100 x 100 has scale 0.1, and
        // its height of 0.3 rounds to 0 but is kept at 1.
        return std::clamp(static_cast<int>(std::lround(v * scale)), 1, bound);
    };
    return {side(width, fitWithin.x), side(height, fitWithin.y)};
}

void DecodeLimits::fit(Texture& decoded, int sourceWidth, int sourceHeight) const {
    const glm::ivec2 size = fitted(sourceWidth, sourceHeight);
    if (size != glm::ivec2(decoded.width(), decoded.height()))
        rescaleBilinear(decoded, size.x, size.y);
}

}  // namespace gc
