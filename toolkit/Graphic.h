#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Checked.h"
#include "platform/image/DecodeLimits.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture.h"

namespace gc {

// Colour formulas, image-in-the-world mapping and texture operations of the toolkit.
// Colours are r, g, b, a floats, nominally 0 to 1, never clamped here.
class Graphic {
  public:
    static glm::vec4 ToGray(glm::vec4 c);
    static glm::vec4 ToGray2(glm::vec4 c);
    static float ColorDifference(glm::vec4 c1, glm::vec4 c2);
    static float ColorDifference2(glm::vec4 c1, glm::vec4 c2);
    static glm::vec4 Get32BitColor(glm::vec4 c);
    // Six hexadecimal digits, RRGGBB, either case, no '#'; later characters are ignored.
    static Checked<glm::vec4> HexToColor(const std::string& hex);
    static std::string ColorToHex(glm::vec4 color);

    static glm::ivec2 WorldToImagePixel(glm::vec2 mouseWorldPosition, glm::vec2 imagePosition,
                                        glm::vec2 imageWorldSize, glm::ivec2 imagePixelSize);
    static glm::vec2 ImageToWorldPosition(glm::ivec2 pixel, glm::vec2 imagePosition,
                                          glm::vec2 imageWorldSize, glm::ivec2 imagePixelSize);

    // Keeps the aspect ratio and never enlarges: the longer side becomes at most `size`.
    static Texture& RescaleTexture(Texture& texture, int size);
    // The source centred on a white canvas of this size.
    static std::shared_ptr<Texture> CropTexture(const Texture& texture, int width, int height);
    // The largest widthRatio : heightRatio cut, centred on the pivot as far as the source allows.
    static std::shared_ptr<Texture> CropTexture(const Texture& texture, int widthRatio,
                                                int heightRatio, glm::vec2 pivot);
    // A quarter turn clockwise.
    static std::shared_ptr<Texture> RotateTexture(const Texture& source);
    static std::shared_ptr<Sprite> TextureToSprite(std::shared_ptr<Texture> texture);
    static Texture& GrayScaleTexture(Texture& texture);

    // Empty, with one line in the debug log, when the file can't be read or is refused by the
    // limits or the decoder. A budget in the limits is also spent on the file's bytes.
    static std::shared_ptr<Texture> LoadTexture(const std::string& destination,
                                                const DecodeLimits& limits = {});
    // Names are files in the data folder; none when the file isn't there. A name that could
    // reach outside the folder is refused with a line in the debug log.
    static std::shared_ptr<Sprite> LoadImage(const std::string& name);
    static void SaveImage(const Texture& texture, const std::string& name, bool overwrite = true);
};

}  // namespace gc
