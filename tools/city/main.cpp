// Lays out the city for a seed and writes it into the content as the template City/City,
// which the gameplay scene puts in, and City/Skyline, the menu's view of it. The same seed
// always gives the same bytes.
//
//   city CONTENT_DIR [SEED]

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/WriteFile.h"
#include "tools/city/CityPlan.h"
#include "tools/city/CitySceneWriter.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: city CONTENT_DIR [SEED]\n";
        return 2;
    }
    std::uint64_t seed = 1;
    if (argc == 3) {
        const std::string text = argv[2];
        std::size_t used = 0;
        try {
            seed = std::stoull(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != text.size()) {
            std::cerr << "city: the seed must be a whole number, got \"" << text << "\"\n";
            return 2;
        }
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "templates" / "City";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "city: cannot make " << folder.string() << ": " << error.message() << '\n';
        return 1;
    }
    const city::CityPlan plan(seed);
    const city::CitySceneWriter writer(plan);
    const auto write = [&](const char* file, const std::string& text) {
        return writeFile("city", folder / file,
                         std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    return write("City.json", writer.text()) && write("Skyline.json", writer.skylineText()) ? 0 : 1;
}
