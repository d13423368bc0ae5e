/*
 * Opens the real scenes on an engine whose settings live in memory and whose clock moves in fixed
 * steps of 1/60 s. The constructor puts the component descriptions, the clock and the settings in
 * place before a test can open a scene. A test then calls openLevel, advances time with runSeconds
 * and looks objects up by path.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/AllComponents.h"
#include "level/gameMgr.h"
#include "level/timer.h"
#include "level/uiManager.h"
#include "menus/levelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/ObjectLookup.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/TextLabel.h"

namespace gc::test {

// The shipped gameplay scene, opened on a chosen level with fresh stored settings.
class MainSceneFixture : public ::testing::Test {
  public:  // the case tables call these through lambdas
    static constexpr float kFrame = 1.0f / 60.0f;

    MainSceneFixture() {
        describeAllComponents();
        Time::reset();
        StoredSettings::setCurrent(settings_.get());
        engine.setSceneFactory(loader_.factory());
        engine.setSceneList({"menu", "main"});
    }
    // The current settings are a global pointer to what settings_ owns, so it is cleared before
    // that member is destroyed.
    ~MainSceneFixture() override { StoredSettings::setCurrent(nullptr); }

    void openLevel(int level) {
        // The number is static and outlives a scene, so it is set on each call, before the scene
        // opens.
        levelSelection::loadedLevelno = level;
        engine.openScene("main");
        engine.frame(kFrame);
    }
    void runSeconds(float s) {
        // Rounds to the nearest whole frame, so 0.1 s is 6 frames and 2.9 s is 174.
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }
    SceneObject& at(const std::string& path) {
        const Checked<SceneObject*> o = ObjectLookup::find(path);
        if (!o)
            throw std::runtime_error(path + ": " + o.error());
        return *o.value();
    }
    std::string text(const std::string& path) { return at(path).getComponent<TextLabel>()->text; }
    gameMgr& manager() { return *gameMgr::gm; }
    uiManager& ui() { return *at("@uiManager").getComponent<uiManager>(); }
    int setting(const char* key) { return settings().getInt(key, 0); }
    StoredSettings& settings() { return *settings_; }

    Engine engine;

  private:
    std::unique_ptr<StoredSettings> settings_ = StoredSettings::inMemory();
    SceneLoader loader_{GC_CONTENT_DIR};
};

}  // namespace gc::test
