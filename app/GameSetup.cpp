#include "app/GameSetup.h"

#include <iostream>

#include "app/AllComponents.h"
#include "menus/levelSelection.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/AppQuit.h"
#include "platform/device/DebugLog.h"
#include "platform/device/DeviceId.h"
#include "platform/input/InputState.h"
#include "platform/storage/DataFolder.h"
#include "toolkit/Inpute.h"

namespace gc {

bool openGameLog(const Options& options, std::ostream& fallback, std::string* error) {
    DebugLog::clear();
    if (!options.log) {
        DebugLog::setSink(&fallback);
        return true;
    }
    std::string why;
    if (DebugLog::openFile(*options.log, &why))
        return true;
    *error = "grapple-city: " + why;
    return false;
}

GameSession::~GameSession() {
    ui.reset();
    engine.reset();
    SceneLoader::setCurrent(nullptr);
    SpriteLibrary::setCurrent(nullptr);
    StoredSettings::setCurrent(nullptr);
    // Closing the settings may still log, and that belongs in this run's log.
    settings.reset();
    DebugLog::setSink(&std::cerr);
}

bool startGame(const Options& options, GameSession& session, std::string* error) {
    describeAllComponents();
    const Checked<std::filesystem::path> data = DataFolder::resolve(options.dataDir);
    if (!data) {
        *error = "grapple-city: " + data.error();
        return false;
    }
    session.dataFolder = data.value();
    DataFolder::setCurrent(data.value());
    DeviceId::load(data.value());
    AppQuit::reset();
    session.settings = StoredSettings::openIn(data.value(), options.settingsLockWait);
    StoredSettings::setCurrent(session.settings.get());

    Time::reset();
    InputState::current().reset();
    Inpute::reset();
    Inpute::Initialize();  // the buttons' taps rely on it
    const std::filesystem::path content = options.content.value_or(defaultContentDir());
    session.loader = std::make_unique<SceneLoader>(content);
    session.sprites = std::make_unique<SpriteLibrary>(content / "sprites");
    SpriteLibrary::setCurrent(session.sprites.get());
    session.engine = std::make_unique<Engine>();
    session.engine->setSceneFactory(session.loader->factory());
    session.engine->setSceneList({"menu", "main"});
    SceneLoader::setCurrent(session.loader.get());
    Random::seed(options.seed);
    AdsSdkSettings ads;
    ads.fillRate = options.ads == AdsFill::NoFill ? 0.0 : 1.0;
    ads.paceInterstitials = options.ads == AdsFill::Paced;
    ads.seed = options.seed;
    // A player closes a full-screen ad with its close control, and can't touch the game
    // beneath it. A run that no one watches (headless, or a script's) has it close by itself,
    // and its scripted touches reach the game as they always have.
    const bool player = !options.headless && !options.script;
    if (player)
        ads.fullScreenSeconds = 0;
    AdsSdk::configure(ads);
    session.adsSdk = std::make_unique<AdsSdkStage>();
    session.engine->addStage(*session.adsSdk);
    session.ui = std::make_unique<UiSystem>(*session.engine);
    if (player)
        session.ui->screenCovered = [] { return AdsSdk::covering(); };
    levelSelection::loadedLevelno = options.level;
    try {
        session.engine->openScene(options.scene);
    } catch (const SceneLoadError& e) {
        *error = e.what();  // the loader's line names the scene file
        return false;
    }
    return true;
}

}  // namespace gc
