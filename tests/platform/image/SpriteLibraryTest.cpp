/*
 * Checks how SpriteLibrary turns a name into a sprite from a folder of pictures, and what it does
 * with names that give none. The fixture supplies a temporary folder and an emptied debug log; the
 * tests write files there, call find and compare sprites or the number of log lines. The log is
 * shared by the whole process, so the fixture silences its output first and restores it at the
 * end.
 */
#include "platform/image/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/device/DebugLog.h"
#include "platform/image/ImageCodec.h"
#include "tests/platform/TempFolder.h"

namespace gc::test {
namespace {

class SpriteLibraryTest : public ::testing::Test {
  protected:
    SpriteLibraryTest() {
        DebugLog::setSink(nullptr);
        DebugLog::clear();
        // Opening a file for writing doesn't create its folder, so Buttons has to exist before a
        // test writes into it.
        std::filesystem::create_directories(folder / "Buttons");
    }
    ~SpriteLibraryTest() override { DebugLog::setSink(&std::cerr); }

    void write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a library looks for it.
        std::ofstream(folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::size_t logLines() const { return DebugLog::lines().size(); }

    TempFolder folder;
};

TEST_F(SpriteLibraryTest, ANamedPictureBecomesAWholeTextureSpriteReadOnce) {
    Texture picture(6, 4, PixelFormat::RGBA32);
    // The far corner of a picture that isn't square, so a flipped or cropped result would miss it.
    picture.setPixel(5, 3, {1, 0, 0, 1});
    write("Buttons/Play.png", ImageCodec::encodePng(picture));
    SpriteLibrary library(folder.path());

    const auto sprite = library.find("Buttons/Play");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 6, 4));
    EXPECT_EQ(sprite->texture->getPixel(5, 3), glm::vec4(1, 0, 0, 1));
    // Applied, so a window uploads it, and clamped, so its edges don't bleed into each other.
    EXPECT_EQ(sprite->texture->applyCount(), 1u);
    EXPECT_EQ(sprite->texture->wrapMode, WrapMode::Clamp);

    // Kept: a file changed or removed later doesn't change what shows.
    std::filesystem::remove(folder / "Buttons/Play.png");
    // The file is gone by now, so an equal result can only come from what the library kept.
    EXPECT_EQ(library.find("Buttons/Play"), sprite);
}

TEST_F(SpriteLibraryTest, NamesWithoutAReadablePictureGiveNoneAndAreLoggedOnce) {
    // Starts like a PNG signature and then departs from it, so the file is found but can't be
    // decoded.
    write("Broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"Missing", "no such file"},
        {"Broken", "not a picture"},
        {"../outside", "leaves the folder"},
        {"/etc/hostname", "an absolute path"},
        {"Buttons//Play", "an empty word"},
        {"Buttons/", "ends in a separator"},
        {"Play.png", "a dot"},
    };
    SpriteLibrary library(folder.path());
    // All names go to one library, so each may appear only once in the table: a repeated one would
    // add no line at its first find here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::size_t before = logLines();
        EXPECT_FALSE(library.find(c.name));
        EXPECT_GT(logLines(), before);
        const std::size_t after = logLines();
        EXPECT_FALSE(library.find(c.name));
        EXPECT_EQ(logLines(), after) << "asked again";
    }
    EXPECT_FALSE(library.find(""));
}

TEST_F(SpriteLibraryTest, NamesAreWordsSeparatedBySingleSlashes) {
    struct Case {
        const char* name;
        bool valid;
    };
    // The second valid name covers a separator, an underscore, a hyphen and a digit at once.
    const Case cases[] = {
        {"logo", true},  {"Buttons/Play_Down-2", true},
        {"", false},     {"a/../b", false},
        {"..", false},   {"/a", false},
        {"a/", false},   {"a b", false},
        {"a\\b", false}, {"a.b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpriteLibrary::validName(c.name), c.valid);
    }
}

}  // namespace
}  // namespace gc::test
