/*
 * Checks how house ads are rebuilt from numbered picture files and stored keys, then shown,
 * clicked, downloaded and saved. A test writes pictures into a temporary data folder, sets the
 * stored count and loads; a house ad survives only if its three pictures can be read and decoded
 * within the size limits. Refusals are read back from the debug log. Showing also needs the
 * template object, which exists only when an ad manager has been started, so those tests go
 * through startManager. Data folder, scene loader and log are process-wide and are set for each
 * test.
 */
#include "ads/CustomAds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iostream>
#include <string>

#include "ads/AdManager.h"
#include "ads/Statistics.h"
#include "app/AllComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"
#include "platform/image/ImageCodec.h"
#include "platform/input/InputState.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/UiImage.h"
#include "tests/ads/SettingsFixture.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/image/PictureFiles.h"

namespace gc::test {
namespace {

// The endings of the names in the data folder: house ad 2 has its banner in CustomAd2banner.jpg,
// and so on.
const char* const kFiles[] = {"banner.jpg", "thumbnail.jpg", "interstitial.jpg"};

// House-ad pictures in a data folder of their own, and the shipped house-ad template.
class CustomAdsTest : public SettingsFixture {
  protected:
    CustomAdsTest() {
        describeAllComponents();
        Time::reset();
        DataFolder::setCurrent(folder.path());
        SceneLoader::setCurrent(&loader);
        DebugLog::setSink(nullptr);
        DebugLog::clear();
    }
    // The process-wide pointers are withdrawn here, before the loader and folder they refer to are
    // destroyed as members.
    ~CustomAdsTest() override {
        AdManager::o = nullptr;
        SceneLoader::setCurrent(nullptr);
        DataFolder::setCurrent({});
        DebugLog::setSink(&std::cerr);
    }

    // A small PNG padded to `bytes` (decoders stop at its end), so sizes round 1024 are exact.
    void writePicture(int number, const char* name, std::size_t bytes = 2000) {
        Texture t(4, 4, PixelFormat::RGB24);
        t.setPixel(0, 0, {number / 10.0f, 0.5f, 1.0f, 1.0f});
        std::vector<std::uint8_t> data = ImageCodec::encodePng(t);
        // The resize below may only pad. If the encoded picture were longer than the wanted size,
        // the resize would cut it short and the test would fail for the wrong reason. The file is
        // PNG data under a .jpg name, so loading has to go by content.
        ASSERT_LT(data.size(), bytes);
        data.resize(bytes, 0);
        std::ofstream out(folder / ("CustomAd" + std::to_string(number) + name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    }
    // Writes the bytes unpadded; a caller whose data might be 1024 bytes or less has to lengthen
    // it first.
    void writeFile(int number, const char* name, const Bytes& data) {
        std::ofstream out(folder / ("CustomAd" + std::to_string(number) + name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    }
    // Gives a house ad all it needs except the count. CustomAdsCount is left to each test, as many
    // of them vary it separately from the files.
    void writeAd(int number, const std::string& url) {
        for (const char* f : kFiles)
            writePicture(number, f);
        settings->setString("CustomAdUrl" + std::to_string(number), url);
        settings->setString("CustomAdAppID" + std::to_string(number),
                            "app" + std::to_string(number));
    }
    static std::vector<std::string> urls(const CustomAds& c) {
        std::vector<std::string> out;
        for (const MyAd& ad : c.ads)
            out.push_back(ad.url);
        return out;
    }
    // The ad manager with the house ads alone, started as a scene would start it.
    AdManager& startManager() {
        // Pictures and settings must be in place before the call, because the house ads are loaded
        // while the manager starts in the single frame below.
        AdManager& m = engine.createObject("AdManager").addComponent<AdManager>();
        m.admob.type = Ad::Admob;
        m.customAd.type = Ad::CustumAd;
        m.customAd.priority = 1;
        engine.frame(0.02f);
        return m;
    }
    static long linksOpened() {
        const auto lines = DebugLog::lines();
        // A search that may match only at position 0, which makes it a test for the beginning of
        // the line.
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("open link: ", 0) == 0; });
    }

    // Members are destroyed in reverse order, so the engine and its objects go while the loader
    // and the folder still exist.
    TempFolder folder;
    SceneLoader loader{GC_CONTENT_DIR};
    Engine engine;
};

TEST_F(CustomAdsTest, RebuildKeepsOnlyHouseAdsWithAllThreePictures) {
    writeAd(0, "https://example.com/0");
    writeAd(1, "https://example.com/1");
    writeAd(2, "https://example.com/2");
    // One missing picture of three is enough to drop the house ad.
    std::filesystem::remove(folder / "CustomAd1thumbnail.jpg");
    settings->setInt("CustomAdsCount", 3);
    settings->setInt("CustomAdPriority", 7);
    CustomAds c;
    c.LoadFromStoredSettings();
    EXPECT_EQ(c.priority, 7);
    EXPECT_EQ(urls(c),
              (std::vector<std::string>{"https://example.com/0", "https://example.com/2"}));
    // Positions in the list close up while the numbers in file names and keys don't: house ad 2
    // now sits at index 1 and keeps its own identifier.
    EXPECT_EQ(c.ads[1].appId, "app2");
    ASSERT_TRUE(c.ads[0].interstitial);
    EXPECT_EQ(c.ads[0].interstitial->texture->width(), 4);
    EXPECT_EQ(c.ads[0].interstitial->rect, glm::vec4(0, 0, 4, 4));
}

TEST_F(CustomAdsTest, AnyCountIsReadOnlyAsFarAsThePictureFilesGo) {
    writeAd(0, "https://example.com/0");
    writeAd(2, "https://example.com/2");
    // Strays: a bare number, a number written with a leading zero, one past any key's reach.
    std::ofstream(folder / "CustomAd2147483646") << std::string(2000, 'x');
    // A complete set under the number 01. Were it read as house ad 1, the larger counts below
    // would give three ads instead of two.
    for (const char* f : kFiles)
        std::filesystem::copy_file(folder / ("CustomAd2" + std::string(f)),
                                   folder / ("CustomAd01" + std::string(f)));
    // Numbers have to be below the count, and no int count is above INT_MAX, so this one can't be
    // reached.
    writePicture(INT_MAX, "banner.jpg");
    for (const int count : {INT_MAX, 3, 2, 0, -1, INT_MIN}) {
        SCOPED_TRACE(count);
        settings->setInt("CustomAdsCount", count);
        CustomAds c;
        c.LoadFromStoredSettings();
        // Only 0 and 2 are complete. A count of 3 or more takes in both, a count of 2 stops before
        // number 2, and zero or a negative count gives none.
        EXPECT_EQ(c.ads.size(), count > 2 ? 2u : count > 0 ? 1u : 0u);
    }
    // The highest number the keys can name is found as any other.
    writeAd(INT_MAX - 1, "https://example.com/last");
    settings->setInt("CustomAdsCount", INT_MAX);
    CustomAds c;
    c.LoadFromStoredSettings();
    EXPECT_EQ(urls(c), (std::vector<std::string>{"https://example.com/0", "https://example.com/2",
                                                 "https://example.com/last"}));
}

TEST_F(CustomAdsTest, AtMost64HouseAdsAreLookedAt) {
    // Even numbers only, 0 to 130, so the limit is shown to apply to house ads found and not to
    // their numbers. The 64th is number 126.
    for (int i = 0; i < 66; ++i)
        writeAd(i * 2, "https://example.com/" + std::to_string(i * 2));
    settings->setInt("CustomAdsCount", INT_MAX);
    CustomAds c;
    c.LoadFromStoredSettings();
    ASSERT_EQ(c.ads.size(), 64u);
    EXPECT_EQ(c.ads.back().url, "https://example.com/126");
    EXPECT_EQ(DebugLog::lines(),
              std::vector<std::string>{
                  "house ads: 66 have their pictures; those past the first 64 are left out"});
    // Those the count leaves out don't count.
    settings->setInt("CustomAdsCount", 128);
    DebugLog::clear();
    c.LoadFromStoredSettings();
    EXPECT_EQ(c.ads.size(), 64u);
    EXPECT_EQ(DebugLog::lines(), std::vector<std::string>{});
}

TEST_F(CustomAdsTest, HostilePicturesLeaveTheirHouseAdOutWithOneLineEach) {
    std::vector<OtherFile> files = otherFormats();
    const Bytes png = pngFile(allPngKinds()[8], 40, 40);
    files.push_back({"PNG damaged only in its checksum", withBadChecksum(png, "IDAT")});
    files.push_back({"16-bit PNG with a damaged end",
                     withBadChecksum(pngFile(allPngKinds()[12], 40, 40), "IEND")});
    files.push_back({"JPEG of 65 scans", jpegFile({"65 scans", 1, true, 65}, 64, 64)});
    for (OtherFile& file : files) {
        SCOPED_TRACE(file.what);
        // Lengthened past 1024 bytes so that the decoder is what refuses the file; a shorter one
        // would already count as missing for its size. Larger files keep their length.
        file.data.resize(std::max<std::size_t>(file.data.size(), 1025), 0);
        // Restores all three good pictures each round before the thumbnail is overwritten, so the
        // thumbnail is the only cause of refusal.
        writeAd(0, "https://example.com/0");
        writeFile(0, "thumbnail.jpg", file.data);
        settings->setInt("CustomAdsCount", 1);
        DebugLog::clear();
        CustomAds c;
        c.LoadFromStoredSettings();
        EXPECT_TRUE(c.ads.empty());
        ASSERT_EQ(DebugLog::lines().size(), 1u);
        EXPECT_NE(DebugLog::lines()[0].find("CustomAd0thumbnail.jpg refused: "), std::string::npos)
            << DebugLog::lines()[0];
    }
}

TEST_F(CustomAdsTest, PicturesAreScaledDownToTheScreen) {
    InputState::current().setScreen({320, 180}, 160);
    writeAd(0, "https://example.com/0");
    writeFile(0, "interstitial.jpg", jpegFile({"colour", 3}, 640, 360));
    writeFile(0, "thumbnail.jpg", pngFile(allPngKinds()[8], 200, 400));
    settings->setInt("CustomAdsCount", 1);
    CustomAds c;
    c.LoadFromStoredSettings();
    // Put back before the first assertion that can leave the test, or a failure would carry the
    // small screen into later tests.
    InputState::current().reset();
    ASSERT_EQ(c.ads.size(), 1u);
    const auto size = [](const std::shared_ptr<Sprite>& s) {
        return glm::ivec2(s->texture->width(), s->texture->height());
    };
    // Pictures shrink by one factor for both sides. 640 x 360 halves to 320 x 180; 200 x 400 is
    // limited by its height, 180 / 400 = 0.45, which gives 90 x 180.
    EXPECT_EQ(size(c.ads[0].interstitial), glm::ivec2(320, 180));
    EXPECT_EQ(c.ads[0].interstitial->rect, glm::vec4(0, 0, 320, 180));
    EXPECT_EQ(size(c.ads[0].thumbnail), glm::ivec2(90, 180));
    EXPECT_EQ(size(c.ads[0].banner), glm::ivec2(4, 4)) << "never enlarged";
}

TEST_F(CustomAdsTest, TheHouseAdsTogetherStayWithinTheirBudget) {
    // 64 MB of pixels as decoded: a 4096 x 4096 colour picture takes 48 of them, so a
    // 4096 x 2048 one after it goes past; a small one still fits. Files: 32 MB read between
    // them, so of two 20 MB files the second is not read.
    for (int i = 0; i < 5; ++i)
        writeAd(i, "https://example.com/" + std::to_string(i));
    // Even a grey picture is charged three bytes a pixel: 48 MB for this one and 24 MB for the
    // next, together 72 against the 64 allowed.
    writeFile(0, "interstitial.jpg", jpegFile({"grey", 1}, 4096, 4096, 50));
    writeFile(1, "interstitial.jpg", jpegFile({"grey", 1}, 4096, 2048, 50));
    // Growing the file only adds zeros after the picture's end, so it still decodes but costs 20
    // MB of the reading budget. The second would bring that to 40 MB, past the 32.
    std::filesystem::resize_file(folder / "CustomAd3banner.jpg", 20u << 20);
    std::filesystem::resize_file(folder / "CustomAd4banner.jpg", 20u << 20);
    settings->setInt("CustomAdsCount", 5);
    CustomAds c;
    c.LoadFromStoredSettings();
    // A refusal drops only its own house ad; the ones after it are still tried against what
    // remains.
    EXPECT_EQ(urls(c), (std::vector<std::string>{"https://example.com/0", "https://example.com/2",
                                                 "https://example.com/3"}));
    const std::vector<std::string> lines = DebugLog::lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("CustomAd1interstitial.jpg refused: 4096 x 2048 would take the pixel "
                            "memory past what is left"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("CustomAd4banner.jpg refused: its 20971520 bytes would go past what is "
                            "left to read"),
              std::string::npos)
        << lines[1];
}

TEST_F(CustomAdsTest, PicturesOfAKilobyteOrLessAndUndecodableOnesCountAsMissing) {
    struct Case {
        std::size_t bytes;
        bool garbage;
        bool kept;
    };
    // The limit lies between the first two: 1024 bytes is too small and 1025 is enough. The third
    // is large enough but can't be decoded.
    const Case cases[] = {{1024, false, false}, {1025, false, true}, {5000, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << (c.garbage ? " garbage" : ""));
        writeAd(0, "https://example.com/0");
        writePicture(0, "interstitial.jpg", c.bytes);
        if (c.garbage)
            std::ofstream(folder / "CustomAd0interstitial.jpg", std::ios::trunc)
                << std::string(c.bytes, 'x');
        settings->setInt("CustomAdsCount", 1);
        CustomAds ads;
        ads.LoadFromStoredSettings();
        EXPECT_EQ(ads.ads.size(), c.kept ? 1u : 0u);
    }
}

// With no stored count, the length of the scene's list stands in: two entries, so house ad 2 is
// not read although its pictures exist. The entries themselves are replaced by the stored ones. An
// empty list gives a count of zero.
TEST_F(CustomAdsTest, WithoutACountTheSceneListGivesIt) {
    CustomAds c;
    c.ads = {MyAd("a", "https://example.com/a"), MyAd("b", "https://example.com/b")};
    writeAd(0, "https://example.com/0");
    writeAd(1, "https://example.com/1");
    writeAd(2, "https://example.com/2");
    c.LoadFromStoredSettings();
    EXPECT_EQ(urls(c),
              (std::vector<std::string>{"https://example.com/0", "https://example.com/1"}));
    CustomAds none;
    none.LoadFromStoredSettings();
    EXPECT_TRUE(none.ads.empty());
    EXPECT_FALSE(none.ShowInterstitial());
}

TEST_F(CustomAdsTest, ShowDrawsAHouseAdPutsItsPictureUpAndCountsIt) {
    writeAd(0, "https://example.com/0");
    settings->setInt("CustomAdsCount", 1);
    AdManager& m = startManager();
    CustomAds& c = m.customAd;
    ASSERT_TRUE(c.custumAdObj);
    EXPECT_EQ(c.custumAdObj->parent(), &m.object());
    EXPECT_FALSE(c.custumAdObj->activeSelf());
    // A show succeeds and counts even when the house ad is already up from the show before.
    for (int shown = 1; shown <= 3; ++shown) {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(c.ShowInterstitial());
        EXPECT_EQ(Statistics::Get(Stat::MyAdShown), shown);
    }
    EXPECT_TRUE(c.custumAdObj->activeSelf());
    EXPECT_EQ(c.custumAdObj->child(0)->getComponent<UiImage>()->picture, c.ads[0].interstitial);
    // Created once, whatever asks again.
    SceneObject* made = c.custumAdObj.get();
    c.Initialize();
    EXPECT_EQ(c.custumAdObj.get(), made);
}

// The house ads load without a manager, but the object that displays them doesn't exist then. The
// show is refused and nothing is counted.
TEST_F(CustomAdsTest, ShowNeedsTheHouseAdObject) {
    writeAd(0, "https://example.com/0");
    settings->setInt("CustomAdsCount", 1);
    CustomAds c;
    c.LoadFromStoredSettings();
    EXPECT_FALSE(c.ShowInterstitial());
    EXPECT_EQ(Statistics::Get(Stat::MyAdShown), 0);
}

// A reload can leave currentAd past the end of a shorter list. A click then uses the first house
// ad, and the next show draws a valid index again. With an empty list a click opens nothing and a
// show returns false.
TEST_F(CustomAdsTest, IndexPastAShorterListFallsBackToTheFirstHouseAd) {
    for (int i = 0; i < 3; ++i)
        writeAd(i, "https://example.com/" + std::to_string(i));
    settings->setInt("CustomAdsCount", 3);
    AdManager& m = startManager();
    CustomAds& c = m.customAd;
    c.currentAd = 2;
    settings->setInt("CustomAdsCount", 1);
    c.LoadFromStoredSettings();
    ASSERT_EQ(c.ads.size(), 1u);
    c.OnClick();
    EXPECT_EQ(DebugLog::lines().back(), "open link: https://example.com/0");
    EXPECT_TRUE(c.ShowInterstitial());
    EXPECT_EQ(c.currentAd, 0);

    settings->setInt("CustomAdsCount", 0);
    c.LoadFromStoredSettings();
    // Taken as a baseline because the earlier click has already logged a link.
    const long before = linksOpened();
    c.OnClick();
    EXPECT_EQ(linksOpened(), before);
    EXPECT_FALSE(c.ShowInterstitial());
}

TEST_F(CustomAdsTest, ShowsAreDrawnFromTheSeededRandom) {
    for (int i = 0; i < 3; ++i)
        writeAd(i, "https://example.com/" + std::to_string(i));
    settings->setInt("CustomAdsCount", 3);
    AdManager& m = startManager();
    const auto draws = [&m] {
        std::vector<int> out;
        for (int i = 0; i < 12; ++i) {
            m.customAd.ShowInterstitial();
            out.push_back(m.customAd.currentAd);
        }
        return out;
    };
    Random::seed(5);
    const std::vector<int> first = draws();
    Random::seed(5);
    EXPECT_EQ(draws(), first);
    // Twelve equal values would mean the index never changes, and the comparison of the two runs
    // would then prove nothing.
    EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 12);
}

TEST_F(CustomAdsTest, DownloadCountsThreeFilesAHouseAdAndRebuildsWhenAllAreIn) {
    writeAd(0, "https://example.com/0");
    writeAd(1, "https://example.com/1");
    settings->setInt("CustomAdsCount", 2);
    CustomAds c;
    c.LoadFromStoredSettings();
    c.DownloadAllAds();
    EXPECT_EQ(c.downloadFilesCount, 6);
    // Lowered while the downloads are pending: the list has to stay at two until the last callback
    // and then take up the new count, which shows when the rebuild happens.
    settings->setInt("CustomAdsCount", 1);
    for (int i = 0; i < 5; ++i)
        c.DownloadAdCallback("ignored");
    EXPECT_EQ(c.downloadFilesCount, 1);
    EXPECT_EQ(c.ads.size(), 2u);
    c.DownloadAdCallback("ignored");
    EXPECT_EQ(c.downloadFilesCount, 0);
    EXPECT_EQ(c.ads.size(), 1u);

    CustomAds fresh;
    // A callback with no download under way takes the counter to -1 and still rebuilds, so the
    // rebuild can't depend on reaching exactly zero.
    fresh.DownloadAdCallback("ignored");
    EXPECT_EQ(fresh.downloadFilesCount, -1);
    EXPECT_EQ(fresh.ads.size(), 1u);
}

// Saving writes keys for the entries in the list and deletes none. The old key 5 is harmless to a
// later load, since the stored count of 1 ends reading before it.
TEST_F(CustomAdsTest, SaveWritesTheListAndLeavesHigherKeys) {
    settings->setString("CustomAdUrl5", "https://example.com/old");
    CustomAds c;
    c.priority = 3;
    c.ads = {MyAd("a", "https://example.com/a")};
    c.SaveToStoredSettings();
    EXPECT_EQ(settings->getInt("CustomAdPriority", 0), 3);
    EXPECT_EQ(settings->getInt("CustomAdsCount", 0), 1);
    EXPECT_EQ(settings->getString("CustomAdAppID0", ""), "a");
    EXPECT_EQ(settings->getString("CustomAdUrl0", ""), "https://example.com/a");
    EXPECT_EQ(settings->getString("CustomAdUrl5", ""), "https://example.com/old");
}

}  // namespace
}  // namespace gc::test
