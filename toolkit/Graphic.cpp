/*
 * Colour arithmetic, pixel and world conversions, texture edits, and loading and saving of
 * pictures. RescaleTexture and GrayScaleTexture change the texture they are given, while cropping
 * and rotating build a new one; edits that write single pixels finish with apply. Loading runs
 * from LoadImage, which resolves a name in the data folder, through LoadTexture to readPicture,
 * which checks the size before it reads and decodes. Failures are passed back as Checked values or
 * written to the log.
 */
#include "toolkit/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/device/DebugLog.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScale.h"
#include "platform/storage/DataFolder.h"

namespace gc {

namespace {

namespace fs = std::filesystem;

// A house-ad picture is a few hundred kilobytes; anything this big is not one of ours.
constexpr std::uintmax_t kLargestFile = 64u << 20;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

glm::vec4 grey(glm::vec4 c, float v) {
    return {v, v, v, c.a};
}

const glm::vec4 kWhite{1.0f};

// The size is checked against the fixed limit and then charged to the budget, if there is one,
// before any memory is set aside, so a refused file costs no allocation.
Checked<Texture> readPicture(const std::string& file, const DecodeLimits& limits) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec)
        return Checked<Texture>::failure(ec.message());
    if (size > kLargestFile)
        return Checked<Texture>::failure("larger than 64 MiB");
    if (limits.budget && !limits.budget->spendFile(static_cast<std::size_t>(size)))
        return Checked<Texture>::failure(
            "its " + std::to_string(size) + " bytes would go past what is left to read (" +
            std::to_string(limits.budget->fileBytesLeft()) + " bytes)");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file cut short since its size was taken decodes as the truncated file it now is.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ImageCodec::decode(bytes, limits);
}

}  // namespace

glm::vec4 Graphic::ToGray(glm::vec4 c) {
    // Squeezes the mean into a narrow light band: black becomes 0.6 and white 0.8.
    return grey(c, (c.r + c.g + c.b) / 15.0f + 0.6f);
}

glm::vec4 Graphic::ToGray2(glm::vec4 c) {
    // The mean raised by 0.1, so black becomes 0.1 and a mid grey of 0.5 becomes 0.6.
    // GrayScaleTexture uses this one.
    return grey(c, (c.r + c.g + c.b) / 3.0f + 0.1f);
}

float Graphic::ColorDifference(glm::vec4 c1, glm::vec4 c2) {
    // A weighted sum of squares with no root taken, fit for comparing differences, not for use as
    // a distance. Green counts most: opaque black against opaque white gives 2 + 4 + 3 = 9.
    const glm::vec4 d = c1 - c2;
    return 2 * d.r * d.r + 4 * d.g * d.g + 3 * d.b * d.b + d.a * d.a;
}

float Graphic::ColorDifference2(glm::vec4 c1, glm::vec4 c2) {
    // Alpha is left out; for channels between 0 and 1 the result runs from 0 to 3.
    return std::fabs(c1.r - c2.r) + std::fabs(c1.g - c2.g) + std::fabs(c1.b - c2.b);
}

glm::vec4 Graphic::Get32BitColor(glm::vec4 c) {
    // Cuts down to eighths: 0.7 becomes 5.6, then 5, then 0.625, while 1 stays 1.
    const auto step = [](float v) { return std::trunc(v * 8.0f) / 8.0f; };
    return {step(c.r), step(c.g), step(c.b), c.a};
}

Checked<glm::vec4> Graphic::HexToColor(const std::string& hex) {
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 2;
        // A text that ends too early counts as a bad digit, so short input fails instead of
        // reading past its end. "FF8000" gives 1, about 0.502 and 0; a leading "#" is refused.
        const int high = at + 1 < hex.size() ? hexDigit(hex[at]) : -1;
        const int low = at + 1 < hex.size() ? hexDigit(hex[at + 1]) : -1;
        if (high < 0 || low < 0)
            return Checked<glm::vec4>::failure("colour \"" + hex +
                                               "\" is not six hexadecimal digits RRGGBB");
        channels[i] = (high * 16 + low) / 255.0f;
    }
    return Checked<glm::vec4>::success({channels[0], channels[1], channels[2], 1.0f});
}

std::string Graphic::ColorToHex(glm::vec4 color) {
    // Channels outside 0 to 1 are held at the ends, so the text stays six digits that read back.
    const auto byte = [](float v) { return std::clamp(static_cast<int>(v * 255.0f), 0, 255); };
    // Six digits and the terminator need seven characters, which holds only because byte keeps
    // each channel to two digits.
    char out[8];
    std::snprintf(out, sizeof out, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return out;
}

glm::ivec2 Graphic::WorldToImagePixel(glm::vec2 mouseWorldPosition, glm::vec2 imagePosition,
                                      glm::vec2 imageWorldSize, glm::ivec2 imagePixelSize) {
    // imagePosition is the image's centre, so half the size is added to measure from its corner.
    // For an image 4 wide at 10 with 100 pixels, a point at 11 gives 3 / 4 * 100 = 75.
    const glm::vec2 f = (mouseWorldPosition + imageWorldSize / 2.0f - imagePosition) /
                        imageWorldSize * glm::vec2(imagePixelSize);
    // floor, not a plain cast, keeps points just before the edge at -1 instead of 0. Points
    // outside are not clamped, so the caller has to check the range.
    return {static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y))};
}

glm::vec2 Graphic::ImageToWorldPosition(glm::ivec2 pixel, glm::vec2 imagePosition,
                                        glm::vec2 imageWorldSize, glm::ivec2 imagePixelSize) {
    // Adding 0.5 aims at the middle of the pixel: in the same example, pixel 75 gives 11.02.
    return imagePosition +
           imageWorldSize * ((glm::vec2(pixel) + 0.5f) / glm::vec2(imagePixelSize)) -
           imageWorldSize / 2.0f;
}

Texture& Graphic::RescaleTexture(Texture& texture, int size) {
    const int w = texture.width(), h = texture.height();
    int newW = 0, newH = 0;
    // The longer side is brought down to size and never enlarged, and the other follows in
    // proportion: 800 by 600 with size 400 becomes 400 by 300.
    if (w > h) {
        newW = std::min(size, w);
        newH = static_cast<int>(static_cast<double>(newW) * h / w);
    } else if (h > 0) {
        // The test on h keeps an empty texture away from the division below.
        newH = std::min(size, h);
        newW = static_cast<int>(static_cast<double>(newH) * w / h);
    }
    rescaleBilinear(texture, newW, newH);
    return texture;
}

std::shared_ptr<Texture> Graphic::CropTexture(const Texture& texture, int width, int height) {
    auto out = std::make_shared<Texture>(width, height, PixelFormat::RGB24);
    // Centres the source in the result. A source 60 wide in a result 100 wide gets dx = 20 and
    // white margins; a wider source gets a negative dx and loses its edges.
    const int dx = width / 2 - texture.width() / 2;
    const int dy = height / 2 - texture.height() / 2;
    for (int j = 0; j < out->height(); ++j)
        for (int i = 0; i < out->width(); ++i) {
            const int x = i - dx, y = j - dy;
            const bool inside = x >= 0 && y >= 0 && x < texture.width() && y < texture.height();
            out->setPixel(i, j, inside ? texture.getPixel(x, y) : kWhite);
        }
    out->apply();
    return out;
}

std::shared_ptr<Texture> Graphic::CropTexture(const Texture& texture, int widthRatio,
                                              int heightRatio, glm::vec2 pivot) {
    const int sw = texture.width(), sh = texture.height();
    int left = 0, bottom = 0, cw = sw, ch = sh;
    const auto limit = [](int v, int high) { return v < 0 ? 0 : (v > high ? high : v); };
    // A source wider than the asked ratio loses width, otherwise height; a ratio that is not
    // positive keeps the whole picture. From 1920 by 1080 at 1:1, cw is 1080 and a pivot of 0.5
    // puts left at 420.
    if (widthRatio > 0 && heightRatio > 0 && sh > 0 &&
        static_cast<double>(sw) / sh > static_cast<double>(widthRatio) / heightRatio) {
        cw = static_cast<int>(static_cast<long long>(sh) * widthRatio / heightRatio);
        // The pivot marks the wanted centre of the cut; limit moves the cut back inside the
        // source, so a pivot of 1 here gives left = 840, not 1380.
        left = limit(static_cast<int>(pivot.x * sw - 0.5f * cw), sw - cw);
    } else if (widthRatio > 0 && heightRatio > 0) {
        ch = static_cast<int>(static_cast<long long>(sw) * heightRatio / widthRatio);
        bottom = limit(static_cast<int>(pivot.y * sh - 0.5f * ch), sh - ch);
    }
    auto out = std::make_shared<Texture>(cw, ch, PixelFormat::RGB24);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            out->setPixel(x, y, texture.getPixel(left + x, bottom + y));
    out->apply();
    return out;
}

// A quarter turn, clockwise with y counted upwards. Width and height swap: in a 4 by 2 source,
// pixel (0, 0) goes to (0, 3) and (3, 0) goes to (0, 0).
std::shared_ptr<Texture> Graphic::RotateTexture(const Texture& source) {
    auto out =
        std::make_shared<Texture>(source.height(), source.width(), PixelFormat::RGBA32, true);
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x)
            out->setPixel(x, y, source.getPixel(source.width() - 1 - y, x));
    out->apply();
    return out;
}

std::shared_ptr<Sprite> Graphic::TextureToSprite(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    // The size has to be read before the pointer is moved away below. A null texture gives a
    // sprite with an empty rect.
    const float w = texture ? static_cast<float>(texture->width()) : 0.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 0.0f;
    sprite->texture = std::move(texture);
    sprite->rect = {0.0f, 0.0f, w, h};
    return sprite;
}

Texture& Graphic::GrayScaleTexture(Texture& texture) {
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixel(x, y, ToGray2(texture.getPixel(x, y)));
    texture.apply();
    return texture;
}

std::shared_ptr<Texture> Graphic::LoadTexture(const std::string& destination,
                                              const DecodeLimits& limits) {
    // Stays at 0 by 0 when the read is refused, so callers get a texture, never null, and can tell
    // failure by its size.
    auto texture = std::make_shared<Texture>(0, 0, PixelFormat::RGB24);
    Checked<Texture> read = readPicture(destination, limits);
    if (read)
        *texture = std::move(read).take();
    else
        DebugLog::write("picture " + destination + " refused: " + read.error());
    texture->wrapMode = WrapMode::Clamp;
    texture->apply();
    return texture;
}

std::shared_ptr<Sprite> Graphic::LoadImage(const std::string& name) {
    const Checked<fs::path> file = DataFolder::fileNamed(name);
    if (!file) {
        DebugLog::write("picture not loaded: " + file.error());
        return nullptr;
    }
    std::error_code ec;
    // A file that isn't there returns null without a log line, unlike a refused name. One that
    // exists but can't be decoded still gives a sprite, over an empty texture.
    if (!fs::exists(file.value(), ec))
        return nullptr;
    return TextureToSprite(LoadTexture(file.value().string()));
}

void Graphic::SaveImage(const Texture& texture, const std::string& name, bool overwrite) {
    const Checked<fs::path> file = DataFolder::fileNamed(name);
    if (!file) {
        DebugLog::write("picture not saved: " + file.error());
        return;
    }
    std::error_code ec;
    if (!overwrite && fs::exists(file.value(), ec))
        return;
    // Encoded before the file is opened, because opening truncates whatever was there.
    const std::vector<std::uint8_t> png = ImageCodec::encodePng(texture);
    std::ofstream out(file.value(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open stays failed through the write, so this check covers the
    // opening too.
    if (!out)
        DebugLog::write("picture " + file.value().string() + " not saved");
}

}  // namespace gc
