#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace gc {

// The game's debug log: one plain line per message, no level or prefix. The latest lines are
// also kept in memory so the headless driver and tests can read back what was said.
//
// A message is always exactly one line: line breaks and other control characters inside it
// are written as escapes ("\n", "\r", "\x1b"), so text from a file or a player can't forge
// lines of its own. Trailing line breaks are dropped.
class DebugLog {
  public:
    static void write(std::string_view line);

    // Default std::cerr; nullptr keeps the log silent (memory still records). Closes a file
    // opened by openFile.
    static void setSink(std::ostream* out);

    // From now on the log is appended to `file`, flushed line by line so a killed process
    // loses nothing. On failure the sink is left as it was and `error` (when given) says why.
    static bool openFile(const std::filesystem::path& file, std::string* error);

    // How many of the latest lines are kept in memory; a long session would otherwise grow
    // without end. The sink gets every line.
    static constexpr std::size_t keptLines = 4000;

    // The kept lines, oldest first.
    static std::vector<std::string> lines();

    // Forgets the lines in memory; the sink is kept.
    static void clear();
};

}  // namespace gc
