#pragma once

#include <filesystem>

namespace gc {

// Where the running program lives, so that what ships beside it is found wherever it was
// installed or built, not where its sources were.
class ProgramLocation {
  public:
    // The folder of the program's executable; empty when the system cannot say.
    static std::filesystem::path folder();

    // The shipped content: `share/grapple-city/content` beside the program's `bin` (or build)
    // folder, the layout both `cmake --install` and the build tree give.
    static std::filesystem::path content();
};

}  // namespace gc
