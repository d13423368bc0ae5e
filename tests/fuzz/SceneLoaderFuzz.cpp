// Any bytes as a scene file, among the shipped templates: loaded, or refused with one line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/AllComponents.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

// A content folder whose templates are the game's own, made once per process.
const fs::path& contentFolder() {
    static const fs::path dir = [] {
        const fs::path d =
            fs::temp_directory_path() / ("gc-fuzz-scene-" + std::to_string(getpid()));
        fs::create_directories(d / "scenes");
        fs::remove(d / "templates");
        fs::create_directory_symlink(fs::path(GC_CONTENT_DIR) / "templates", d / "templates");
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gc::describeAllComponents();
    const fs::path& dir = contentFolder();
    std::ofstream(dir / "scenes" / "fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        gc::SceneLoader(dir).loadScene("fuzz");
    } catch (const gc::SceneLoadError& e) {
        if (std::string(e.what()).find('\n') != std::string::npos)
            throw std::logic_error("a refusal of more than one line");
    }
    return 0;
}
