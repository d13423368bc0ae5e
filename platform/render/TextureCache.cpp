/*
 * Mirrors textures into OpenGL on demand, with one shared white texture for whatever has no
 * pixels. name() searches the entries for the source, uploads it if it is new or its apply count
 * has changed, and returns a name that stays the same until sweep() deletes it. Callers bind the
 * name themselves, since an upload leaves no texture bound.
 */
#include "platform/render/TextureCache.h"

#include "platform/render/Gl.h"

#include <algorithm>

namespace gc {

namespace {

// Compares owners, not addresses: an entry's weak pointer keeps the old control block alive, so a
// new texture can't share it. This works for expired entries too, without locking them.
bool same(const std::weak_ptr<const Texture>& a, const std::shared_ptr<const Texture>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TextureCache::TextureCache() {
    Texture white(1, 1);
    white.setPixel(0, 0, glm::vec4(1.0f));
    glGenTextures(1, &white_);
    upload(white_, white);
}

TextureCache::~TextureCache() {
    for (const Entry& e : entries_)
        glDeleteTextures(1, &e.name);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::name(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->empty())
        return white_;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return same(e.texture, texture); });
    if (it == entries_.end()) {
        Entry e{texture, 0, texture->applyCount()};
        glGenTextures(1, &e.name);
        upload(e.name, *texture);
        entries_.push_back(e);
        return e.name;
    }
    if (it->applied != texture->applyCount()) {
        it->applied = texture->applyCount();
        upload(it->name, *texture);
    }
    return it->name;
}

void TextureCache::sweep() {
    std::erase_if(entries_, [](const Entry& e) {
        if (!e.texture.expired())
            return false;
        glDeleteTextures(1, &e.name);
        return true;
    });
}

void TextureCache::upload(unsigned name, const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows of an RGB texture are packed tight, whatever their width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgb = texture.format() == PixelFormat::RGB24;
    glTexImage2D(GL_TEXTURE_2D, 0, rgb ? GL_RGB8 : GL_RGBA8, texture.width(), texture.height(), 0,
                 rgb ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, texture.bytes().data());
    const GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (texture.mipmaps()) {
        // glTexImage2D replaced only the base level, so the smaller ones are made again at each
        // upload.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // OpenGL's default minifying filter reads mipmaps, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace gc
