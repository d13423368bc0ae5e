/*
 * Checks how DataFolder picks its folder and which file names it accepts inside it. The choice is
 * tested mostly through resolve() with an environment lookup passed in, so the cases need not
 * touch the real variables; two further tests use the real working folder and the real
 * XDG_DATA_HOME and put them back. The last test goes through the current folder, which has to be
 * set before fileNamed() can succeed and is cleared again at the end.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>

#include "tests/platform/TempFolder.h"

namespace gc {
namespace {

namespace fs = std::filesystem;

// "{root}" in a case stands for the test's own temp folder.
std::string expand(std::string text, const fs::path& root) {
    const std::string marker = "{root}";
    // Searches from the start after each replacement, so it ends only because the root's own path
    // does not contain the marker.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker))
        text.replace(at, marker.size(), root.string());
    return text;
}

// Each case gets a new root, so a folder made by one case cannot satisfy the is_directory check of
// another.
TEST(DataFolderTest, ChoosesAndCreatesTheFolderFromOverrideOrEnvironment) {
    struct Case {
        const char* name;
        // nullopt means not given or not set, which differs from an empty string: an empty
        // override is an error, while an empty XDG_DATA_HOME is passed over in favour of HOME.
        std::optional<std::string> override, xdg, home;
        // Paths are compared element by element, so a trailing slash counts:
        // "{root}/x/../custom/." is expected as "{root}/custom/", not "{root}/custom".
        std::string folder;  // expected on success
        std::string error;   // expected part of the error otherwise
    };
    const std::string homeData = "{root}/home/.local/share/grapple-city";
    const Case cases[] = {
        {"override wins", "{root}/custom", "{root}/xdg", "{root}/home", "{root}/custom", ""},
        {"override made with its parents", "{root}/a/b/c", {}, {}, "{root}/a/b/c", ""},
        {"override tidied", "{root}/x/../custom/.", {}, {}, "{root}/custom/", ""},
        {"xdg used", {}, "{root}/xdg", "{root}/home", "{root}/xdg/grapple-city", ""},
        {"empty xdg ignored", {}, "", "{root}/home", homeData, ""},
        {"relative xdg ignored", {}, "relative/data", "{root}/home", homeData, ""},
        {"no xdg", {}, {}, "{root}/home", homeData, ""},
        {"neither set", {}, {}, {}, "", "neither XDG_DATA_HOME nor HOME is set"},
        {"empty home", {}, "", "", "", "neither XDG_DATA_HOME nor HOME is set"},
        {"relative home", {}, {}, "home", "", "HOME (home) is not an absolute path"},
        {"empty override", "", "{root}/xdg", "{root}/home", "", "empty"},
        {"override under a file",
         "{root}/blocker/data",
         {},
         "{root}/home",
         "",
         "cannot create the data folder {root}/blocker/data"},
        {"override is a file", "{root}/blocker", {}, "{root}/home", "", "{root}/blocker"},
        // A set XDG_DATA_HOME is the player's choice: failing there must not fall back to HOME.
        {"xdg under a file",
         {},
         "{root}/blocker",
         "{root}/home",
         "",
         "cannot create the data folder {root}/blocker/grapple-city"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder root;
        // A plain file where some cases need a folder, so creating anything below it must fail.
        std::ofstream(root / "blocker") << "a file, not a folder";
        std::map<std::string, std::string> env;
        if (c.xdg)
            env["XDG_DATA_HOME"] = expand(*c.xdg, root.path());
        if (c.home)
            env["HOME"] = expand(*c.home, root.path());
        std::optional<fs::path> override;
        if (c.override)
            override = expand(*c.override, root.path());

        // The lookup reads this case's map, so variables set on the machine running the tests have
        // no influence.
        const Checked<fs::path> result =
            DataFolder::resolve(override, [&env](const char* name) -> std::optional<std::string> {
                auto it = env.find(name);
                if (it == env.end())
                    return std::nullopt;
                return it->second;
            });

        if (c.error.empty()) {
            EXPECT_TRUE(result.ok()) << result.error();
            EXPECT_EQ(result.value(), fs::path(expand(c.folder, root.path())));
            EXPECT_TRUE(fs::is_directory(result.value()));
        } else {
            EXPECT_FALSE(result.ok());
            EXPECT_NE(result.error().find(expand(c.error, root.path())), std::string::npos)
                << result.error();
            // The error has to fit on one line.
            EXPECT_EQ(result.error().find('\n'), std::string::npos);
        }
    }
}

TEST(DataFolderTest, RelativeOverrideIsTakenFromTheWorkingFolder) {
    test::TempFolder root;
    const fs::path before = fs::current_path();
    fs::current_path(root.path());
    const Checked<fs::path> result = DataFolder::resolve(fs::path("saves/slot1"));
    // Restored before the assertions, since a failing ASSERT returns at once and would leave later
    // tests in a folder that is about to go.
    fs::current_path(before);

    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value(), root / "saves/slot1");
    EXPECT_TRUE(fs::is_directory(root / "saves/slot1"));
}

TEST(DataFolderTest, ReadsTheRealEnvironment) {
    test::TempFolder root;
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::optional<std::string> saved =
        oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    setenv("XDG_DATA_HOME", root.path().c_str(), 1);
    const Checked<fs::path> result = DataFolder::resolve(std::nullopt);
    // An unset variable is unset again instead of being set to empty, so later code sees the same
    // environment as before.
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value(), root / "grapple-city");
}

TEST(DataFolderTest, FileNamesStayInsideTheFolder) {
    struct Case {
        // A std::string and not a char pointer, so that one name can hold a NUL: "picture.png"
        // (11), the NUL (1) and ".txt" (4) make the 16 characters given.
        std::string name;
        const char* inside;  // the file's path in the folder; null when refused
    };
    // Dots are refused only as a whole path element: "..picture.png" is an ordinary name, but
    // "ads/.." is refused even though it does not leave the folder.
    const Case cases[] = {
        {"picture.png", "picture.png"},
        {"ads/banner.jpg", "ads/banner.jpg"},
        {"..picture.png", "..picture.png"},
        {"", nullptr},
        {"..", nullptr},
        {"../picture.png", nullptr},
        {"ads/../../picture.png", nullptr},
        {"ads/..", nullptr},
        {"./picture.png", nullptr},
        {"ads//banner.jpg", nullptr},
        {"ads/", nullptr},
        {"/etc/passwd", nullptr},
        {"..\\picture.png", nullptr},
        {"C:picture.png", nullptr},
        {std::string("picture.png\0.txt", 16), nullptr},
    };
    test::TempFolder root;
    DataFolder::setCurrent(root.path());
    for (const Case& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        const Checked<fs::path> file = DataFolder::fileNamed(c.name);
        if (c.inside) {
            ASSERT_TRUE(file.ok()) << file.error();
            EXPECT_EQ(file.value(), root / c.inside);
        } else {
            ASSERT_FALSE(file.ok());
            EXPECT_NE(file.error().find("refused"), std::string::npos) << file.error();
        }
    }
    // Clears the process-wide folder for later tests; without one, even a good name gives an
    // error.
    DataFolder::setCurrent({});
    EXPECT_FALSE(DataFolder::fileNamed("picture.png").ok());
}

}  // namespace
}  // namespace gc
