#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Sequence.h"

namespace gc {

class ComponentRegistry;
class SceneObject;
class UiImage;
class UiRect;

// The toolkit's helpers that other code calls directly.
class Code {
  public:
    // The latest background load's progress, for scripts to read.
    static void describe(ComponentRegistry& registry);

    // Whether the system reports a network it can reach; nothing is sent.
    static bool IsInternetAvailable();
    // Calls `action` once `seconds` of game time have passed, unless the host stops the
    // returned sequence first or ends before then.
    static SequenceHandle WaitAndCall(Component& host, float seconds, std::function<void()> action);

    // After a short pause loads scene `levelNo` of the scene list over frames, fading `logo`
    // in with the progress. The caller starts it on a host.
    static Sequence LoadASyncLevel(int levelNo, UiImage* logo = nullptr);
    static constexpr float kAsyncLoadPause = 1.5f;
    // The progress of the latest such load, 0 to 1; 0 before any.
    static float loadProgress() { return async ? async->progress() : 0.0f; }
    static std::shared_ptr<const SceneLoadProgress> latestLoad() { return async; }

    // A copy of the template under `parent`, keeping the template's layout offset and scale.
    // Throws SceneLoadError for a template that can't be loaded.
    static SceneObject& Instantiate(const std::string& templatePath, SceneObject& parent);
    // Destroys the children from index i on, at the end of the frame.
    static void ClearChilds(SceneObject& content, int i = 0);

    // Scrolling lists of equal panels, each named after its item index.
    static UiRect& AddPanel(const std::string& panelTemplate, UiRect& content, float startGap = 0,
                            float gap = 0, float endGap = 0, bool vertical = true,
                            bool fixSize = false);
    // Moves one panel of a pool of minPanels from one end to the other as the view scrolls.
    static void ShiftPanel(UiRect& content, SceneObject& parent, bool vertical, bool next,
                           int minPanels, int totalPanels, float panelSize, float startGap,
                           float endGap, float gap,
                           const std::function<void(UiRect&, int)>& action = {});

  private:
    static inline std::shared_ptr<const SceneLoadProgress> async;
};

}  // namespace gc
