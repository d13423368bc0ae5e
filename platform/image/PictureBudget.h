#pragma once

#include <cstddef>

namespace gc {

// What a set of pictures may take between them: the bytes of their files and of their pixels as
// decoded. Each picture spends from it before the work, so one that would go past is refused
// before its file is read or its pixels decoded, and the set stays bounded however many there are.
class PictureBudget {
  public:
    PictureBudget(std::size_t fileBytes, std::size_t pixelBytes)
        : fileBytes_(fileBytes), pixelBytes_(pixelBytes) {}

    bool spendFile(std::size_t bytes) { return spend(fileBytes_, bytes); }
    bool spendPixels(std::size_t bytes) { return spend(pixelBytes_, bytes); }
    std::size_t fileBytesLeft() const { return fileBytes_; }
    std::size_t pixelBytesLeft() const { return pixelBytes_; }

  private:
    static bool spend(std::size_t& left, std::size_t bytes) {
        if (bytes > left)
            return false;
        left -= bytes;
        return true;
    }

    std::size_t fileBytes_;
    std::size_t pixelBytes_;
};

}  // namespace gc
