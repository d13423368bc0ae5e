/*
 * Picks and creates the data folder, then maps names to paths inside it. Both resolve overloads
 * funnel into createFolder, so a success names a folder that was there when checked. Resolving
 * stores nothing: fileNamed joins names to current_, which has to be set separately first.
 */
#include "platform/storage/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace gc {

namespace {

using Resolved = Checked<std::filesystem::path>;

Resolved failure(std::string error) {
    return Resolved::failure(std::move(error));
}

Resolved createFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return failure("cannot create the data folder " + folder.string() + ": " + ec.message());
    // Also false when the query itself fails, so that case ends in this message too.
    if (!std::filesystem::is_directory(folder, ec))
        return failure("the data folder " + folder.string() + " is not a folder");
    return Resolved::success(folder);
}

}  // namespace

Resolved DataFolder::resolve(const std::optional<std::filesystem::path>& override) {
    return resolve(override, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        // Copied at once, since a later change to the environment may invalidate the pointer from
        // getenv.
        return std::string(value);
    });
}

Resolved DataFolder::resolve(const std::optional<std::filesystem::path>& override,
                             const EnvLookup& getEnv) {
    namespace fs = std::filesystem;
    if (override) {
        if (override->empty())
            return failure("the data folder given is empty");
        std::error_code ec;
        const fs::path absolute = fs::absolute(*override, ec);
        if (ec)
            return failure("cannot resolve the data folder " + override->string() + ": " +
                           ec.message());
        // Normalising works on the text alone: "saves/../data" run from /opt becomes /opt/data,
        // without looking at symlinks.
        return createFolder(absolute.lexically_normal());
    }

    const std::optional<std::string> xdg = getEnv("XDG_DATA_HOME");
    // An empty path is not absolute, so this one test sends both empty and relative values on to
    // HOME.
    if (xdg && fs::path(*xdg).is_absolute())
        return createFolder(fs::path(*xdg) / appName);

    const std::optional<std::string> home = getEnv("HOME");
    if (!home || home->empty())
        return failure("cannot find a data folder: neither XDG_DATA_HOME nor HOME is set");
    if (!fs::path(*home).is_absolute())
        return failure("cannot find a data folder: HOME (" + *home + ") is not an absolute path");
    return createFolder(fs::path(*home) / ".local" / "share" / appName);
}

Checked<std::filesystem::path> DataFolder::fileNamed(std::string_view name) {
    using Result = Checked<std::filesystem::path>;
    const auto refuse = [name](const char* why) {
        return Result::failure("file name \"" + std::string(name) + "\" refused: " + why);
    };
    if (current_.empty())
        return refuse("there is no data folder yet");
    if (name.empty())
        return refuse("it is empty");
    if (name.front() == '/')
        return refuse("it is an absolute path");
    // The explicit length 3 keeps the NUL in the set; without it the view would end before it.
    if (name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos)
        return refuse("it holds a backslash, colon or NUL");
    // Using <= gives a trailing slash its turn: for "a/" the second pass starts at 2, the size,
    // and finds an empty part.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return refuse("it has an empty, \".\" or \"..\" part");
        start = end + 1;
    }
    return Result::success(current_ / std::filesystem::path(name));
}

}  // namespace gc
