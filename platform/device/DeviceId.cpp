/*
 * Reads the identifier from its file, or makes and stores a new one when the file can't be opened
 * or its first line is malformed. A failed rename is only logged: the new identifier is still
 * returned and kept as current for this run.
 */
#include "platform/device/DeviceId.h"

#include <fstream>
#include <random>

#include "platform/device/DebugLog.h"

namespace gc {

namespace {

bool wellFormed(const std::string& id) {
    if (id.size() != 32)
        return false;
    // Lower case only, matching what fresh makes; an upper-case digit counts as damage.
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::string fresh() {
    std::random_device random;
    const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += digits[random() % 16];
    return id;
}

}  // namespace

std::string DeviceId::load(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    std::string id;
    if (std::ifstream in(file); in) {
        std::getline(in, id);
        if (!wellFormed(id)) {
            DebugLog::write("device id in " + file.string() + " is damaged; a new one is made");
            id.clear();
        }
    }
    if (id.empty()) {
        id = fresh();
        // Written to a side file first, so a crash mid-write leaves no half identifier.
        const std::filesystem::path side = file.string() + ".new";
        std::error_code ignored;
        {
            // The enclosing block closes the stream, and so flushes it, before the rename puts the
            // file in place.
            std::ofstream out(side, std::ios::trunc);
            out << id << '\n';
        }
        std::filesystem::rename(side, file, ignored);
        if (ignored)
            DebugLog::write("device id not stored in " + file.string() + ": " + ignored.message());
    }
    current_ = id;
    return id;
}

}  // namespace gc
