/*
 * Turns the ads SDK's current state into a fresh list of boxes and texts on each call, keeping
 * nothing between calls. Banners go in first and the full-screen cover after them, and within each
 * the background comes before its text, so list order is the stacking order. Positions are
 * viewport pixels counted up from the bottom-left corner.
 */
#include "platform/render/AdView.h"

#include <algorithm>

#include "platform/adsdk/AdsSdk.h"
#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/CloseControl.h"

namespace gc {

namespace {

UiDrawItem box(Rect screen, glm::vec4 colour) {
    UiDrawItem item;
    item.screen = screen;
    item.colour = colour;
    return item;
}

UiDrawItem text(Rect screen, std::string line, float pixelSize, glm::vec4 colour) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.screen = screen;
    item.text = std::move(line);
    item.pixelSize = pixelSize;
    item.colour = colour;
    item.alignment = TextAlignment::Centre;
    return item;
}

const glm::vec4 kInk{0.12f, 0.13f, 0.17f, 1.0f};
const glm::vec4 kPaper{0.96f, 0.96f, 0.94f, 1.0f};

void addBanners(glm::vec2 screen, std::vector<UiDrawItem>& items) {
    // Banners are placed on the SDK's screen, in pixels from its top-left.
    const AdsSdkSettings& sdk = AdsSdk::settings();
    // The floor of 1 keeps a screen size of 0 from dividing by zero.
    const glm::vec2 scale =
        screen / glm::vec2(std::max(sdk.screenWidth, 1), std::max(sdk.screenHeight, 1));
    for (const BannerView* banner : BannerView::all()) {
        if (!banner->visible())
            continue;
        const glm::vec2 size = glm::vec2(banner->size().width, banner->size().height) * scale;
        // The SDK counts y down to the banner's top edge, while a rect starts at its bottom edge.
        // On a screen 1000 high, a banner 100 high at y 0 lands at 900.
        const glm::vec2 at(banner->x() * scale.x, screen.y - banner->y() * scale.y - size.y);
        items.push_back(box({at, size}, kPaper));
        // A two-pixel line along the banner's top edge.
        items.push_back(box({at + glm::vec2(0, size.y - 2), {size.x, 2}}, kInk));
        items.push_back(text({at, size}, "Ad", std::clamp(size.y * 0.45f, 10.0f, 40.0f), kInk));
    }
}

void addCover(glm::vec2 screen, std::vector<UiDrawItem>& items) {
    items.push_back(box({{0, 0}, screen}, {0.07f, 0.08f, 0.11f, 1.0f}));
    // Sizes are meant for a short side of 720: at 1280 by 720 the card is 760 by 300, and at 720
    // by 1280 the 80% limit narrows it to 576.
    const float unit = std::min(screen.x, screen.y) / 720;
    const glm::vec2 card(std::min(screen.x * 0.8f, 760 * unit), 300 * unit);
    const glm::vec2 cardAt = (screen - card) / 2.0f;
    items.push_back(box({cardAt, card}, kPaper));
    const std::string& name = AdsSdk::coverName();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const bool rewarded = name.rfind("rewarded", 0) == 0;
    // Three rows, each a quarter of the card high, stacked without gaps: on a card of 300 they
    // start 180, 105 and 30 above its bottom.
    const float line = card.y / 4;
    items.push_back(text({cardAt + glm::vec2(0, 2.4f * line), {card.x, line}},
                         rewarded ? "Rewarded video" : "Ad", 56 * unit, kInk));
    items.push_back(text({cardAt + glm::vec2(0, 1.4f * line), {card.x, line}}, name, 22 * unit,
                         {0.4f, 0.42f, 0.48f, 1.0f}));
    items.push_back(text({cardAt + glm::vec2(0, 0.4f * line), {card.x, line}},
                         rewarded ? "Watch to the end for your reward" : "Close it to go on",
                         26 * unit, kInk));
    const glm::vec4 close = CloseControl::area(screen);
    const Rect closeRect{{close.x, close.y}, {close.z, close.w}};
    items.push_back(box(closeRect, {1.0f, 1.0f, 1.0f, 0.9f}));
    items.push_back(text(closeRect, "X", close.w * 0.6f, kInk));
}

}  // namespace

std::vector<UiDrawItem> adDrawItems(glm::ivec2 viewport) {
    const glm::vec2 screen(viewport);
    std::vector<UiDrawItem> items;
    addBanners(screen, items);
    if (AdsSdk::covering())
        addCover(screen, items);
    return items;
}

}  // namespace gc
