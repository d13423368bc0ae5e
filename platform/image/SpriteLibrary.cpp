/*
 * Finds sprites by name, loading each from a PNG path under the library's folder on first request
 * and sharing the result afterwards. A load passes through the name check, the file's size and the
 * decoder in turn; a failure at one of them is logged and gives null.
 */
#include "platform/image/SpriteLibrary.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/device/DebugLog.h"
#include "platform/image/ImageCodec.h"

namespace gc {

namespace {

// A sprite is a few kilobytes; a file this big is not one.
constexpr std::uintmax_t kLargestFile = 16u << 20;

// Spelled out as ranges, so the answer doesn't depend on the locale.
bool wordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

}  // namespace

// Words parted by single slashes: wordStart stays true until the current word has a character, so
// "ui/coin" passes while "/ui", "ui//coin", "ui/" and the empty name fail. A dot is no word
// character, so "../coin" is refused too.
bool SpriteLibrary::validName(const std::string& name) {
    bool wordStart = true;
    for (char c : name) {
        if (c == '/') {
            if (wordStart)
                return false;
            wordStart = true;
        } else if (wordChar(c)) {
            wordStart = false;
        } else {
            return false;
        }
    }
    return !wordStart;
}

std::shared_ptr<const Sprite> SpriteLibrary::find(const std::string& name) {
    if (name.empty())
        return nullptr;
    const auto known = sprites_.find(name);
    if (known != sprites_.end())
        return known->second;
    std::shared_ptr<const Sprite> sprite = load(name);
    // A null is stored as well, so a name that failed is answered from the map without touching
    // the file or logging again.
    sprites_.emplace(name, sprite);
    return sprite;
}

std::shared_ptr<const Sprite> SpriteLibrary::load(const std::string& name) const {
    if (!validName(name)) {
        DebugLog::write("sprite \"" + name + "\" is no sprite name");
        return nullptr;
    }
    const std::filesystem::path file = folder_ / (name + ".png");
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kLargestFile) {
        DebugLog::write("sprite " + file.string() +
                        " not read: " + (ec ? ec.message() : std::string("too large")));
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // Default limits: no scaling and no shared budget, but the largest side still holds. The
    // signature decides the format, whatever the extension says.
    Checked<Texture> decoded = ImageCodec::decode(bytes);
    if (!decoded) {
        DebugLog::write("sprite " + file.string() + " refused: " + decoded.error());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(decoded).take());
    texture->wrapMode = WrapMode::Clamp;
    texture->apply();
    auto sprite = std::make_shared<Sprite>();
    // Covers the whole texture, and has to be set before the pointer is moved away below.
    sprite->rect = {0.0f, 0.0f, texture->width(), texture->height()};
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace gc
