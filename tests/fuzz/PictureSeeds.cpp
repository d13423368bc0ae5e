// Writes the picture fuzz target's seeds into a folder: every kind of PNG and JPEG the encoders
// write, damaged ones, and the formats that are refused.
//
//   picture-seeds DIR

#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/platform/image/PictureFiles.h"
#include "tools/WriteFile.h"

namespace {

// "grey, 64 scans" to grey-64-scans.jpg.
std::string fileName(const std::string& what, const char* extension) {
    std::string name;
    for (const char c : what)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '-')
            name += '-';
    return name + extension;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace gc::test;
    if (argc != 2) {
        std::cerr << "usage: picture-seeds DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool written = true;
    const auto write = [&](const std::string& name, const Bytes& data) {
        written = writeFile("picture-seeds", folder / name, data) && written;
    };
    for (const PngKind& kind : allPngKinds())
        write(fileName(kind.what, ".png"), pngFile(kind, 11, 7));
    const Bytes png = pngFile(allPngKinds()[11], 16, 16);
    write("text-chunk.png", withChunk(png, "tEXt", std::string("Comment\0hello", 13), "IDAT"));
    write("bad-checksum.png", withBadChecksum(png, "IDAT"));
    for (const JpegKind& kind : allJpegKinds())
        write(fileName(kind.what, ".jpg"), jpegFile(kind, 17, 16));
    write("65-scans.jpg", jpegFile({"65 scans", 1, true, 65}, 16, 16));
    for (const OtherFile& file : otherFormats())
        write(fileName(file.what, ".bin"), file.data);
    return written ? 0 : 1;
}
