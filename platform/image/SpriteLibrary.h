#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/image/Sprite.h"

namespace gc {

// The sprites that scenes name, each read from NAME.png in one folder (the content's sprites)
// when first asked for and kept. A name with no readable picture, or one that would reach
// outside the folder, gives none and one line in the debug log.
class SpriteLibrary {
  public:
    explicit SpriteLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::shared_ptr<const Sprite> find(const std::string& name);

    // Names are words of letters, digits, '_' and '-', separated by single '/'.
    static bool validName(const std::string& name);

    // The one the UI is drawn from, while a game runs.
    static SpriteLibrary* current() { return current_; }
    static void setCurrent(SpriteLibrary* library) { current_ = library; }

  private:
    std::shared_ptr<const Sprite> load(const std::string& name) const;

    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;  // null: none
    static inline SpriteLibrary* current_ = nullptr;
};

}  // namespace gc
