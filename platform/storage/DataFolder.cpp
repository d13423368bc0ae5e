#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace gc {

namespace {

DataFolderResult failure(std::string error) {
    return {{}, std::move(error)};
}

DataFolderResult createFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return failure("cannot create the data folder " + folder.string() + ": " + ec.message());
    if (!std::filesystem::is_directory(folder, ec))
        return failure("the data folder " + folder.string() + " is not a folder");
    return {folder, {}};
}

}  // namespace

DataFolderResult DataFolder::resolve(const std::optional<std::filesystem::path>& override) {
    return resolve(override, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        return std::string(value);
    });
}

DataFolderResult DataFolder::resolve(const std::optional<std::filesystem::path>& override,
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
        return createFolder(absolute.lexically_normal());
    }

    const std::optional<std::string> xdg = getEnv("XDG_DATA_HOME");
    if (xdg && fs::path(*xdg).is_absolute())
        return createFolder(fs::path(*xdg) / appName);

    const std::optional<std::string> home = getEnv("HOME");
    if (!home || home->empty())
        return failure("cannot find a data folder: neither XDG_DATA_HOME nor HOME is set");
    if (!fs::path(*home).is_absolute())
        return failure("cannot find a data folder: HOME (" + *home + ") is not an absolute path");
    return createFolder(fs::path(*home) / ".local" / "share" / appName);
}

}  // namespace gc
