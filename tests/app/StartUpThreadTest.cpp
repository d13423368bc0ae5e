#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "app/WindowStart.h"
#include "level/gameMgr.h"
#include "platform/character/HealthComponent.h"
#include "platform/window/SdlAudioOutput.h"
#include "tests/platform/TempFolder.h"

// The scenes load on a second thread while the window opens. CI also builds this test with
// ThreadSanitizer, where anything the two threads touch without order fails the run.

namespace gc::test {
namespace {

class StartUpThreadTest : public ::testing::Test {
  protected:
    Options options() const {
        Options o;
        o.dataDir = folder.path();
        o.content = GC_CONTENT;
        o.scene = "main";
        o.level = 4;
        return o;
    }

    TempFolder folder;
    // As the game has it: sounds may start while the window opens.
    SdlAudioOutput audio{GC_CONTENT};
    GameSession session;
};

TEST_F(StartUpThreadTest, TheLevelLoadedBesideTheWindowPlaysAndDrawsOnTheMainThread) {
    AudioOutput::install(&audio);
    std::string error;
    const WindowGame game = startInWindow(options(), session, &error);
    ASSERT_TRUE(game.window) << error;
    ASSERT_TRUE(game.renderer);
    ASSERT_TRUE(gameMgr::gm);
    EXPECT_EQ(gameMgr::selectedLevel, 4);

    // The first frame reads the settings the other thread opened into the hero's health.
    session.engine->frame(1.0f / 60.0f);
    game.renderer->drawFrame(*session.engine, game.window->drawableSize());
    const auto* health = gameMgr::gm->player->getComponent<HealthComponent>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->maxHealth, 200);
}

TEST_F(StartUpThreadTest, ASceneThatCannotLoadIsReportedAfterTheWindowOpened) {
    Options o = options();
    o.scene = "no-such-scene";
    std::string error;
    const WindowGame game = startInWindow(o, session, &error);
    EXPECT_FALSE(game.window);
    EXPECT_NE(error.find("no-such-scene"), std::string::npos) << error;
}

}  // namespace
}  // namespace gc::test
