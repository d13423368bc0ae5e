#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/adsdk/AdsSdkStage.h"
#include "platform/core/Engine.h"
#include "platform/image/SpriteLibrary.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UiSystem.h"

namespace gc {

// The debug log goes to --log's file when given, else to `fallback`. False with `error` set
// when the file can't be opened.
bool openGameLog(const Options& options, std::ostream& fallback, std::string* error);

// A running game as both the window and the headless driver start it. On the way out the
// UI goes first, then the engine, while the settings it may still write are there, and the
// process-wide settings and log are handed back to their defaults.
struct GameSession {
    std::filesystem::path dataFolder;
    std::unique_ptr<StoredSettings> settings;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<AdsSdkStage> adsSdk;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<UiSystem> ui;

    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();
};

// Describes the components, opens the data folder and its settings, restarts the clock and the
// input, and opens options.scene at options.level. False with `error` set to the one line to
// show.
bool startGame(const Options& options, GameSession& session, std::string* error);

}  // namespace gc
