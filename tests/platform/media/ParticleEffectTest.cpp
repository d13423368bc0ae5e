/*
 * Runs an engine in steps of 0.05 s and counts the live particles of two effects, one on an object
 * and one on its child. Both emit 20 a second and live 1 s, so from one second on the count holds
 * at 20. The tests then stop, clear, hide or pause them and check which of the two is affected.
 * Game time is shared by the whole program, so it is reset before each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/media/ParticleEffect.h"

namespace gc::test {
namespace {

// A checkpoint's sparks with a glow of its own on a child.
class ParticleEffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One test sets the time scale to 0; left so, it would freeze the tests that follow.
        Time::reset();
        for (ParticleEffect* e : {&sparks, &glow}) {
            e->emissionRate = 20;
            e->lifetime = 1;
        }
    }
    void run(float seconds) {
        // Adds a half before cutting to a whole number, so a quotient just under 10 still gives 10
        // frames.
        for (int i = 0, n = static_cast<int>(seconds / 0.05f + 0.5f); i < n; ++i)
            engine.frame(0.05f);
    }

    Engine engine;
    SceneObject& checkpoint = engine.createObject("Checkpoint");
    ParticleEffect& sparks = checkpoint.addComponent<ParticleEffect>();
    // Sits on a child of the checkpoint, which is how calls on sparks that include children reach
    // it.
    ParticleEffect& glow = checkpoint.createChild("Glow").addComponent<ParticleEffect>();
};

TEST_F(ParticleEffectTest, PlayingEmitsAtItsRateAndEachParticleLivesItsLifetime) {
    EXPECT_TRUE(sparks.playing);  // plays when shown
    run(0.5f);
    // 20 a second for 0.5 s.
    EXPECT_EQ(sparks.particleCount, 10);
    run(2);
    EXPECT_EQ(sparks.particleCount, 20);  // as many die as are born: rate × lifetime
    EXPECT_GT(sparks.particles().front().position.y, 1.5f);  // the oldest has risen
    // The cap also applies to particles already alive: the count falls from 20 to 5.
    sparks.maxParticles = 5;
    run(2);
    EXPECT_EQ(sparks.particleCount, 5);
}

TEST_F(ParticleEffectTest, AShorterLifetimeEndsEveryParticlePastItAtOnce) {
    run(2);
    ASSERT_EQ(sparks.particleCount, 20);
    // Lies between the ages 0.50 and 0.55 that the steps produce, so rounding can't decide which
    // particles die.
    sparks.lifetime = 0.52f;
    run(0.05f);  // ages 0.05 to 1 now, ten of them under 0.52, and one new
    EXPECT_EQ(sparks.particleCount, 11);
    for (const ParticleEffect::Particle& p : sparks.particles())
        EXPECT_LT(p.age, 0.52f);
}

TEST_F(ParticleEffectTest, StoppingEndsTheEmissionAndClearsOnlyWhenAsked) {
    run(1);
    // The first argument takes in the children, the second clears what is alive.
    sparks.stop(false, false);
    EXPECT_EQ(sparks.particleCount, 20);
    run(0.5f);
    // After half a second without births, the older ten of the 20 have passed their lifetime.
    EXPECT_EQ(sparks.particleCount, 10);  // the live ones fade out
    run(1);
    EXPECT_EQ(sparks.particleCount, 0);

    sparks.play(false);
    run(1);
    sparks.stop(false, true);
    EXPECT_EQ(sparks.particleCount, 0);
    EXPECT_TRUE(sparks.particles().empty());
    EXPECT_FALSE(sparks.playing);
}

TEST_F(ParticleEffectTest, ChildrenFollowOnlyWhenIncluded) {
    run(1);
    sparks.stop(false, true);
    EXPECT_TRUE(glow.playing);
    EXPECT_EQ(glow.particleCount, 20);
    sparks.stop(true, true);
    EXPECT_FALSE(glow.playing);
    EXPECT_EQ(glow.particleCount, 0);
    sparks.play(false);
    // Still stopped from the call above, as play(false) leaves the child alone.
    EXPECT_FALSE(glow.playing);
    sparks.play(true);
    EXPECT_TRUE(glow.playing);
    run(1);
    sparks.clear(false);
    EXPECT_EQ(sparks.particleCount, 0);
    EXPECT_EQ(glow.particleCount, 20);
    EXPECT_TRUE(sparks.playing);  // clearing does not stop it
    sparks.clear(true);
    EXPECT_EQ(glow.particleCount, 0);
}

TEST_F(ParticleEffectTest, NothingMovesWhileTheGameStandsStill) {
    run(0.5f);
    Time::setTimeScale(0);
    run(5);
    // A hundred frames pass, but with no game time in them nothing is born and nothing ages.
    EXPECT_EQ(sparks.particleCount, 10);
}

TEST_F(ParticleEffectTest, HidingClearsItAndShowingPlaysItAfresh) {
    run(1);
    checkpoint.setActive(false);
    EXPECT_EQ(sparks.particleCount, 0);
    EXPECT_FALSE(sparks.playing);
    // Turned off for sparks alone, so showing the object again restarts only the glow.
    sparks.playOnStart = false;
    checkpoint.setActive(true);
    EXPECT_FALSE(sparks.playing);
    EXPECT_TRUE(glow.playing);
    run(1);
    EXPECT_EQ(sparks.particleCount, 0);
}

}  // namespace
}  // namespace gc::test
