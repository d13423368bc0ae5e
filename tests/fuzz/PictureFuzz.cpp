// Any bytes as a picture file: decoded within the limits, or refused with one line; never
// anything else. Decoded twice, as a sprite is and as a house ad is (fitted, on a budget).
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "platform/image/ImageCodec.h"

namespace {

void check(const gc::Checked<gc::Texture>& decoded, glm::ivec2 largest) {
    if (!decoded) {
        if (decoded.error().empty() || decoded.error().find('\n') != std::string::npos)
            throw std::logic_error("a refusal that is not one line");
        return;
    }
    const gc::Texture& t = decoded.value();
    if (t.width() < 1 || t.height() < 1 || t.width() > largest.x || t.height() > largest.y)
        throw std::logic_error("a picture outside the limits");
    if (t.bytes().size() != static_cast<std::size_t>(t.width()) * t.height() * t.channels())
        throw std::logic_error("a picture whose pixels don't fill it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    constexpr int kSide = gc::DecodeLimits::kMaxSide;
    check(gc::ImageCodec::decode(file), {kSide, kSide});
    const glm::ivec2 screen{160, 90};
    gc::PictureBudget budget(0, 1u << 20);
    check(gc::ImageCodec::decode(file, {screen, &budget}), screen);
    return 0;
}
