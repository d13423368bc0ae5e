// Draws the game's own sprites and writes them as PNG files into the content's sprites folder,
// so that the pictures stay reproducible from this source.
//
//   sprite-pictures SPRITES_DIR

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <iostream>

#include <glm/glm.hpp>

#include "platform/image/ImageCodec.h"
#include "tools/WriteFile.h"

namespace {

const glm::vec4 kOrange{0.95f, 0.62f, 0.15f, 1.0f};
const glm::vec4 kRope{0.93f, 0.90f, 0.82f, 1.0f};

struct Tower {
    int left, width, height;
};

// Orange towers with rows of lit windows, every other one dark, standing on the bottom row.
void drawTowers(gc::Texture& t, std::initializer_list<Tower> towers) {
    for (const Tower& tower : towers)
        for (int y = 0; y < tower.height; ++y)
            for (int x = tower.left; x < tower.left + tower.width; ++x) {
                const bool window = (x - tower.left) % 10 >= 4 && (x - tower.left) % 10 < 8 &&
                                    y % 14 >= 6 && y % 14 < 11 && y < tower.height - 6;
                const glm::vec4 c =
                    window && ((x / 10 + y / 14) % 3) ? glm::vec4(1, 0.9f, 0.6f, 1) : kOrange;
                t.setPixel(x, y, c);
            }
}

// A rope that sags from one roof to another, as a parabola.
void drawRope(gc::Texture& t, glm::vec2 from, glm::vec2 to, float sag) {
    for (int i = 0; i <= 400; ++i) {
        const float s = static_cast<float>(i) / 400;
        const glm::vec2 p = glm::mix(from, to, s) + glm::vec2(0, -sag * 4 * s * (1 - s));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                t.setPixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy, kRope);
    }
}

// A skyline with a rope slung from the tallest tower to another roof: the logo the loading
// screen fades in.
gc::Texture logo() {
    gc::Texture t(384, 192, gc::PixelFormat::RGBA32);
    drawTowers(t, {{8, 40, 70},
                   {52, 34, 110},
                   {90, 52, 150},
                   {146, 30, 90},
                   {180, 46, 128},
                   {230, 38, 76},
                   {272, 56, 140},
                   {332, 44, 96}});
    drawRope(t, {116, 150}, {300, 140}, 60);
    return t;
}

// The program's icon for desktop menus: three towers and the rope on a night-blue square.
gc::Texture icon() {
    constexpr int kSize = 256;
    gc::Texture t(kSize, kSize, gc::PixelFormat::RGBA32);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            t.setPixel(x, y, glm::vec4(0.10f, 0.14f, 0.30f, 1));
    drawTowers(t, {{24, 56, 150}, {98, 64, 210}, {180, 52, 170}});
    drawRope(t, {130, 210}, {206, 170}, 40);
    return t;
}

// The aim marks, white on clear so that the game tints them; each shape tells its meaning
// without its colour. 64 x 64, drawn with soft edges.
constexpr int kMarkSide = 64;

template <class Coverage>
gc::Texture mark(Coverage coverage) {
    gc::Texture t(kMarkSide, kMarkSide, gc::PixelFormat::RGBA32);
    for (int y = 0; y < kMarkSide; ++y)
        for (int x = 0; x < kMarkSide; ++x) {
            // From the middle, in units of half the side.
            const glm::vec2 p((x + 0.5f) / (kMarkSide / 2.0f) - 1,
                              (y + 0.5f) / (kMarkSide / 2.0f) - 1);
            t.setPixel(x, y, glm::vec4(1, 1, 1, glm::clamp(coverage(p), 0.0f, 1.0f)));
        }
    return t;
}

// How much of a pixel a band of half-width `half` around distance 0 covers.
float band(float distance, float half) {
    constexpr float kPixel = 2.0f / kMarkSide;
    return glm::clamp((half - std::abs(distance)) / kPixel + 0.5f, 0.0f, 1.0f);
}

// A building: a ring with a dot, a target that will take.
gc::Texture aimBuilding() {
    return mark([](glm::vec2 p) {
        const float r = glm::length(p);
        return std::max(band(r - 0.78f, 0.09f), band(r, 0.16f));
    });
}

// A vehicle: four hooks at the corners, closing on a dot, for a pull.
gc::Texture aimVehicle() {
    return mark([](glm::vec2 p) {
        const glm::vec2 a = glm::abs(p);
        const float corner = std::max(std::min(band(a.x - 0.85f, 0.08f), band(a.y - 0.62f, 0.31f)),
                                      std::min(band(a.y - 0.85f, 0.08f), band(a.x - 0.62f, 0.31f)));
        return std::max(corner, band(glm::length(p), 0.16f));
    });
}

// Nothing: a thin cross, open in the middle.
gc::Texture aimNothing() {
    return mark([](glm::vec2 p) {
        const glm::vec2 a = glm::abs(p);
        const float arm = std::max(std::min(band(a.x, 0.07f), band(a.y - 0.6f, 0.3f)),
                                   std::min(band(a.y, 0.07f), band(a.x - 0.6f, 0.3f)));
        return arm;
    });
}

// The radar's disc: dark and see-through inside, a light rim, and a faint ring at half range.
gc::Texture radarDisc() {
    constexpr int kSide = 128;
    gc::Texture t(kSide, kSide, gc::PixelFormat::RGBA32);
    const float half = kSide / 2.0f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - half) / half;
            glm::vec4 c(0.05f, 0.06f, 0.12f, 0.62f);
            if (std::abs(r - 0.5f) < 0.012f)
                c = glm::vec4(0.55f, 0.65f, 0.75f, 0.5f);
            if (r > 0.94f)
                c = glm::vec4(0.75f, 0.82f, 0.9f, 0.95f);
            // Soft outer edge, a pixel wide.
            c.a *= glm::clamp((1.0f - r) * half, 0.0f, 1.0f);
            t.setPixel(x, y, c);
        }
    return t;
}

// A round white dot, tinted by the radar to its marker's colour.
gc::Texture radarDot() {
    constexpr int kSide = 16;
    gc::Texture t(kSide, kSide, gc::PixelFormat::RGBA32);
    const float half = kSide / 2.0f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - half);
            t.setPixel(x, y, glm::vec4(1, 1, 1, glm::clamp(half - r, 0.0f, 1.0f)));
        }
    return t;
}

// A white arrowhead pointing up, which the radar turns to point the way.
gc::Texture radarPointer() {
    constexpr int kSide = 32;
    gc::Texture t(kSide, kSide, gc::PixelFormat::RGBA32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The tip at the top middle, the base corners at the bottom, a notch in the base.
            const float u = (x + 0.5f) / kSide - 0.5f, v = (y + 0.5f) / kSide;
            const bool inside =
                std::abs(u) < 0.5f * (1.0f - v) && v > 0.3f * (1.0f - 2 * std::abs(u)) + 0.02f;
            t.setPixel(x, y, glm::vec4(1, 1, 1, inside ? 1.0f : 0.0f));
        }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sprite-pictures SPRITES_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    struct Picture {
        const char* name;
        gc::Texture texture;
    };
    const Picture pictures[] = {{"logo.png", logo()},
                                {"icon.png", icon()},
                                {"aim-building.png", aimBuilding()},
                                {"aim-vehicle.png", aimVehicle()},
                                {"aim-nothing.png", aimNothing()},
                                {"radar-disc.png", radarDisc()},
                                {"radar-dot.png", radarDot()},
                                {"radar-pointer.png", radarPointer()}};
    for (const Picture& p : pictures)
        if (!writeFile("sprite-pictures", folder / p.name, gc::ImageCodec::encodePng(p.texture)))
            return 1;
    return 0;
}
