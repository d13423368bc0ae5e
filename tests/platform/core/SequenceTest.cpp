/*
 * Runs a coroutine with two waits on a component and steps the engine in frames of 0.1 s. The
 * host's log shows how far the body has come, and the handle shows whether it is still running.
 * Time is shared by the whole process, so the tests reset it before they start a sequence.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace gc::test {
namespace {

class Host : public Component {
  public:
    std::vector<std::string> log;
    SequenceHandle handle;

    Sequence twoSteps(float wait) {
        log.push_back("start");
        co_await waitSeconds(wait);
        log.push_back("after wait");
        co_await waitFrame();
        log.push_back("after frame");
    }
};

class SequenceTest : public ::testing::Test {
  protected:
    // Without this, a time scale or clock left by an earlier test would carry over.
    void SetUp() override { Time::reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(0.1f);
    }
    // The order of these members matters: the object needs the engine, and the host needs the
    // object.
    Engine engine;
    SceneObject& obj = engine.createObject("host");
    Host& host = obj.addComponent<Host>();
};

TEST_F(SequenceTest, RunsToFirstWaitAtOnceThenResumesWhenScaledTimeIsUp) {
    host.handle = host.startSequence(host.twoSteps(1.0f));
    EXPECT_EQ(host.log, (std::vector<std::string>{"start"}));
    frames(9);
    EXPECT_EQ(host.log.size(), 1u);
    frames(1);  // 10 x 0.1 s: exactly one second, not one frame late
    EXPECT_EQ(host.log.back(), "after wait");
    frames(1);
    EXPECT_EQ(host.log.back(), "after frame");
    EXPECT_FALSE(host.handle.running());
}

TEST_F(SequenceTest, TimeScaleZeroHoldsTheWait) {
    // The handle is dropped here, yet the sequence goes on.
    host.startSequence(host.twoSteps(0.5f));
    Time::setTimeScale(0);
    // These frames add up to 5 s of unscaled time, ten times the wait.
    frames(50);
    EXPECT_EQ(host.log.size(), 1u);
    Time::setTimeScale(1);
    frames(5);
    EXPECT_EQ(host.log.back(), "after wait");
}

TEST(SequenceEnd, EndsByStopByHostDestructionAndBySceneLoad) {
    using End = std::function<void(Engine&, SceneObject&, SequenceHandle&)>;
    const std::pair<const char*, End> cases[] = {
        {"stop", [](Engine&, SceneObject&, SequenceHandle& h) { h.stop(); }},
        {"destroy host", [](Engine&, SceneObject& o, SequenceHandle&) { o.destroy(); }},
        {"scene load", [](Engine& e, SceneObject&, SequenceHandle&) { e.loadScene("next"); }},
    };
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        Time::reset();
        Engine engine;
        engine.setSceneFactory([](const std::string& n) { return std::make_unique<Scene>(n); });
        SceneObject& obj = engine.createObject("host");
        Host& host = obj.addComponent<Host>();
        // The handle lives outside the host, so it must still answer running() after the host is
        // destroyed.
        SequenceHandle handle = host.startSequence(host.twoSteps(0.2f));
        ASSERT_TRUE(handle.running());
        end(engine, obj, handle);
        for (int i = 0; i < 5; ++i)
            engine.frame(0.1f);
        EXPECT_EQ(engine.sequences().size(), 0u);
        EXPECT_FALSE(handle.running());
    }
}

}  // namespace
}  // namespace gc::test
