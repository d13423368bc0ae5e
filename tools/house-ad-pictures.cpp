// Writes the picture files of N house ads into a data folder, as a download would leave them,
// so that runs and tests can show house ads without fetching anything.
//
//   house-ad-pictures DATA_DIR N

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/image/ImageCodec.h"
#include "tools/WriteFile.h"

namespace {

// A gradient with stripes in the ad's own hue: a few kilobytes, well over the size under which
// the game takes a file for a broken download.
gc::Texture picture(int number, int width, int height) {
    gc::Texture t(width, height, gc::PixelFormat::RGB24);
    const float hue = static_cast<float>(number % 6) / 6.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float stripe = ((x / 16 + y / 16) % 2) ? 0.25f : 0.0f;
            t.setPixel(x, y,
                       {hue + stripe, static_cast<float>(x) / width, static_cast<float>(y) / height,
                        1.0f});
        }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: house-ad-pictures DATA_DIR N\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int count = std::atoi(argv[2]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const struct {
        const char* name;
        int width, height;
    } files[] = {
        {"banner.jpg", 320, 50}, {"thumbnail.jpg", 128, 128}, {"interstitial.jpg", 640, 360}};
    for (int i = 0; i < count; ++i)
        for (const auto& f : files) {
            if (!writeFile("house-ad-pictures", folder / ("CustomAd" + std::to_string(i) + f.name),
                           gc::ImageCodec::encodeJpeg(picture(i, f.width, f.height))))
                return 1;
        }
    return 0;
}
