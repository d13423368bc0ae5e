/*
 * Checks that an engine's two loops start and stop with the driver and that their volumes follow
 * the car's speed. The fixture wires an EngineSound to an AIVehicle and two child AudioSources;
 * the tests change the driving status or hold W, step the engine, then read volumes and play
 * counts. A play count tells a loop that ran on from one that was started again.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicles/AIVehicle.h"
#include "platform/vehicles/EngineSound.h"

namespace gc::test {
namespace {

// A car on flat ground with its engine's two loops on children, as the vehicles carry them.
class EngineSoundTest : public ::testing::Test {
  public:
    void SetUp() override {
        Time::reset();
        InputState::current().reset();
        engine.openScene(std::make_unique<Scene>("street"));
        SceneObject& ground = engine.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        auto floor = std::make_unique<BoxCollider>();
        floor->size = {400, 1, 400};
        ground.attachComponent(std::move(floor));

        auto o = std::make_unique<SceneObject>("Car");
        o->addComponent<RigidBody>().setMass(1200);
        auto& chassis = o->addComponent<BoxCollider>();
        chassis.size = {1.8f, 0.8f, 4.4f};
        chassis.center = {0, 0.5f, 0};
        // These pointers outlast the move into the engine below, which hands over ownership
        // without relocating the object.
        car = &o->addComponent<AIVehicle>();
        sound = &o->addComponent<EngineSound>();
        // Low enough for the car to pass it within the 4 s of driving in the crossfade test.
        sound->topSpeed = 4;
        sound->restingLoudness = 0.5f;
        // Must be set before loop() is called, which hangs its child on this object.
        car_ = &engine.addObject(std::move(o));
        idle = &loop("Idle", "sounds/idle.wav");
        rev = &loop("Rev", "sounds/rev.wav");
        sound->idle = Ref<AudioSource>(idle);
        sound->revving = Ref<AudioSource>(rev);
        seconds(0.5f);  // settled on its wheels
    }
    void TearDown() override { InputState::current().reset(); }

    AudioSource& loop(const char* name, const char* clip) {
        auto child = std::make_unique<SceneObject>(name);
        auto& source = child->addComponent<AudioSource>();
        source.clip = AudioClip(clip);
        source.loop = true;
        car_->addChild(std::move(child));
        return source;
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / Time::kPhysicsStep + 0.5f); ++i)
            engine.frame(Time::kPhysicsStep);
    }

    Engine engine;
    AIVehicle* car = nullptr;
    EngineSound* sound = nullptr;
    AudioSource* idle = nullptr;
    AudioSource* rev = nullptr;

  private:
    SceneObject* car_ = nullptr;
};

TEST_F(EngineSoundTest, ParkedItIsSilent) {
    EXPECT_FALSE(sound->running);
    // One sum covers both loops: it is 0 only if neither has been played.
    EXPECT_EQ(idle->playCount + rev->playCount, 0);
}

TEST_F(EngineSoundTest, DrivenItIdlesThenRevsUpWithSpeedWithoutEverPassingOneLoopsVolume) {
    car->drivingStatus = AIVehicle::kDrivenByPlayer;
    seconds(0.1f);
    ASSERT_TRUE(sound->running);
    EXPECT_EQ(idle->playCount, 1);
    // The revving loop starts together with the idle one, though still silent, so later only
    // volumes need to change.
    EXPECT_EQ(rev->playCount, 1);
    EXPECT_NEAR(idle->volume, 0.5f, 0.02f);
    EXPECT_NEAR(rev->volume, 0.0f, 0.02f);

    InputState::current().keyDown(Key::W);
    // The starting volumes seed the checks below that neither the revving loop nor the sum ever
    // falls; 1e-5 leaves room for float rounding.
    float lastRev = rev->volume, lastWhole = idle->volume + rev->volume;
    bool rose = false;
    for (int i = 0; i < 40; ++i) {
        seconds(0.1f);
        const float whole = idle->volume + rev->volume;
        EXPECT_LE(whole, 1.0f + 1e-5f);
        EXPECT_GE(rev->volume, lastRev - 1e-5f) << "at " << car->speed << " m/s";
        EXPECT_GE(whole, lastWhole - 1e-5f) << "at " << car->speed << " m/s";
        // A jump from 0 straight to 1 would pass the other checks, so at least one sample has to
        // fall between 0.1 and 0.9.
        rose = rose || (rev->volume > 0.1f && rev->volume < 0.9f);
        lastRev = rev->volume;
        lastWhole = whole;
    }
    EXPECT_TRUE(rose) << "the loops should crossfade on the way up, not jump";
    // Full revs are expected only beyond topSpeed, so the car must have got there first.
    ASSERT_GT(car->speed, sound->topSpeed);
    EXPECT_FLOAT_EQ(rev->volume, 1.0f);
    EXPECT_FLOAT_EQ(idle->volume, 0.0f);
    // The loops run on: only their volumes follow the speed.
    EXPECT_EQ(idle->playCount, 1);
    EXPECT_EQ(rev->playCount, 1);
}

TEST_F(EngineSoundTest, GettingOutStopsItAndGettingBackInStartsItAgain) {
    car->drivingStatus = AIVehicle::kDrivenByPlayer;
    seconds(0.1f);
    car->drivingStatus = AIVehicle::kParkedOff;
    seconds(0.1f);
    EXPECT_FALSE(sound->running);
    car->drivingStatus = AIVehicle::kDrivenByPlayer;
    seconds(0.1f);
    EXPECT_TRUE(sound->running);
    // One play for each time the driver got in: the second start plays the loop anew.
    EXPECT_EQ(idle->playCount, 2);
}

}  // namespace
}  // namespace gc::test
