#pragma once

#include "platform/image/Texture.h"

namespace gc {

// Resamples the texture bilinearly to the new size, in place; sizes below 1 empty it.
void rescaleBilinear(Texture& texture, int width, int height);

}  // namespace gc
