/*
 * Checks when the engine calls a component's hooks and in what order: on opening a scene, in
 * frames and physics steps, on switching on and off, on destruction and on loading another scene.
 * Recorders write "name:event" entries into one journal; a test runs a few frames, compares the
 * journal with the exact list it expects and clears it before the next stage. Small components
 * defined inside the tests act from within a hook or count their own calls. Destruction and scene
 * loads asked for by name or index wait for the end of the frame, so their results are checked
 * after one more frame.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>

#include "Recorder.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/WakingField.h"

namespace gc::test {
namespace {

using Journal = std::vector<std::string>;

class EngineTest : public ::testing::Test {
  protected:
    // Time is shared by the whole process. Without the reset, a time scale of 0 set by one test
    // would stop the physics steps of the next.
    void SetUp() override { Time::reset(); }
    // A scene built offline, as the loader does: nothing is called until it opens.
    std::unique_ptr<Scene> sceneWith(const std::vector<std::pair<std::string, bool>>& roots,
                                     const std::string& name = "test") {
        auto scene = std::make_unique<Scene>(name);
        // From here on, name is the object's and hides the scene's, which has already been used
        // above.
        for (const auto& [name, active] : roots) {
            auto o = std::make_unique<SceneObject>(name);
            // Set while the object is still outside any open scene, so switching it off records
            // nothing.
            o->setActive(active);
            o->addComponent<Recorder>(journal, name);
            scene->addRoot(std::move(o));
        }
        return scene;
    }
    // Declared before the engine and so destroyed after it: recorders still alive when the engine
    // goes can write here to the last.
    Journal journal;
    Engine engine;
};

TEST_F(EngineTest, OpeningCallsCreateAndEnableInSceneOrderThenFirstFrameBeforeFrame) {
    engine.openScene(sceneWith({{"a", true}, {"b", true}}));
    // Each object is created and enabled before the next one is touched, rather than all created
    // and then all enabled.
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "b:create", "b:enable"}));
    journal.clear();
    engine.frame(0.01f);
    // Every first-frame call comes before any ordinary frame call, so a component may rely on the
    // others having started.
    EXPECT_EQ(journal, (Journal{"a:first", "b:first", "a:frame", "b:frame"}));
    journal.clear();
    engine.frame(0.01f);
    EXPECT_EQ(journal, (Journal{"a:frame", "b:frame"}));
}

TEST_F(EngineTest, InactiveObjectIsCreatedAndStartedOnlyOnceItBecomesActive) {
    engine.openScene(sceneWith({{"idle", false}}));
    engine.frame(0.01f);
    EXPECT_TRUE(journal.empty());
    SceneObject& idle = *engine.scene().roots()[0];
    idle.setActive(true);
    // Creation and enabling happen inside setActive itself; only the first-frame call waits for a
    // frame.
    EXPECT_EQ(journal, (Journal{"idle:create", "idle:enable"}));
    journal.clear();
    engine.frame(0.01f);
    EXPECT_EQ(journal, (Journal{"idle:first", "idle:frame"}));
    journal.clear();
    idle.setActive(false);
    idle.setActive(true);
    engine.frame(0.01f);
    // Switching off and on repeats enable and disable but neither create nor first, which come
    // once in a component's life.
    EXPECT_EQ(journal, (Journal{"idle:disable", "idle:enable", "idle:frame"}));
}

// Calls go to started components only; one started later takes its place in scene order,
// whether it waited inactive or disabled.
TEST_F(EngineTest, AComponentStartedLaterIsCalledInSceneOrder) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> hold, release;
        Journal released;  // what its release calls at once
    };
    // An inactive object has not been created yet, so its release brings create and enable. A
    // disabled component on an active object was created when the scene opened, so only enable is
    // left.
    const Case cases[] = {
        {"inactive", [](SceneObject& o) { o.setActive(false); },
         [](SceneObject& o) { o.setActive(true); }, Journal{"b:create", "b:enable"}},
        {"disabled", [](SceneObject& o) { o.getComponent<Recorder>()->setEnabled(false); },
         [](SceneObject& o) { o.getComponent<Recorder>()->setEnabled(true); }, Journal{"b:enable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = sceneWith({{"a", true}, {"b", true}, {"c", true}});
        // Held back before the scene opens, so b misses the start that a and c get in the first
        // frame.
        c.hold(*scene->roots()[1]);
        engine.openScene(std::move(scene));
        for (const auto& o : engine.scene().roots())
            o->getComponent<Recorder>()->recordSteps = true;
        // A frame exactly one physics step long gives one step, which keeps the expected lists
        // short.
        engine.frame(Time::kPhysicsStep);
        journal.clear();
        c.release(*engine.scene().roots()[1]);
        EXPECT_EQ(journal, c.released);
        journal.clear();
        engine.frame(Time::kPhysicsStep);
        // The first-frame call comes even before the physics step of the same frame. After it b
        // runs between a and c, though it started last.
        EXPECT_EQ(journal, (Journal{"b:first", "a:step", "b:step", "c:step", "a:frame", "b:frame",
                                    "c:frame"}));
        journal.clear();
    }
}

// Enabled and destroyed in the same frame, a component is gone before its first frame comes:
// nothing is called on it then.
TEST_F(EngineTest, AComponentEnabledAndDestroyedInOneFrameIsNeverStarted) {
    // Acts from inside a frame, when the engine is already going through its components. It lets
    // go of held after one use, because the object is gone once the frame ends.
    struct Releaser : Component {
        SceneObject* held = nullptr;
        void onFrame() override {
            if (!held)
                return;
            held->getComponent<Recorder>()->setEnabled(true);
            held->destroy();
            held = nullptr;
        }
    };
    engine.openScene(sceneWith({{"a", true}, {"b", true}}));
    SceneObject& b = *engine.scene().roots()[1];
    // Disabled after opening but before any frame, so b has been created and still waits for its
    // first-frame call.
    b.getComponent<Recorder>()->setEnabled(false);
    engine.frame(0.01f);
    engine.createObject("releaser").addComponent<Releaser>().held = &b;
    engine.frame(0.01f);
    // Drops what b wrote while being enabled and destroyed; only calls made after its end would
    // show up below.
    journal.clear();
    engine.frame(0.01f);
    EXPECT_EQ(journal, (Journal{"a:frame"}));
}

TEST_F(EngineTest, ChildFollowsParentActivation) {
    engine.openScene(sceneWith({{"parent", false}}));
    SceneObject& parent = *engine.scene().roots()[0];
    SceneObject& child = parent.createChild("child");
    // Added under an inactive parent, so the child's create must wait, although the child itself
    // is switched on.
    child.addComponent<Recorder>(journal, "child");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    // The parent comes first, so a child can count on its parent being set up when its own create
    // runs.
    EXPECT_EQ(journal, (Journal{"parent:create", "parent:enable", "child:create", "child:enable"}));
}

TEST_F(EngineTest, PhysicsStepsFollowScaledTime) {
    engine.openScene(sceneWith({{"a", true}}));
    engine.scene().roots()[0]->getComponent<Recorder>()->recordSteps = true;
    auto steps = [&] { return std::count(journal.begin(), journal.end(), "a:step"); };
    engine.frame(0.1f);  // five steps of 0.02
    EXPECT_EQ(steps(), 5);
    journal.clear();
    Time::setTimeScale(0);
    engine.frame(0.1f);
    EXPECT_EQ(steps(), 0);
    // At scale 0 the frame still runs, but no time passes in it and none is stored up for steps.
    EXPECT_FLOAT_EQ(Time::frameTime(), 0.0f);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesReferences) {
    engine.openScene(sceneWith({{"a", true}, {"b", true}}));
    SceneObject& a = *engine.scene().roots()[0];
    Ref<SceneObject> ref = &a;
    // A reference to a component must empty as well when only its object was destroyed.
    Ref<Recorder> comp = a.getComponent<Recorder>();
    a.destroy();
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    engine.frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(engine.scene().roots().size(), 1u);
    // Destruction disables the component on its way out, so cleanup placed in the disable hook
    // runs here too.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a:disable"), journal.end());
}

// A kept lookup must see components come and go, and tell one object from another.
TEST_F(EngineTest, ComponentCacheFollowsComponentsAddedAndRemoved) {
    engine.openScene(sceneWith({{"a", true}, {"b", true}}));
    SceneObject& a = *engine.scene().roots()[0];
    SceneObject& b = *engine.scene().roots()[1];
    ComponentCache<Recorder> cache;
    Recorder* first = a.getComponent<Recorder>();
    EXPECT_EQ(cache.of(a), first);
    EXPECT_EQ(cache.of(b), b.getComponent<Recorder>());
    // Asked for a again after b: the answer kept for one object must not be handed out for
    // another.
    EXPECT_EQ(cache.of(a), first);

    first->destroy();
    engine.frame(0.01f);
    // The object lives on without the component, so a kept pointer would now be dangling. The
    // cache has to notice the removal and then, below, the addition, even after it has answered
    // null.
    EXPECT_EQ(cache.of(a), nullptr);
    Recorder& added = a.addComponent<Recorder>(journal, "a2");
    EXPECT_EQ(cache.of(a), &added);

    // An object made where a destroyed one lay, with as many components added (none of the
    // kind asked for), is another. Built in one place by hand, as the allocator may or may not
    // hand the address out again.
    alignas(SceneObject) std::byte place[sizeof(SceneObject)];
    auto* doomed = new (place) SceneObject("doomed");
    doomed->addComponent<Recorder>(journal, "d");
    EXPECT_NE(cache.of(*doomed), nullptr);
    // Placement new owns no memory, so the destructor is called by hand and the same bytes are
    // used again for the next object.
    doomed->~SceneObject();
    auto* reborn = new (place) SceneObject("reborn");
    reborn->addComponent<Component>();
    // Address and component count are the same as before, so a cache that compared only those
    // would return the destroyed recorder.
    EXPECT_EQ(cache.of(*reborn), nullptr);
    reborn->~SceneObject();
}

TEST_F(EngineTest, SceneLoadReplacesSceneButKeepsPersistentObjects) {
    // The factory names the root after the scene, so the list at the end shows which scene's
    // objects are there.
    engine.setSceneFactory([&](const std::string& name) {
        return sceneWith({{name + "-root", true}}, name);
    });
    engine.openScene("first");
    SceneObject& keeper = engine.createObject("keeper");
    keeper.keepAcrossLoads();
    Ref<SceneObject> oldRoot = engine.scene().roots()[0].get();
    engine.loadScene("second");
    EXPECT_EQ(engine.sceneName(), "first");  // happens at the end of the frame
    engine.frame(0.01f);
    EXPECT_EQ(engine.sceneName(), "second");
    EXPECT_FALSE(oldRoot);
    EXPECT_TRUE(keeper.live());
    std::vector<std::string> names;
    engine.forEachObject([&](SceneObject& o) {
        names.push_back(o.name());
        return true;
    });
    // The new scene's objects are visited first and the kept ones after them, although keeper is
    // older. The first scene's root is gone.
    EXPECT_EQ(names, (std::vector<std::string>{"second-root", "keeper"}));
}

// A manager that keeps itself on creation must not cost the root after it its start.
TEST_F(EngineTest, RootThatKeepsItselfOnCreationLeavesTheNextRootStarted) {
    // Leaves the scene's roots while the engine is still going through them to start them.
    struct KeepsItself : Component {
        void onCreate() override { object().keepAcrossLoads(); }
    };
    auto scene = sceneWith({{"before", true}});
    scene->roots()[0]->addComponent<KeepsItself>();
    auto after = std::make_unique<SceneObject>("after");
    after->addComponent<Recorder>(journal, "after");
    scene->addRoot(std::move(after));
    engine.openScene(std::move(scene));
    EXPECT_EQ(journal, (Journal{"before:create", "before:enable", "after:create", "after:enable"}));
    // Once kept, the object moves behind the scene's own roots.
    EXPECT_TRUE(engine.roots().back()->keptAcrossLoads());
}

TEST_F(EngineTest, LoadsByIndexFromTheSceneList) {
    engine.setSceneFactory([&](const std::string& name) { return sceneWith({}, name); });
    engine.setSceneList({"menu", "main"});
    EXPECT_TRUE(engine.loadScene(1));
    engine.frame(0.01f);
    EXPECT_EQ(engine.sceneName(), "main");
    // The list has two names, so 2 is the first index past its end. A refused index returns false
    // and queues nothing, as the unchanged name after the next frame shows.
    EXPECT_FALSE(engine.loadScene(2));
    EXPECT_FALSE(engine.loadScene(-1));
    engine.frame(0.01f);
    EXPECT_EQ(engine.sceneName(), "main");
}

TEST_F(EngineTest, FailedLoadKeepsTheCurrentSceneAndReportsOnce) {
    engine.setSceneFactory([&](const std::string& name) -> std::unique_ptr<Scene> {
        if (name == "broken")
            throw SceneLoadError("scene broken.json: bad");
        // No name is passed on, so the scene is called "test" even when "good" was asked for. That
        // is the name expected below.
        return sceneWith({{"ok", true}});
    });
    engine.openScene("good");
    engine.loadScene("broken");
    // The load runs at the end of this frame. Its exception must be caught inside the engine,
    // since one escaping from here would fail the test.
    engine.frame(0.01f);
    EXPECT_EQ(engine.sceneName(), "test");
    EXPECT_EQ(engine.takeLoadError(), "scene broken.json: bad");
    // Taking the error clears it, so a caller asking every frame reports it once.
    EXPECT_EQ(engine.takeLoadError(), "");
}

TEST_F(EngineTest, ComponentAddedDuringFrameStartsNextFrame) {
    struct Spawner : Component {
        // Has no initial value and is used in the first onFrame, so it must be set before a frame
        // runs.
        Journal* journal;
        bool spawned = false;
        void onFrame() override {
            if (spawned)
                return;
            spawned = true;
            // Adds to the very object whose components are being called, so the engine's walk has
            // to stand the list growing under it.
            object().addComponent<Recorder>(*journal, "late");
        }
    };
    SceneObject& o = engine.createObject("o");
    o.addComponent<Spawner>().journal = &journal;
    engine.frame(0.01f);
    // Create and enable come at once, in the middle of the frame; the first-frame call is left to
    // the next one.
    EXPECT_EQ(journal, (Journal{"late:create", "late:enable"}));
    journal.clear();
    engine.frame(0.01f);
    EXPECT_EQ(journal, (Journal{"late:first", "late:frame"}));
}

// Components without a hook drop out of its calls; those beside them with it must not.
TEST_F(EngineTest, EachHookRunsAtEveryFrameOrStepWhateverElseItsComponentLacks) {
    struct FrameOnly : Component {
        int frames = 0;
        void onFrame() override { ++frames; }
    };
    struct StepOnly : Component {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    struct Neither : Component {};
    struct Case {
        const char* between;  // what happens after the first two frames
        std::function<void(SceneObject&)> act;
        int frames, steps;  // heard in all five frames
    };
    const std::vector<Case> cases = {
        {"nothing", [](SceneObject&) {}, 5, 5},
        {"an object is added",
         [&](SceneObject&) { engine.createObject("new").addComponent<Neither>(); }, 5, 5},
        {"the hooked ones sit out a frame",
         [&](SceneObject& o) {
             // Six frames run in this case: two before, this one with both components disabled,
             // and three after. Five are heard, and a component that did not rejoin would stop at
             // two.
             o.getComponent<FrameOnly>()->setEnabled(false);
             o.getComponent<StepOnly>()->setEnabled(false);
             engine.frame(Time::kPhysicsStep);
             o.getComponent<FrameOnly>()->setEnabled(true);
             o.getComponent<StepOnly>()->setEnabled(true);
         },
         5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        engine.openScene(std::make_unique<Scene>("test"));
        SceneObject& o = engine.createObject("o");
        // Components without hooks stand before and between the hooked ones, so leaving them out
        // shifts positions. A mix-up between the lists would show as a wrong count.
        o.addComponent<Neither>();
        auto& frameOnly = o.addComponent<FrameOnly>();
        o.addComponent<Neither>();
        auto& stepOnly = o.addComponent<StepOnly>();
        engine.frame(Time::kPhysicsStep);
        engine.frame(Time::kPhysicsStep);
        c.act(o);
        for (int i = 0; i < 3; ++i)
            engine.frame(Time::kPhysicsStep);
        EXPECT_EQ(frameOnly.frames, c.frames);
        EXPECT_EQ(stepOnly.steps, c.steps);
    }
}

// b rests after its first step; each case wakes it (or not) and two steps follow. Its
// `napping` is a field whose writes wake it, as code, a scene or a script would write it.
TEST_F(EngineTest, ARestingComponentSitsOutTheStepsUntilWokenThenRejoinsInItsPlace) {
    struct Napper : Component {
        Napper(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
        Journal& journal;
        std::string name;
        // Tied to its owner, so that any write wakes the component, even one that leaves the value
        // as it was.
        WakingField<bool> napping{*this, false};
        std::function<void()> atStep;
        void onPhysicsStep() override {
            journal.push_back(name);
            if (atStep)
                atStep();
            // Read after atStep has run, and rest is asked for anew at each step. A component
            // woken with napping still true therefore steps once and drops out again.
            if (napping)
                rest();
        }
    };
    struct Case {
        const char* what;
        std::function<void(Napper& a, Napper& b, Napper& c)> act;
        Journal steps;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Napper&, Napper&, Napper&) {}, {"a", "c", "a", "c"}},
        {"a waking field written",
         [](Napper&, Napper& b, Napper&) { b.napping = false; },
         {"a", "b", "c", "a", "b", "c"}},
        {"written twice",
         [](Napper&, Napper& b, Napper&) {
             // The second write finds b already woken. It must not be entered twice, which would
             // give a, b, b, c.
             b.napping = false;
             b.napping = false;
         },
         {"a", "b", "c", "a", "b", "c"}},
        {"written at a step, by one called before it",
         [](Napper& a, Napper& b, Napper&) {
             a.atStep = [&a, &b] {
                 b.napping = false;
                 // This destroys the lambda that is running, so it stays the last statement and
                 // nothing captured is used after it.
                 a.atStep = nullptr;
             };
         },
         {"a", "c", "a", "b", "c"}},
        // The same value written wakes it too: it steps once and rests again.
        {"woken in the step it rests again",
         [](Napper&, Napper& b, Napper& c) {
             b.napping = true;
             // c is called after b, so this write comes when b has already gone back to rest
             // within the same step. The wake must hold for the next step and not be lost.
             c.atStep = [&b, &c] {
                 b.napping = false;
                 c.atStep = nullptr;
             };
         },
         {"a", "b", "c", "a", "b", "c"}},
        {"enabled again",
         [](Napper&, Napper& b, Napper&) {
             b.napping = false;
             // Writing the field and enabling are two reasons to rejoin at once, and b must still
             // be called only once a step.
             b.setEnabled(false);
             b.setEnabled(true);
         },
         {"a", "b", "c", "a", "b", "c"}},
        {"woken, then destroyed",
         [](Napper&, Napper& b, Napper&) {
             // Still true, so b steps in the first frame, rests again and is then destroyed while
             // resting. The second step must not reach it.
             b.napping = true;
             b.object().destroy();  // at the end of the frame
         },
         {"a", "b", "c", "a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.openScene(std::make_unique<Scene>("test"));
        // The components keep a reference to this journal, which ends with the loop's pass. The
        // next case therefore has to open its new scene before it runs a frame.
        Journal steps;
        auto& a = engine.createObject("a").addComponent<Napper>(steps, "a");
        auto& b = engine.createObject("b").addComponent<Napper>(steps, "b");
        auto& last = engine.createObject("c").addComponent<Napper>(steps, "c");
        b.napping = true;
        engine.frame(Time::kPhysicsStep);
        engine.frame(Time::kPhysicsStep);
        // Confirms the starting point: b stepped once, rested and sat out the second frame.
        // Without that the cases would prove nothing about waking.
        ASSERT_TRUE(b.resting());
        steps.clear();
        c.act(a, b, last);
        engine.frame(Time::kPhysicsStep);
        engine.frame(Time::kPhysicsStep);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(EngineTest, FindWithTagSkipsInactiveObjects) {
    // Made first, so a search that ignored activity would come upon this one before the one shown.
    SceneObject& hidden = engine.createObject("hidden");
    hidden.setTag("Player");
    hidden.setActive(false);
    SceneObject& shown = engine.createObject("shown");
    shown.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &shown);
    EXPECT_EQ(engine.findWithTag("Nobody"), nullptr);
}

}  // namespace
}  // namespace gc::test
