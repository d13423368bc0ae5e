// Runs a fuzz target over the files of its corpus, so that a fault once found stays found
// in a build without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

// C linkage gives the target one unmangled name, so this main links with whichever fuzz target
// defines it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<fs::path> files;
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::recursive_directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else {
            files.emplace_back(argv[i]);
        }
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            // Written and flushed before the target runs, so that if an input brings the process
            // down, the last line printed names it.
            std::cout << file.string() << std::endl;
            // The result is ignored: a fault shows as a crash, or as an exception that nothing
            // here catches, which ends the run.
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
            ++replayed;
        }
    }
    std::cout << replayed << " inputs replayed" << std::endl;
    // A run that found no input fails, so an empty corpus folder or a missing argument can't pass
    // as a success.
    return replayed > 0 ? 0 : 1;
}
