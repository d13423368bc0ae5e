/*
 * Checks two steps of saving a screenshot: turning the pixels read back from OpenGL into an image,
 * and picking a file name that does not clash with one already in the folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/Screenshot.h"
#include "tests/platform/TempFolder.h"

namespace gc::test {
namespace {

TEST(Screenshot, FramebufferRowsAreFlippedAndMadeOpaque) {
    // Two rows of two pixels, bottom row first as OpenGL reads them.
    const std::vector<std::uint8_t> gl{1, 2, 3, 0,   4,  5,  6,  10,    // bottom
                                       7, 8, 9, 128, 10, 11, 12, 255};  // top
    const std::vector<std::uint8_t> image = framebufferToImage(gl, {2, 2});
    // The rows change places and the colours stay as they were, while alpha values of 0, 10 and
    // 128 all become 255.
    EXPECT_EQ(image, (std::vector<std::uint8_t>{7, 8, 9, 255, 10, 11, 12, 255,  //
                                                1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(Screenshot, PathIsStampedAndNeverOverwritesAnEarlierOne) {
    TempFolder folder;
    const std::time_t when = 1700000000;
    const auto first = screenshotPath(folder.path(), when);
    EXPECT_EQ(first.parent_path(), folder.path());
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_EQ(first.filename().string().rfind("screenshot-", 0), 0u);

    // The file must exist on disk before the next call: the time is the same, so only the taken
    // name makes the second path differ.
    std::ofstream(first) << "taken";
    const auto second = screenshotPath(folder.path(), when);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
    std::ofstream(second) << "taken";
    EXPECT_EQ(screenshotPath(folder.path(), when).stem().string(), first.stem().string() + "-3");
}

}  // namespace
}  // namespace gc::test
