#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

// Writes a file the tools made; false, with a line on standard error naming the tool, when
// it can't be written.
inline bool writeFile(const char* tool, const std::filesystem::path& path,
                      const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::cerr << tool << ": cannot write " << path.string() << '\n';
    return static_cast<bool>(out);
}
