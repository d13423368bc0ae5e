#include "ads/CustomAds.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <string_view>

#include "ads/AdManager.h"
#include "ads/Statistics.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SaturatingAdd.h"
#include "platform/device/DebugLog.h"
#include "platform/device/LinkOpener.h"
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

std::shared_ptr<Sprite> pictureFile(int number, const char* fileName) {
    const fs::path file = DataFolder::current() / ("CustomAd" + std::to_string(number) + fileName);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size <= kSmallestPicture)
        return nullptr;
    // A file that does not decode is as good as missing: a blank ad would show.
    std::shared_ptr<Texture> texture = Graphic::LoadTexture(file.string());
    return texture->empty() ? nullptr : Graphic::TextureToSprite(std::move(texture));
}

// One past the highest house-ad number that has a picture file. The count in the stored settings
// may be anything, and a house ad without its pictures is left out anyway, so the rebuild need
// look no further.
int picturesEnd() {
    constexpr std::string_view kPrefix = "CustomAd";
    int end = 0;
    std::error_code ec;
    for (fs::directory_iterator it(DataFolder::current(), ec), last; !ec && it != last;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, kPrefix.size(), kPrefix) != 0)
            continue;
        const char* digits = name.data() + kPrefix.size();
        int number = 0;
        const auto [after, error] = std::from_chars(digits, name.data() + name.size(), number);
        if (error == std::errc() && after != digits && number < INT_MAX)
            end = std::max(end, number + 1);
    }
    return end;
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
    const int count =
        std::min(s.getInt("CustomAdsCount", static_cast<int>(ads.size())), picturesEnd());
    ads.clear();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        MyAd ad(s.getString("CustomAdAppID" + n, ""), s.getString("CustomAdUrl" + n, ""));
        ad.banner = pictureFile(i, "banner.jpg");
        ad.thumbnail = pictureFile(i, "thumbnail.jpg");
        ad.interstitial = pictureFile(i, "interstitial.jpg");
        if (ad.banner && ad.thumbnail && ad.interstitial)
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
