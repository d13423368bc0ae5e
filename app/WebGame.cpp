#include "app/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "app/HeadlessDriver.h"
#include "platform/adsdk/AdsSdk.h"
#include "platform/device/DebugLog.h"
#include "platform/device/LinkOpener.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/web/BrowserStorage.h"
#include "platform/window/SdlAudioOutput.h"
#include "platform/window/Window.h"
#include "toolkit/Inpute.h"

namespace gc {

namespace {

// Where the page keeps the data folder; IndexedDB holds it between visits.
constexpr const char* kDataFolder = "/data";
// A stall (a hidden tab coming back) slows the game down rather than making it jump.
constexpr double kLongestFrame = 0.1;

// A script the page plays through the driver's own commands, a frame per page frame.
struct PageScript {
    std::ostringstream out;
    std::unique_ptr<ScriptPlayer> player;
    int status = 0;  // once it has ended
};

class WebGame {
  public:
    explicit WebGame(const Options& options) : options_(options) {}

    // A page frame: waits for the storage, then starts the game, then plays it.
    void frame() {
        if (!engine()) {
            if (BrowserStorage::state() != BrowserStorage::State::Opening)
                start();
            return;
        }
        InputState& input = InputState::current();
        if (script_.player) {
            if (const std::optional<int> status = script_.player->advance()) {
                script_.status = *status;
                script_.player.reset();
            }
        } else {
            input.beginFrame();
            takeEvents(input);
            const double now = emscripten_get_now() / 1000;
            const double seconds = std::clamp(now - last_, 0.0, kLongestFrame);
            last_ = now;
            engine()->frame(static_cast<float>(seconds));
        }
        BrowserStorage::keep();
    }

    // Starts a script; false (its one line in the script's output) when it doesn't check.
    bool play(const std::string& source) {
        script_.out.str("");
        if (!engine()) {
            script_.out << "the game has not started yet\n";
            return false;
        }
        ParsedScript script = parseScript(source, ComponentRegistry::instance(), options_.dt);
        if (!script.error.empty()) {
            script_.out << script.error << '\n';
            script_.status = 2;
            return false;
        }
        ScriptFrameHooks hooks;
        hooks.beforeFrame = [this](InputState& input) { takeEvents(input); };
        script_.player = std::make_unique<ScriptPlayer>(*engine(), std::move(script),
                                                        static_cast<float>(options_.dt),
                                                        script_.out, script_.out, std::move(hooks));
        return true;
    }
    bool started() const { return engine() != nullptr; }
    // -1 while a script plays, else the last one's exit status.
    int scriptStatus() const { return script_.player ? -1 : script_.status; }
    std::string scriptOutput() const { return script_.out.str(); }

  private:
    Engine* engine() const { return session_.engine.get(); }

    void takeEvents(InputState& input) {
        window_->pollEvents(input);
        if (input.screenSize() != measured_) {
            measured_ = input.screenSize();
            Inpute::Initialize();
        }
    }

    void start() {
        Options options = options_;
        options.dataDir = kDataFolder;
        if (BrowserStorage::state() == BrowserStorage::State::NotSaving)
            DebugLog::write("another tab is playing the game: this one does not save");
        audio_ = std::make_unique<SdlAudioOutput>(options.content.value_or(defaultContentDir()));
        AudioOutput::install(audio_.get());
        std::string error;
        if (Checked<std::unique_ptr<Window>> window = Window::open(WindowSettings{})) {
            window_ = std::move(window).take();
            if (Checked<std::unique_ptr<Renderer>> renderer = Renderer::create(RendererSettings{}))
                renderer_ = std::move(renderer).take();
            else
                error = renderer.error();
        } else {
            error = window.error();
        }
        if (!renderer_ || !startGame(options, session_, &error)) {
            std::cerr << "grapple-city: " << error << '\n';
            emscripten_cancel_main_loop();
            return;
        }
        LinkOpener::useSystemOpener(true);
        window_->setScreenCovered([] { return AdsSdk::covering(); });
        engine()->setAfterSequences(
            [this] { renderer_->drawFrame(*engine(), window_->drawableSize()); });
        last_ = emscripten_get_now() / 1000;
    }

    Options options_;
    std::unique_ptr<SdlAudioOutput> audio_;
    // After the audio, so the engine, whose sources still talk to it, goes first.
    GameSession session_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    glm::vec2 measured_{0};
    double last_ = 0;
    PageScript script_;
};

WebGame* game = nullptr;

}  // namespace

int runWeb(const Options& options) {
    BrowserStorage::open(kDataFolder);
    game = new WebGame(options);  // lives as long as the page
    emscripten_set_main_loop([] { game->frame(); }, 0, false);
    return 0;
}

}  // namespace gc

// The driver's commands, for the page (and its tests): a script is started, then its status
// read until it has ended.
extern "C" {
EMSCRIPTEN_KEEPALIVE int gcStarted() {
    return gc::game && gc::game->started() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int gcPlayScript(const char* source) {
    return gc::game && gc::game->play(source) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int gcScriptStatus() {
    return gc::game ? gc::game->scriptStatus() : 2;
}
EMSCRIPTEN_KEEPALIVE const char* gcScriptOutput() {
    static std::string text;
    text = gc::game ? gc::game->scriptOutput() : std::string();
    return text.c_str();
}
}
