#include "ads/CustomAds.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <map>
#include <string_view>
#include <vector>

#include "ads/AdManager.h"
#include "ads/Statistics.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SaturatingAdd.h"
#include "platform/device/DebugLog.h"
#include "platform/device/LinkOpener.h"
#include "platform/image/PictureBudget.h"
#include "platform/input/InputState.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UiImage.h"
#include "toolkit/Graphic.h"
#include "toolkit/IButton.h"

namespace gc {

namespace {

namespace fs = std::filesystem;

// Smaller files are taken for broken downloads.
constexpr std::uintmax_t kSmallestPicture = 1024;

const char* const kPictureFiles[] = {"banner.jpg", "thumbnail.jpg", "interstitial.jpg"};
constexpr unsigned kAllPictures = (1u << std::size(kPictureFiles)) - 1;

// What the house ads' pictures may take between them, whatever the data folder holds: 64 house
// ads of the usual hundred or two kilobytes a picture fit. Reading and decoding that much takes
// a few tenths of a second at worst (a file of noise, a 16-bit PNG).
constexpr std::size_t kFileBudget = 32u << 20;
constexpr std::size_t kPixelBudget = 64u << 20;
// And how many are looked at, so that thousands of small files don't hold up the start.
constexpr std::size_t kMostHouseAds = 64;

fs::path pictureFile(int number, const char* fileName) {
    return DataFolder::current() / ("CustomAd" + std::to_string(number) + fileName);
}

// Which of the three files `name` is for a house ad, and whose; -1 for none. Numbers are
// written as the keys write them, so "CustomAd07banner.jpg" belongs to no house ad.
int pictureOf(std::string_view name, int& number) {
    constexpr std::string_view kPrefix = "CustomAd";
    if (!name.starts_with(kPrefix))
        return -1;
    const char* digits = name.data() + kPrefix.size();
    const char* end = name.data() + name.size();
    const auto [after, error] = std::from_chars(digits, end, number);
    if (error != std::errc() || after == digits || number < 0 ||
        (*digits == '0' && after > digits + 1))
        return -1;
    for (std::size_t f = 0; f < std::size(kPictureFiles); ++f)
        if (std::string_view(after, static_cast<std::size_t>(end - after)) == kPictureFiles[f])
            return static_cast<int>(f);
    return -1;
}

// The numbers of the house ads with all three picture files there and larger than a broken
// download, lowest first, from one listing of the data folder: the count in the stored settings
// may be anything, and a house ad without its pictures is left out anyway.
std::vector<int> completeHouseAds() {
    std::map<int, unsigned> found;
    std::error_code ec;
    for (fs::directory_iterator it(DataFolder::current(), ec), last; !ec && it != last;
         it.increment(ec)) {
        int number = 0;
        const int picture = pictureOf(it->path().filename().string(), number);
        std::error_code sizeError;
        if (picture >= 0 && it->file_size(sizeError) > kSmallestPicture && !sizeError)
            found[number] |= 1u << picture;
    }
    std::vector<int> complete;
    for (const auto& [number, pictures] : found)
        if (pictures == kAllPictures)
            complete.push_back(number);
    return complete;
}

// A file that does not decode is as good as missing: a blank ad would show.
std::shared_ptr<Sprite> picture(int number, const char* fileName, const DecodeLimits& limits) {
    std::shared_ptr<Texture> texture =
        Graphic::LoadTexture(pictureFile(number, fileName).string(), limits);
    return texture->empty() ? nullptr : Graphic::TextureToSprite(std::move(texture));
}

}  // namespace

void CustomAds::Initialize() {
    if (custumAdObj || !AdManager::o)
        return;
    const SceneLoader* loader = SceneLoader::current();
    if (!loader)
        return;
    SceneObject* made = nullptr;
    try {
        made = &loader->spawn(kTemplate);
    } catch (const SceneLoadError& e) {
        DebugLog::write(e.what());
        return;
    }
    SceneObject& adObject = *made;
    adObject.setParent(&AdManager::o->object(), true);
    custumAdObj = &adObject;
    if (SceneObject* first = adObject.child(0))
        if (auto* button = first->getComponent<IButton>())
            button->onClick.listen([this] { OnClick(); });
}

const MyAd* CustomAds::shownAd() const {
    if (ads.empty())
        return nullptr;
    const bool inRange = currentAd >= 0 && currentAd < static_cast<int>(ads.size());
    return &ads[inRange ? currentAd : 0];
}

bool CustomAds::ShowInterstitial() {
    const MyAd* last = shownAd();
    if (!last || !custumAdObj || custumAdObj->destroyPending() || !last->interstitial)
        return false;
    custumAdObj->setActive(true);
    currentAd = Random::range(0, static_cast<int>(ads.size()) - 1);
    if (SceneObject* first = custumAdObj->child(0))
        if (auto* image = first->getComponent<UiImage>())
            image->picture = ads[currentAd].interstitial;
    Statistics::Increment(Stat::MyAdShown);
    return true;
}

bool CustomAds::coversScreen() const {
    return custumAdObj && custumAdObj->activeInHierarchy();
}

void CustomAds::OnClick() {
    if (const MyAd* ad = shownAd())
        LinkOpener::open(ad->url);
}

void CustomAds::LoadFromStoredSettings() {
    const StoredSettings& s = StoredSettings::current();
    priority = s.getInt("CustomAdPriority", priority);
    const int count = s.getInt("CustomAdsCount", static_cast<int>(ads.size()));
    ads.clear();
    // Shown full screen, so nothing larger than the screen is kept.
    PictureBudget budget(kFileBudget, kPixelBudget);
    const DecodeLimits limits{glm::ivec2(InputState::current().screenSize()), &budget};
    std::vector<int> numbers = completeHouseAds();
    numbers.erase(std::lower_bound(numbers.begin(), numbers.end(), count), numbers.end());
    if (numbers.size() > kMostHouseAds) {
        DebugLog::write("house ads: " + std::to_string(numbers.size()) +
                        " have their pictures; those past the first " +
                        std::to_string(kMostHouseAds) + " are left out");
        numbers.resize(kMostHouseAds);
    }
    for (const int i : numbers) {
        const std::string n = std::to_string(i);
        MyAd ad(s.getString("CustomAdAppID" + n, ""), s.getString("CustomAdUrl" + n, ""));
        std::shared_ptr<Sprite>* pictures[] = {&ad.banner, &ad.thumbnail, &ad.interstitial};
        // Once one is missing the house ad is out, and the rest would only spend the budget.
        bool complete = true;
        for (std::size_t f = 0; f < std::size(kPictureFiles) && complete; ++f)
            complete = (*pictures[f] = picture(i, kPictureFiles[f], limits)) != nullptr;
        if (complete)
            ads.push_back(std::move(ad));
    }
}

void CustomAds::SaveToStoredSettings() {
    StoredSettings& s = StoredSettings::current();
    s.setInt("CustomAdPriority", priority);
    s.setInt("CustomAdsCount", static_cast<int>(ads.size()));
    for (std::size_t i = 0; i < ads.size(); ++i) {
        s.setString("CustomAdAppID" + std::to_string(i), ads[i].appId);
        s.setString("CustomAdUrl" + std::to_string(i), ads[i].url);
    }
}

void CustomAds::DownloadAllAds() {
    downloadFilesCount = saturatingAdd(downloadFilesCount, static_cast<int>(ads.size()) * 3);
}

void CustomAds::DownloadAdCallback(const std::string&) {
    downloadFilesCount = saturatingAdd(downloadFilesCount, -1);
    if (downloadFilesCount <= 0)
        LoadFromStoredSettings();
}

}  // namespace gc
