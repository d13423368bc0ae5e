#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include "tests/app/GameProcess.h"
#include "tests/platform/TempFolder.h"

// The game in a real window (under a virtual X server run-with-x-server.sh starts for each
// run): what it saves as screenshots is what a player would see.

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // top row first

    glm::ivec3 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Image load(const std::filesystem::path& file) {
    Image image;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file.c_str(), &image.width, &image.height, &channels, 3), stbi_image_free);
    if (data)
        image.rgb.assign(data.get(), data.get() + image.width * image.height * 3);
    return image;
}

bool near(glm::ivec3 a, glm::ivec3 b, int slack) {
    return std::abs(a.x - b.x) <= slack && std::abs(a.y - b.y) <= slack &&
           std::abs(a.z - b.z) <= slack;
}

glm::ivec3 bytes(glm::vec3 colour) {
    return glm::ivec3(glm::round(colour * 255.0f));
}

// A rectangle in image pixels (top-left origin).
struct Box {
    int left, top, width, height;
};

// The share of the box's pixels within `slack` of `colour`.
double shareOf(const Image& image, const Box& box, glm::ivec3 colour, int slack) {
    int hits = 0;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x)
            hits += near(image.at(x, y), colour, slack);
    return static_cast<double>(hits) / (box.width * box.height);
}

// A blank or cleared-only frame has next to no variety.
int distinctColours(const Image& image) {
    std::vector<bool> seen(1 << 15);
    int count = 0;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        const int key =
            (image.rgb[i] >> 3) << 10 | (image.rgb[i + 1] >> 3) << 5 | image.rgb[i + 2] >> 3;
        if (!seen[key]) {
            seen[key] = true;
            ++count;
        }
    }
    return count;
}

// The exit status of run-with-x-server.sh where no X server can start.
constexpr int kNoXServer = 77;

class WindowScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static const int probe = gc::test::runProgram({"/bin/sh", GC_WITH_X_SERVER, "/bin/true"});
        if (probe == kNoXServer)
            GTEST_SKIP() << "no X server can start here";
    }

    // The game's exit status, run in a window of its own X server with the shipped content on
    // a fresh data folder; what it prints goes to `output` when one is named.
    int play(std::vector<std::string> args, const std::filesystem::path& output = {}) {
        std::vector<std::string> all = {"/bin/sh",   GC_WITH_X_SERVER, GC_GAME,
                                        "--content", GC_CONTENT,       "--data-dir"};
        all.push_back((folder / "data").string());
        all.insert(all.end(), args.begin(), args.end());
        return gc::test::runProgram(all, output.string());
    }

    std::filesystem::path script(const std::string& text) {
        const auto file = folder / "play.gcs";
        std::ofstream(file) << text;
        return file;
    }

    gc::test::TempFolder folder;
};

// The menu's Play button: 300 x 80, 80 px above the centre of its 1280 x 720 canvas.
constexpr Box kPlayButton{640 - 150, 360 - 80 - 40, 300, 80};
const glm::ivec3 kPlayOrange = bytes({0.95f, 0.62f, 0.15f});

TEST_F(WindowScreenshotTest, TheMenuIsDrawnWithItsButtonWhereTheLayoutPutsIt) {
    const auto menu = folder / "menu.png", levels = folder / "levels.png";
    ASSERT_EQ(play({"--script", script("frames 10\n"
                                       "screenshot " +
                                       menu.string() +
                                       "\n"
                                       "click !startMenu.PlayButton\n"
                                       "frames 5\n"
                                       "expect visible @startMenu.levelsPanel == true\n"
                                       "screenshot " +
                                       levels.string() + "\n")
                                    .string()}),
              0);

    const Image before = load(menu);
    ASSERT_EQ(before.width, 1280);
    ASSERT_EQ(before.height, 720);
    EXPECT_GT(distinctColours(before), 20);
    // Most of the button is its colour: its label covers the rest.
    EXPECT_GT(shareOf(before, kPlayButton, kPlayOrange, 12), 0.6);
    // Just outside it the start panel shows instead.
    EXPECT_LT(shareOf(before, {kPlayButton.left, kPlayButton.top - 30, 300, 20}, kPlayOrange, 12),
              0.1);

    // The tap moved on to the levels panel, which replaces the start panel.
    const Image after = load(levels);
    ASSERT_EQ(after.width, 1280);
    EXPECT_GT(distinctColours(after), 20);
    EXPECT_LT(shareOf(after, kPlayButton, kPlayOrange, 12), 0.6);
}

// F11 fills the virtual screen (1600 x 900) and gives the window back; Escape on the start
// panel neither quits nor changes it.
TEST_F(WindowScreenshotTest, F11FillsTheScreenAndGivesTheWindowBack) {
    const auto full = folder / "full.png", windowed = folder / "windowed.png";
    ASSERT_EQ(play({"--script",
                    script("frames 2\nkey f11\nframes 5\nscreenshot " + full.string() +
                           "\nkey escape\nkey f11\nframes 5\nscreenshot " + windowed.string() +
                           "\nexpect visible @startMenu.StartPanel == true\n")
                        .string()}),
              0);
    const Image big = load(full);
    ASSERT_EQ(big.width, 1600);
    ASSERT_EQ(big.height, 900);
    EXPECT_GT(distinctColours(big), 20);
    const Image back = load(windowed);
    ASSERT_EQ(back.width, 1280);
    ASSERT_EQ(back.height, 720);
    // The picture reaches every corner: where nothing was drawn the screenshot reads black.
    for (const Image* image : {&big, &back}) {
        SCOPED_TRACE(::testing::Message() << image->width << " x " << image->height);
        const int w = image->width, h = image->height;
        for (const Box& corner : {Box{0, 0, 40, 40}, Box{w - 40, 0, 40, 40}, Box{0, h - 40, 40, 40},
                                  Box{w - 40, h - 40, 40, 40}})
            EXPECT_LT(shareOf(*image, corner, {0, 0, 0}, 6), 0.05)
                << "corner at " << corner.left << ", " << corner.top;
    }
    // The layout scaled with the screen: the 220 x 60 "More games" button, 470 right of the
    // middle and 290 below it, is 1.25 times as large and as far out on 1600 x 900.
    EXPECT_GT(shareOf(big, {800 + 588 - 120, 450 + 363 - 25, 240, 50}, kPlayOrange, 12), 0.8);
}

// Pixels in the box that are clearly green, as the hero's jacket and the mark on a building.
int greenIn(const Image& image, const Box& box) {
    int green = 0;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x) {
            const glm::ivec3 c = image.at(x, y);
            green += c.g > 60 && c.g > c.r + 40 && c.g > c.b + 30;
        }
    return green;
}

TEST_F(WindowScreenshotTest, TheFirstLevelShowsTheHeroFromItsCamera) {
    // The objectives dialog taken away, and the shot taken by --frames well before the script
    // would end.
    const auto shot = folder / "level.png";
    ASSERT_EQ(
        play({"--scene", "main", "--level", "1", "--frames", "90", "--screenshot", shot.string(),
              "--script", script("frames 30\nclick !uiManager.startGame\nframes 1000\n").string()}),
        0);
    const Image image = load(shot);
    ASSERT_EQ(image.width, 1280);
    EXPECT_GT(distinctColours(image), 20);
    // The camera follows the hero from behind: the hero's green jacket, lit or shaded, is in the
    // middle of the view, and nothing else in the city is that green.
    EXPECT_GT(greenIn(image, {320, 180, 640, 360}), 300)
        << "hardly any of the hero in the middle of the view";
}

// Three blocks alike in size and colour, the left plain, the middle brick, the right brick and
// merged into static geometry, standing on a red plane, seen by a camera 8 m up. A brick front
// is its plain wall with windows cut in it, however the block is drawn; the plane lying on the
// ground faces the camera above it and is drawn.
TEST_F(WindowScreenshotTest, FacadesShowWindowsAndTheGroundIsSeenFromAbove) {
    const auto shot = folder / "surfaces.png";
    ASSERT_EQ(play({"--content", GC_FIXTURE_CONTENT, "--scene", "surfaces", "--frames", "3",
                    "--screenshot", shot.string()}),
              0);
    const Image image = load(shot);
    ASSERT_EQ(image.width, 1280);
    const Box plain{382, 150, 100, 270}, brick{590, 150, 100, 270}, merged{798, 150, 100, 270};
    const glm::ivec3 wall = image.at(plain.left + 50, plain.top + 135);
    EXPECT_GT(shareOf(image, plain, wall, 6), 0.98);
    for (const Box& b : {brick, merged}) {
        SCOPED_TRACE(b.left);
        const double walls = shareOf(image, b, wall, 6);
        EXPECT_GT(walls, 0.3);
        EXPECT_LT(walls, 0.9);
    }
    const Box ground{0, 640, 1280, 80};
    int red = 0;
    for (int y = ground.top; y < ground.top + ground.height; ++y)
        for (int x = 0; x < ground.width; ++x) {
            const glm::ivec3 c = image.at(x, y);
            red += c.r > c.g + c.b;
        }
    EXPECT_GT(red, ground.width * ground.height * 9 / 10);
}

// The mark at the view's centre turns green when the view rests on a building, and the
// flying form is drawn where the hero was, seen by its own camera.
TEST_F(WindowScreenshotTest, TheAimMarkShowsABuildingAndTheFlyingFormIsSeen) {
    const auto street = folder / "street.png", wall = folder / "wall.png",
               flying = folder / "flying.png";
    // No level: the hero stands at the city's middle, looking down a street.
    ASSERT_EQ(play({"--scene", "main", "--script",
                    script("settings set HelpShown 1\n"
                           "frames 2\n"
                           "click !uiManager.startGame\n"
                           "frames 3\n"
                           "screenshot " +
                           street.string() +
                           "\n"
                           "key x down\nframes 25\nkey x up\nframes 3\n"
                           "expect field //Crosshair AimMark.showing == \"building\"\n"
                           "screenshot " +
                           wall.string() +
                           "\n"
                           "key f\nframes 5\n"
                           "expect active FlyingHero == true\n"
                           "screenshot " +
                           flying.string() + "\n")
                        .string()}),
              0);
    const Box centre{615, 335, 50, 50};
    EXPECT_LT(greenIn(load(street), centre), 5) << "the mark looks down the street at nothing";
    EXPECT_GT(greenIn(load(wall), centre), 40) << "no green ring on the building's wall";
    const Image air = load(flying);
    ASSERT_EQ(air.width, 1280);
    EXPECT_GT(greenIn(air, {320, 300, 640, 360}), 300) << "hardly any of the flying form in view";
}

// The radar turns as the view does: its red north mark sits at the top of the rim while the
// view looks north, and moves round to the left once the player turns the view east.
TEST_F(WindowScreenshotTest, TheRadarsNorthMarkTurnsWithTheView) {
    const auto north = folder / "north.png", east = folder / "east.png";
    // No level: no objective's marker pinned to the rim over the mark.
    ASSERT_EQ(play({"--scene", "main", "--script",
                    script("frames 30\nclick !uiManager.startGame\nframes 5\nscreenshot " +
                           north.string() + "\naim PlayerCamera 100 1.5 0\nframes 5\nscreenshot " +
                           east.string() + "\n")
                        .string()}),
              0);
    // The radar's middle is 110 px from the right and 190 px from the top, its rim 90 px out;
    // the mark stands just inside it.
    const Box top{1170 - 14, 100 + 11 - 14, 28, 28}, left{1080 + 11 - 14, 190 - 14, 28, 28};
    const glm::ivec3 red = bytes({0.95f, 0.3f, 0.25f});
    struct Case {
        const std::filesystem::path* shot;
        const Box* mark;
        const Box* elsewhere;
    };
    for (const Case& c : {Case{&north, &top, &left}, Case{&east, &left, &top}}) {
        SCOPED_TRACE(c.shot->filename().string());
        const Image image = load(*c.shot);
        ASSERT_EQ(image.width, 1280);
        EXPECT_GT(shareOf(image, *c.mark, red, 40), 0.04);
        EXPECT_LT(shareOf(image, *c.elsewhere, red, 40), 0.01);
    }
}

TEST_F(WindowScreenshotTest, AHouseAdShowsItsPictureOverTheWholeScreen) {
    // With the SDK filling nothing, a pause falls through to house ad 0, whose interstitial
    // picture (written as a download would leave it) is a gradient: green grows to the right,
    // blue upwards, so a picture drawn flipped, shifted or not at all shows here.
    ASSERT_EQ(gc::test::runProgram({GC_HOUSE_AD_PICTURES, (folder / "data").string(), "1"}), 0);
    const auto shot = folder / "house-ad.png";
    ASSERT_EQ(play({"--scene", "main", "--level", "1", "--ads", "nofill", "--script",
                    script("settings set CustomAdsCount 1\n"
                           "settings set CustomAdUrl0 \"https://example.com/our-other-game\"\n"
                           "seconds 2\n"
                           "call @uiManager uiManager.PauseResumeGame 1\n"
                           "frames 2\n"
                           "expect active AdManager/CustomAd == true\n"
                           "screenshot " +
                           shot.string() + "\n")
                        .string()}),
              0);
    const Image image = load(shot);
    ASSERT_EQ(image.width, 1280);
    struct Case {
        int x, y;  // image pixels, top-left origin; clear of the close control
    };
    const Case cases[] = {{40, 40}, {640, 40}, {40, 680}, {640, 360}, {1240, 680}, {1000, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y);
        const glm::ivec3 got = image.at(c.x, c.y);
        const int green = static_cast<int>(255.0f * c.x / 1280), blue = 255 - 255 * c.y / 720;
        // The stripes and the JPEG's blocks leave some slack.
        EXPECT_NEAR(got.g, green, 24);
        EXPECT_NEAR(got.b, blue, 24);
        EXPECT_LT(got.r, 90);
    }
    // The close control's cross stands out of its dark square in the top-right corner.
    EXPECT_GT(shareOf(image, {1200, 16, 64, 64}, {255, 255, 255}, 40), 0.03);
}

TEST_F(WindowScreenshotTest, TheSdksBannerAndFullScreenAdAreDrawnOverTheGame) {
    const auto banner = folder / "banner.png", cover = folder / "cover.png";
    ASSERT_EQ(play({"--scene", "main", "--level", "1", "--ads", "fill", "--script",
                    script("seconds 2\n"
                           "call AdManager AdManager.ShowBanner\n"
                           "seconds 1\n"
                           "screenshot " +
                           banner.string() +
                           "\n"
                           "call @uiManager uiManager.PauseResumeGame 1\n"
                           "frames 2\n"
                           "screenshot " +
                           cover.string() + "\n")
                        .string()}),
              0);
    const glm::ivec3 paper = bytes({0.96f, 0.96f, 0.94f});
    struct Case {
        const char* what;
        const std::filesystem::path* shot;
        Box box;
        glm::ivec3 colour;
        double least;
    };
    const Case cases[] = {
        // The adaptive banner spans the bottom, an eighth of the screen high.
        {"the banner", &banner, {0, 640, 1280, 80}, paper, 0.8},
        {"the game above the banner", &banner, {0, 300, 1280, 300}, paper, -1},
        // The interstitial hides the game behind its backdrop and card.
        {"the backdrop", &cover, {20, 120, 200, 480}, bytes({0.07f, 0.08f, 0.11f}), 0.95},
        {"the card", &cover, {300, 220, 680, 40}, paper, 0.9},
        // The close control, where it takes taps: 64.8 px, 21.6 px in from the corner.
        {"the close control", &cover, {1196, 24, 60, 60}, bytes({0.9f, 0.9f, 0.9f}), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image image = load(*c.shot);
        ASSERT_EQ(image.width, 1280);
        const double share = shareOf(image, c.box, c.colour, 12);
        if (c.least < 0)
            EXPECT_LT(share, 0.2);
        else
            EXPECT_GT(share, c.least);
    }
}

TEST_F(WindowScreenshotTest, TheLoadingScreenShowsTheLogoAndTheBarAsTheLevelLoads) {
    // Frame 189 is the last before the level opens: built, 0.9 of the way.
    const auto shot = folder / "loading.png";
    ASSERT_EQ(play({"--frames", "189", "--screenshot", shot.string(), "--script",
                    script("frames 2\n"
                           "click !startMenu.PlayButton\n"
                           "click !vehiclePurchasing1.NextButton\n"
                           "click !levelSelection.LoadLevel(1)\n"
                           "frames 400\n")
                        .string()}),
              0);
    const Image image = load(shot);
    ASSERT_EQ(image.width, 1280);
    // The bar, 600 x 14 with its top 513 px down, filled from the left.
    EXPECT_GT(shareOf(image, {344, 515, 530, 10}, kPlayOrange, 12), 0.9);
    EXPECT_LT(shareOf(image, {884, 515, 52, 10}, kPlayOrange, 12), 0.1);
    // The logo's towers, faded in to 0.9 over the dark screen.
    EXPECT_GT(shareOf(image, {456, 320, 368, 60}, bytes({0.86f, 0.56f, 0.14f}), 16), 0.4);
}

TEST_F(WindowScreenshotTest, AScreenshotThatCannotBeWrittenEndsTheGameWithAnError) {
    const auto nowhere = (folder / "no-such-folder" / "shot.png").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"--screenshot", {"--frames", "3", "--screenshot", nowhere}},
        {"script's screenshot",
         {"--script", script("frames 2\nscreenshot " + nowhere + "\n").string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c.args), 2);
        EXPECT_FALSE(std::filesystem::exists(nowhere));
    }
}

// One shown button or label as the layout query reports it, in image pixels (top-left origin).
struct Placed {
    std::string path, kind;
    double left, top, width, height;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool within(const Placed& o) const {
        return left >= o.left - 0.5 && top >= o.top - 0.5 && right() <= o.right() + 0.5 &&
               bottom() <= o.bottom() + 0.5;
    }
    bool below(const Placed& ancestor) const {
        return path.size() > ancestor.path.size() && path.rfind(ancestor.path + "/", 0) == 0;
    }
    std::string parent() const { return path.substr(0, path.rfind('/')); }
};

// The "layout = ..." lines a script printed, one screenshot's worth in each `print layout`.
std::vector<std::vector<Placed>> readLayouts(const std::filesystem::path& file, int imageHeight) {
    std::vector<std::vector<Placed>> layouts;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("layout = ", 0) == 0) {
            layouts.emplace_back();
            line.erase(0, 9);
        } else if (layouts.empty()) {
            continue;
        }
        std::istringstream words(line);
        Placed p;
        double x = 0, y = 0;
        if (words >> p.path >> p.kind >> x >> y >> p.width >> p.height) {
            p.left = x;
            p.top = imageHeight - (y + p.height);
            layouts.back().push_back(p);
        }
    }
    return layouts;
}

// The share of pixels in a one-pixel line that are near the line's first pixel.
double evenness(const Image& image, int x0, int y0, int dx, int dy, int length) {
    const glm::ivec3 first = image.at(x0, y0);
    int same = 0;
    for (int i = 0; i < length; ++i)
        same += near(image.at(x0 + i * dx, y0 + i * dy), first, 16);
    return static_cast<double>(same) / length;
}

// What a player would see as a broken layout, read off a screenshot and where the layout put
// each button and label: anything partly off the screen, two things lying across each other
// (a label on its button, or a lock laid whole over its level's caption, is meant), and text
// running out of its label or button, which leaves glyphs on the rectangle's edge.
void expectLaidOutCleanly(const Image& image, const std::vector<Placed>& shown) {
    ASSERT_FALSE(shown.empty());
    for (const Placed& p : shown) {
        SCOPED_TRACE(p.path);
        const bool off =
            p.right() <= 0 || p.left >= image.width || p.bottom() <= 0 || p.top >= image.height;
        if (off)
            continue;  // parked out of sight, as the garage's lock markers are
        EXPECT_TRUE(p.left >= -0.5 && p.top >= -0.5 && p.right() <= image.width + 0.5 &&
                    p.bottom() <= image.height + 0.5)
            << "cut off by the screen's edge: " << p.left << ", " << p.top << ", " << p.width
            << " x " << p.height;
        // Two pixels in from each side, which antialiasing of the rectangle itself leaves alone.
        const int l = static_cast<int>(std::ceil(p.left)) + 2,
                  t = static_cast<int>(std::ceil(p.top)) + 2,
                  r = static_cast<int>(std::floor(p.right())) - 3,
                  b = static_cast<int>(std::floor(p.bottom())) - 3;
        if (r - l < 4 || b - t < 4)
            continue;
        EXPECT_GT(evenness(image, l, t, 0, 1, b - t), 0.97) << "something on the left edge";
        EXPECT_GT(evenness(image, r, t, 0, 1, b - t), 0.97) << "something on the right edge";
        if (p.kind == "button") {
            EXPECT_GT(evenness(image, l, t, 1, 0, r - l), 0.97) << "something on the top edge";
            EXPECT_GT(evenness(image, l, b, 1, 0, r - l), 0.97) << "something on the bottom edge";
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Placed &a = shown[i], &b = shown[j];
            if (a.below(b) || b.below(a))
                continue;
            if (a.parent() == b.parent() && (a.within(b) || b.within(a)))
                continue;
            const double across = std::min(a.right(), b.right()) - std::max(a.left, b.left);
            const double down = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
            EXPECT_FALSE(across > 0.5 && down > 0.5) << a.path << " overlaps " << b.path;
        }
}

// Every panel of the menu at 4:3, 16:9 and 21:9, and on a high-density screen, which draws a
// 1280 x 720 window into twice as many pixels each way.
TEST_F(WindowScreenshotTest, TheMenuFitsEveryLandscapeScreen) {
    struct Case {
        const char* window;
        int width, height;
    };
    const Case cases[] = {{"1024x768", 1024, 768},
                          {"1280x720", 1280, 720},
                          {"1680x720", 1680, 720},
                          {"2560x1440", 2560, 1440}};
    setenv("GC_X_SCREEN", "2600x1500", 1);
    const char* shots[] = {"start", "upgrades", "garage", "levels"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        auto shot = [&](const char* name) {
            return "screenshot " + (folder / (std::string(name) + ".png")).string() +
                   "\nprint layout\n";
        };
        std::filesystem::remove_all(folder / "data");
        const auto printed = folder / "layout.txt";
        // Three levels open and vehicle 2 for sale: locks, a price and Buy all show.
        ASSERT_EQ(play({"--window", c.window, "--script",
                        script("settings set levelsUnlocked 3\n"
                               // The edges are read against a plain background: the view
                               // behind the menu looks down from under the ground.
                               "place MenuCamera 0 -100 0\naim MenuCamera 0 -200 1\n"
                               "frames 3\n" +
                               shot("start") + "click !startMenu.upgradeButton\nframes 2\n" +
                               shot("upgrades") +
                               "click !startMenu.backButton_UpgradePanel\n"
                               "click !startMenu.PlayButton\n"
                               "click !vehiclePurchasing1.RightArrow\nframes 2\n" +
                               shot("garage") +
                               "click !vehiclePurchasing1.LeftArrow\n"
                               "click !vehiclePurchasing1.NextButton\nframes 2\n"
                               "expect visible @vehiclePurchasing1.LevelSelectionPanel == true\n" +
                               shot("levels"))
                            .string()},
                       printed),
                  0);
        const auto layouts = readLayouts(printed, c.height);
        ASSERT_EQ(layouts.size(), std::size(shots));
        for (std::size_t i = 0; i < std::size(shots); ++i) {
            SCOPED_TRACE(shots[i]);
            const Image image = load(folder / (std::string(shots[i]) + ".png"));
            ASSERT_EQ(image.width, c.width);
            ASSERT_EQ(image.height, c.height);
            expectLaidOutCleanly(image, layouts[i]);
        }
        // The level selection shows all ten levels, the seven still locked under their locks.
        int levels = 0, locks = 0;
        for (const Placed& p : layouts[3]) {
            levels += p.kind == "button" && p.parent().ends_with("/Levels");
            locks += p.path.ends_with("/Lock");
        }
        EXPECT_EQ(levels, 10);
        EXPECT_EQ(locks, 7);
    }
    unsetenv("GC_X_SCREEN");
}

// Each vehicle of the garage is a model of its own, in its own paint: the street car blue,
// the motorbike orange, the sports car red, read off the middle of the garage with the city
// behind put away.
TEST_F(WindowScreenshotTest, TheGarageShowsEachVehicleAsAModelOfItsOwn) {
    auto blue = [](glm::ivec3 c) { return c.b > c.r + 50 && c.b > c.g + 20; };
    auto orange = [](glm::ivec3 c) {
        return c.r > 90 && c.g * 10 > c.r * 3 && c.g * 10 < c.r * 8 && c.b * 10 < c.r * 3;
    };
    auto red = [](glm::ivec3 c) { return c.r > 90 && c.g * 10 < c.r * 3 && c.b * 10 < c.r * 3; };
    const std::function<bool(glm::ivec3)> paints[] = {blue, orange, red};
    std::string text =
        "frames 2\ncall @startMenu startMenu.hideDialog //Skyline\nclick !startMenu.PlayButton\n";
    for (int vehicle = 1; vehicle <= 3; ++vehicle) {
        if (vehicle > 1)
            text += "seconds 0.3\nclick !vehiclePurchasing1.RightArrow\n";
        text += "frames 20\nscreenshot " +
                (folder / ("vehicle" + std::to_string(vehicle) + ".png")).string() + "\n";
    }
    ASSERT_EQ(play({"--script", script(text).string()}), 0);
    for (int vehicle = 1; vehicle <= 3; ++vehicle) {
        SCOPED_TRACE("vehicle " + std::to_string(vehicle));
        const Image image = load(folder / ("vehicle" + std::to_string(vehicle) + ".png"));
        ASSERT_EQ(image.width, 1280);
        // Where the vehicle on show stands, between the arrows and above the price.
        int counts[3] = {}, all = 0;
        for (int y = 200; y < 460; ++y)
            for (int x = 380; x < 900; ++x, ++all)
                for (int paint = 0; paint < 3; ++paint)
                    counts[paint] += paints[paint](image.at(x, y));
        for (int paint = 0; paint < 3; ++paint)
            if (paint == vehicle - 1)
                EXPECT_GT(counts[paint], all / 200) << "its own paint, " << paint;
            else
                EXPECT_LT(counts[paint], all / 1000) << "another's paint, " << paint;
    }
}

// The hero is hidden while it drives: the green of its jacket in the middle of the driving
// view can only be the figure at the wheel, seen through a car's open windows or on the bike.
TEST_F(WindowScreenshotTest, WhoeverDrivesIsSeenFromTheVehicleCamera) {
    struct Case {
        const char* what;
        const char* level;
        const char* besideIt;
    };
    const Case cases[] = {{"a car", "2", "10 0 2"}, {"a motorbike", "3", "-13 0 -3.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shot = folder / "driving.png";
        ASSERT_EQ(play({"--scene", "main", "--level", c.level, "--script",
                        script(std::string("settings set HelpShown 1\nframes 2\n"
                                           "click !uiManager.startGame\nplace Hero ") +
                               c.besideIt +
                               "\nframes 6\nkey e\nframes 40\n"
                               "expect active Hero == false\nscreenshot " +
                               shot.string() + "\n")
                            .string()}),
                  0);
        const Image image = load(shot);
        ASSERT_EQ(image.width, 1280);
        int green = 0;
        for (int y = 120; y < 600; ++y)
            for (int x = 320; x < 960; ++x) {
                const glm::ivec3 px = image.at(x, y);
                green += px.g > 60 && px.g > px.r + 40 && px.g > px.b + 30;
            }
        EXPECT_GT(green, 150) << "no one at the wheel";
    }
}

}  // namespace
