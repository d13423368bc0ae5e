/*
 * Static helpers for delayed calls, background scene loads, template copies and scrolling lists.
 * Delays and loads are sequences run on a host, and the latest load is kept in one shared pointer
 * that loadProgress reads. The list helpers depend on panel names: AddPanel names each panel after
 * its index, and ShiftPanel reads the last child's name to learn which items are on show, so
 * renaming a panel upsets the scrolling.
 */
#include "toolkit/Code.h"

#include <charconv>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/device/Reachability.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gc {

namespace {

// Both parameters are taken by value, so they live in the sequence and outlast the call that
// started it.
Sequence waitThenCall(float seconds, std::function<void()> action) {
    co_await waitSeconds(seconds);
    action();
}

// The item index a list panel carries in its name; -1 when it carries none.
int itemIndex(const SceneObject& panel) {
    const std::string& name = panel.name();
    int index = -1;
    // The whole name has to be a number: "12" gives 12, but "12a" and an empty name give -1.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    return ec == std::errc() && end == name.data() + name.size() ? index : -1;
}

// The panel's anchored position along the list for item `item`.
glm::vec2 listPosition(const UiRect& panel, bool vertical, float size, float gap, float startGap,
                       int item) {
    // With size 100, gap 10, startGap 20 and a centred pivot, item 2 starts at 240 and its anchor
    // lies at 290, negative when vertical.
    const float start = (size + gap) * static_cast<float>(item) + startGap;
    return vertical ? glm::vec2(0.0f, -(start + size * (1.0f - panel.pivot.y)))
                    : glm::vec2(start + size * panel.pivot.x, 0.0f);
}

void setListLength(UiRect& content, bool vertical, float length) {
    (vertical ? content.sizeDelta.y : content.sizeDelta.x) = length;
}

}  // namespace

bool Code::IsInternetAvailable() {
    return Reachability::state() != NetworkState::NotReachable;
}

SequenceHandle Code::WaitAndCall(Component& host, float seconds, std::function<void()> action) {
    return host.startSequence(waitThenCall(seconds, std::move(action)));
}

Sequence Code::LoadASyncLevel(int levelNo, UiImage* logo) {
    Ref<UiImage> shownLogo(logo);
    co_await waitSeconds(kAsyncLoadPause);
    // Until the pause is over, loadProgress still reports the load before this one, or 0.
    async = Engine::current().loadSceneAsync(levelNo);
    while (async && !async->done()) {
        // Tested on every round, since the load spans frames and the logo may be gone by then.
        if (shownLogo)
            shownLogo->setColour({1.0f, 1.0f, 1.0f, async->progress()});
        co_await waitSeconds(Time::frameTime());
    }
}

SceneObject& Code::Instantiate(const std::string& templatePath, SceneObject& parent) {
    SceneObject& copy = SceneLoader::current()->spawn(templatePath);
    UiRect* rect = copy.getComponent<UiRect>();
    // Offset and scale are read before the new parent is set and written back after it, so
    // reparenting cannot alter them.
    const glm::vec2 offset = rect ? rect->anchoredPosition : glm::vec2(0.0f);
    const glm::vec3 scale = copy.transform().localScale();
    copy.setParent(&parent, true);
    if (rect)
        rect->anchoredPosition = offset;
    copy.transform().setLocalScale(scale);
    return copy;
}

void Code::ClearChilds(SceneObject& content, int i) {
    // Counting upwards works because destroyed children stay in the list until the frame ends. A
    // negative i counts as 0.
    for (std::size_t c = static_cast<std::size_t>(std::max(i, 0)); c < content.childCount(); ++c)
        content.child(c)->destroy();
}

UiRect& Code::AddPanel(const std::string& panelTemplate, UiRect& content, float startGap, float gap,
                       float endGap, bool vertical, bool fixSize) {
    SceneObject& panelObject = SceneLoader::current()->spawn(panelTemplate);
    panelObject.setParent(&content.object(), true);
    UiRect& panel = *panelObject.getComponent<UiRect>();
    panelObject.setName(std::to_string(panelObject.siblingIndex()));
    const int n = static_cast<int>(content.object().childCount());
    const float size = vertical ? panel.sizeDelta.y : panel.sizeDelta.x;
    setListLength(content, vertical, static_cast<float>(n) * (size + gap) + startGap + endGap);
    panel.anchoredPosition = listPosition(panel, vertical, size, gap, startGap, n - 1);
    panelObject.transform().setLocalScale(glm::vec3(1.0f));
    if (!fixSize)
        panel.sizeDelta = vertical ? glm::vec2(0.0f, size) : glm::vec2(size, 0.0f);
    return panel;
}

void Code::ShiftPanel(UiRect& content, SceneObject& parent, bool vertical, bool next, int minPanels,
                      int totalPanels, float panelSize, float startGap, float endGap, float gap,
                      const std::function<void(UiRect&, int)>& action) {
    if (minPanels < 1 || static_cast<int>(parent.childCount()) < minPanels)
        return;
    const int last = itemIndex(*parent.child(parent.childCount() - 1));
    if (last < 0 || content.object().childCount() == 0)
        return;
    // k is the item after the last one shown. With a pool of 5 showing items 3 to 7, k is 8:
    // forwards, the first panel becomes item 8 and the list is 9 panels long; backwards, the last
    // panel becomes item 2 and the length is 7 panels.
    const int k = last + 1;
    if (next ? (k < minPanels || k >= totalPanels) : k < minPanels + 1)
        return;
    SceneObject& moved = *parent.child(next ? 0 : static_cast<std::size_t>(minPanels - 1));
    const int item = next ? k : k - minPanels - 1;
    UiRect* panel = moved.getComponent<UiRect>();
    if (!panel)
        return;
    setListLength(content, vertical,
                  (panelSize + gap) * static_cast<float>(next ? k + 1 : k - 1) + startGap + endGap);
    panel->anchoredPosition = listPosition(*panel, vertical, panelSize, gap, startGap, item);
    moved.setActive(true);
    moved.setSiblingIndex(next ? minPanels - 1 : 0);
    moved.setName(std::to_string(item));
    if (action)
        action(*panel, item);
}

void Code::describe(ComponentRegistry& registry) {
    registry.describeStaticReading("Code", "loadProgress", &Code::loadProgress);
}

}  // namespace gc
