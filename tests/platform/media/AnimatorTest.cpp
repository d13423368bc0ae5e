/*
 * Sets and reads an Animator's named bool parameters and checks the list of raised ones and the
 * log. The fixture declares three names on an object called Hero; setBool() changes only declared
 * names, and raised follows along in declared order. Log lines are shared by the whole program, so
 * they are cleared before each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/device/DebugLog.h"
#include "platform/media/Animator.h"

namespace gc::test {
namespace {

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Lines left by an earlier test would break the checks on an empty or one-line log.
        DebugLog::clear();
        animator.parameters = {"run", "rope_fly_lumo", "rope_pull_lumo"};
    }
    Engine engine;
    // Lives in the engine, which therefore has to be declared first.
    Animator& animator = engine.createObject("Hero").addComponent<Animator>();
};

TEST_F(AnimatorTest, DeclaredParametersStartFalseAndHoldWhatIsSet) {
    for (const char* name : {"run", "rope_fly_lumo", "rope_pull_lumo"})
        EXPECT_FALSE(animator.getBool(name)) << name;
    animator.setBool("rope_pull_lumo", true);
    animator.setBool("run", true);
    animator.setBool("run", true);  // twice is once
    EXPECT_TRUE(animator.getBool("run"));
    EXPECT_FALSE(animator.getBool("rope_fly_lumo"));
    // Listed in declared order, whatever order they were raised in.
    EXPECT_EQ(animator.raised, (std::vector<std::string>{"run", "rope_pull_lumo"}));
    animator.setBool("run", false);
    EXPECT_EQ(animator.raised, std::vector<std::string>{"rope_pull_lumo"});
    // Setting declared names, even twice, logs nothing.
    EXPECT_TRUE(DebugLog::lines().empty());
}

TEST_F(AnimatorTest, ResetPutsEveryParameterBack) {
    animator.setBool("rope_fly_lumo", true);
    animator.setBool("rope_pull_lumo", true);
    animator.reset();
    EXPECT_FALSE(animator.getBool("rope_fly_lumo"));
    EXPECT_FALSE(animator.getBool("rope_pull_lumo"));
    animator.setBool("run", true);  // and it works on afterwards
    EXPECT_TRUE(animator.getBool("run"));
}

TEST_F(AnimatorTest, AnUndeclaredNameIsIgnoredAndLoggedOnce) {
    animator.setBool("rope_fly", true);
    animator.setBool("rope_fly", false);
    // The name must match in full: "rope_fly" is only the start of the declared "rope_fly_lumo".
    EXPECT_FALSE(animator.getBool("rope_fly"));
    EXPECT_TRUE(animator.raised.empty());
    // Two writes and a read of the same unknown name leave a single line, so a call made at every
    // frame doesn't flood the log.
    EXPECT_EQ(DebugLog::lines(),
              std::vector<std::string>{R"(Animator on Hero has no parameter "rope_fly")"});
}

}  // namespace
}  // namespace gc::test
