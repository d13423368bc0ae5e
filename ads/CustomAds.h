#pragma once

#include <string>
#include <vector>

#include "ads/IAd.h"
#include "ads/MyAd.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

// The house ads: full-screen pictures from the data folder that open their link when tapped.
// The list is rebuilt from the stored settings and the picture files at start-up.
class CustomAds : public IAd {
  public:
    std::vector<MyAd> ads;
    Ref<SceneObject> custumAdObj;
    int downloadFilesCount = 0;
    int currentAd = 0;

    void Initialize() override;
    bool ShowInterstitial() override;
    void LoadFromStoredSettings() override;
    void SaveToStoredSettings() override;
    bool coversScreen() const override;

    void OnClick();
    void DownloadAllAds();
    // What a download reports for each finished picture file.
    void DownloadAdCallback(const std::string& path);

    static constexpr const char* kTemplate = "Prefabs/CustomAd";

  private:
    // A rebuild may leave currentAd past a shorter list: house ad 0 stands in; none when empty.
    const MyAd* shownAd() const;
};

template <>
struct RecordDescription<CustomAds> {
    static void describe(FieldsBuilder<CustomAds>& b) {
        describeNetworkFields(b);
        b.field("ads", &CustomAds::ads);
        b.state("custumAdObj", &CustomAds::custumAdObj);
        b.state("downloadFilesCount", &CustomAds::downloadFilesCount);
        b.state("currentAd", &CustomAds::currentAd);
    }
};

}  // namespace gc
