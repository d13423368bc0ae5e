#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/image/Texture.h"

namespace gc {

// The OpenGL copies of the textures the window draws. A texture is uploaded when it is first
// drawn and again after each apply, and its copy goes once the texture itself is gone. Needs
// a current OpenGL context throughout.
class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture's OpenGL name, uploaded if its pixels changed; the plain white texture
    // for none or an empty one.
    unsigned name(const std::shared_ptr<const Texture>& texture);
    unsigned white() const { return white_; }

    // Lets go of the copies of textures that no longer exist.
    void sweep();

  private:
    struct Entry {
        // Held weakly, so a new texture at a freed one's address is never taken for it.
        std::weak_ptr<const Texture> texture;
        unsigned name = 0;
        unsigned applied = 0;
    };
    static void upload(unsigned name, const Texture& texture);

    std::vector<Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace gc
