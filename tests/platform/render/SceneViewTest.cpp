#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/media/DrawnBoxes.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SceneView.h"
#include "platform/render/ShapeMesh.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicles/Wheel.h"

namespace gc::test {
namespace {

class SceneViewTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::reset(); }

    SceneObject& labelled(SceneObject& parent, const std::string& name, const std::string& text) {
        SceneObject& o = parent.createChild(name);
        o.addComponent<TextLabel>().setText(text);
        return o;
    }
    SceneObject& at(const std::string& name, glm::vec3 position, const std::string& tag = "") {
        SceneObject& o = engine.createObject(name);
        o.transform().setLocalPosition(position);
        o.setTag(tag);
        return o;
    }

    std::vector<std::string> labelTexts() {
        std::vector<std::string> out;
        for (const LabelLine& l : visibleLabels(engine))
            out.push_back(l.objectName + "=" + l.text);
        return out;
    }

    Engine engine;
};

TEST_F(SceneViewTest, LabelsShownAreThoseActiveInTheHierarchyAndEnabledInSceneOrder) {
    SceneObject& canvas = engine.createObject("Canvas");
    SceneObject& dialog = canvas.createChild("Dialog");
    labelled(dialog, "Title", "Objectives");
    SceneObject& hidden = canvas.createChild("Pause");
    labelled(hidden, "Title", "Paused");
    hidden.setActive(false);
    SceneObject& hud = canvas.createChild("HUD");
    labelled(hud, "Health", "200");
    labelled(hud, "Muted", "x").getComponent<TextLabel>()->setEnabled(false);
    labelled(hud, "Off", "y").setActive(false);
    labelled(hud, "Empty", "");

    EXPECT_EQ(labelTexts(), (std::vector<std::string>{"Title=Objectives", "Health=200", "Empty="}));

    hidden.setActive(true);
    dialog.setActive(false);
    hud.getComponentInChildren<TextLabel>()->setText("150");
    EXPECT_EQ(labelTexts(), (std::vector<std::string>{"Title=Paused", "Health=150", "Empty="}));
}

TEST_F(SceneViewTest, LabelKeepsItsFontSize) {
    SceneObject& root = engine.createObject("Canvas");
    labelled(root, "Big", "!").getComponent<TextLabel>()->fontSize = 60;
    const auto lines = visibleLabels(engine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fontSize, 60);
}

TEST_F(SceneViewTest, EachColliderIsDrawnAsItsShapeAtItsSizeAndCentre) {
    // A building twice as tall by its scale, a 2 x 1 x 4 box raised by its centre.
    SceneObject& building = at("Building", {10, 0, 0}, "Building");
    building.transform().setLocalScale({1, 2, 1});
    auto& box = building.addComponent<BoxCollider>();
    box.size = {2, 1, 4};
    box.center = {0, 0.5f, 0};
    at("Pickup", {0, 1, 5}).addComponent<SphereCollider>().radius = 0.25f;
    // The hero's 1.8 m capsule: round ends 0.8 m across, pushed 0.5 m each way from its middle.
    auto& capsule = at("Hero", {0, 0, 0}, "Player").addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};

    struct Want {
        UnitMesh shape;
        glm::vec3 centre, size;
        float stretch;  // in widths
        glm::vec3 colour;
        float reach;  // from the middle to the farthest point of the shape
    };
    const Want wants[] = {
        {UnitMesh::Box, {10, 1, 0}, {2, 2, 4}, 0, tagColour("Building"), std::sqrt(6.0f)},
        {UnitMesh::Sphere, {0, 1, 5}, {0.5f, 0.5f, 0.5f}, 0, tagColour(""), 0.25f},
        {UnitMesh::Capsule,
         {0, 0.9f, 0},
         {0.8f, 0.8f, 0.8f},
         0.5f / 0.8f,
         tagColour("Player"),
         0.9f},
    };
    const std::vector<SceneMesh> meshes = sceneMeshes(engine, glm::mat3(1.0f));
    ASSERT_EQ(meshes.size(), std::size(wants));
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        SCOPED_TRACE(i);
        const SceneMesh& m = meshes[i];
        EXPECT_EQ(m.shape, wants[i].shape);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(m.centre()[axis], wants[i].centre[axis], 1e-5f);
            EXPECT_NEAR(glm::length(glm::vec3(m.world[axis])), wants[i].size[axis], 1e-5f);
        }
        EXPECT_NEAR(m.stretch, wants[i].stretch, 1e-5f);
        EXPECT_EQ(m.colour, wants[i].colour);
        // Culling by it must never lose a part of the shape, nor keep much beyond it.
        EXPECT_GE(m.radius(), wants[i].reach - 1e-5f);
        EXPECT_LE(m.radius(), wants[i].reach * 1.8f);
    }

    // A view pushed into the hero leaves the hero out, and only the hero.
    const SceneObject* hero = engine.findWithTag("Player");
    const std::vector<SceneMesh> withoutHero = sceneMeshes(engine, glm::mat3(1.0f), hero);
    ASSERT_EQ(withoutHero.size(), 2u);
    EXPECT_EQ(withoutHero[0].colour, tagColour("Building"));
    EXPECT_EQ(withoutHero[1].shape, UnitMesh::Sphere);
    EXPECT_NEAR(withoutHero[1].centre().z, 5, 1e-5f);
}

TEST_F(SceneViewTest, DrawnBoxesAreBoxesPlacedInTheirObjectsSpace) {
    SceneObject& o = at("Skyline", {100, 0, 0});
    o.transform().setLocalEulerAngles({0, 90, 0});
    auto& boxes = o.addComponent<DrawnBoxes>();
    boxes.centres = {{0, 20, 0}, {10, 5, 0}, {99, 99, 99}};
    boxes.sizes = {{8, 40, 6}, {4, 10, 4}};
    boxes.colours = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const std::vector<SceneMesh> meshes = sceneMeshes(engine, glm::mat3(1.0f));
    // The third entry has no size, so it is left out.
    ASSERT_EQ(meshes.size(), 2u);
    for (const SceneMesh& m : meshes)
        EXPECT_EQ(m.shape, UnitMesh::Box);
    // Turned a quarter about the up axis, the object's +x runs along the world's -z.
    EXPECT_NEAR(glm::distance(meshes[0].centre(), glm::vec3(100, 20, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(meshes[1].centre(), glm::vec3(100, 5, -10)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(meshes[0].world[1])), 40, 1e-4f);
    EXPECT_EQ(meshes[1].colour, glm::vec3(0, 1, 0));
    o.getComponent<DrawnBoxes>()->setEnabled(false);
    EXPECT_TRUE(sceneMeshes(engine, glm::mat3(1.0f)).empty());
}

TEST_F(SceneViewTest, ABallCoversPixelsByItsDistanceInPerspectiveAndNotInAnOrthographicView) {
    SceneObject& o = at("Camera", {0, 0, 0});
    Camera& camera = o.addComponent<Camera>();
    camera.fieldOfView = 60;
    // A view 720 pixels tall sees 2 tan 30 degrees of height a metre ahead.
    const float perMetreAtOne = 720 / (2 * std::tan(glm::radians(30.0f)));
    struct Case {
        glm::vec3 centre;
        float radius, pixels;
    };
    for (const Case& c :
         {Case{{0, 0, 10}, 0.5f, perMetreAtOne / 10}, Case{{0, 0, 40}, 0.5f, perMetreAtOne / 40},
          Case{{3, 2, 20}, 1.0f, perMetreAtOne / 10}}) {
        SCOPED_TRACE(c.centre.z);
        EXPECT_NEAR(viewPoint(16.0f / 9.0f).pixelsAcross(c.centre, c.radius, 720), c.pixels,
                    0.01f * c.pixels);
    }
    camera.orthographic = true;
    camera.orthographicSize = 5;  // 10 m from the bottom of the view to its top
    for (const float away : {2.0f, 50.0f})
        EXPECT_NEAR(viewPoint(1).pixelsAcross({0, 0, away}, 0.5f, 720), 72, 0.01f);
}

TEST_F(SceneViewTest, AMeshThatFacesTheCameraTakesTheCamerasTurnAndKeepsItsPlaceAndSize) {
    // An enemy turned away, with a health bar over its head shrunk to 40% of its width.
    SceneObject& enemy = at("Enemy", {3, 0, 7});
    enemy.transform().setLocalEulerAngles({0, 130, 0});
    SceneObject& bar = enemy.createChild("Bar");
    bar.transform().setLocalPosition({0, 2.3f, 0});
    bar.transform().setLocalScale({0.4f, 0.15f, 0.05f});
    auto& shape = bar.addComponent<MeshRenderer>();
    shape.facesCamera = true;
    // A camera turned to look down at it from its right: its axes in the world.
    const glm::mat3 camera(
        glm::mat3_cast(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0))));

    struct Case {
        const char* what;
        bool faces;
    };
    for (const Case c : {Case{"facing the camera", true}, Case{"turned with the enemy", false}}) {
        SCOPED_TRACE(c.what);
        shape.facesCamera = c.faces;
        const std::vector<SceneMesh> meshes = sceneMeshes(engine, camera);
        ASSERT_EQ(meshes.size(), 1u);
        const SceneMesh& m = meshes[0];
        EXPECT_NEAR(glm::distance(m.centre(), glm::vec3(3, 2.3f, 7)), 0, 1e-5f);
        const glm::vec3 size(0.4f, 0.15f, 0.05f);
        for (int axis = 0; axis < 3; ++axis) {
            const glm::vec3 along(m.world[axis]);
            EXPECT_NEAR(glm::length(along), size[axis], 1e-5f);
            // Each of its axes lies along the camera's, or it doesn't face the view.
            EXPECT_EQ(glm::dot(along / size[axis], camera[axis]) > 0.9999f, c.faces) << axis;
        }
    }
}

TEST_F(SceneViewTest, MeshRenderersSayWhatAnObjectLooksLikeInsteadOfItsColliders) {
    // A car: a body box on its collider, and a wheel turned onto its side at the front left.
    SceneObject& car = at("Car", {0, 0, 20}, "car");
    car.addComponent<BoxCollider>().size = {1.8f, 1, 4.5f};
    auto& body = car.addComponent<MeshRenderer>();
    body.size = {1.8f, 0.8f, 4.5f};
    body.offset = {0, 0.7f, 0};
    body.colour = {0.8f, 0.1f, 0.1f, 1};
    auto& wheel = car.addComponent<MeshRenderer>();
    wheel.shape = MeshShape::Cylinder;
    wheel.size = {0.7f, 0.3f, 99};  // a round shape keeps its width across
    wheel.offset = {-0.9f, 0.35f, 1.4f};
    wheel.rotation = {0, 0, 90};
    // A switched-off part hides; the collider still doesn't show.
    SceneObject& hidden = at("Hidden", {5, 0, 0});
    hidden.addComponent<BoxCollider>();
    hidden.addComponent<MeshRenderer>().setEnabled(false);
    // A fighter's model is its figure's, below the body: its capsule doesn't show either.
    SceneObject& fighter = at("Fighter", {-5, 0, 0});
    fighter.addComponent<CapsuleCollider>();
    fighter.createChild("Figure").addComponent<MeshRenderer>().setEnabled(false);

    const std::vector<SceneMesh> meshes = sceneMeshes(engine, glm::mat3(1.0f));
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].shape, UnitMesh::Box);
    EXPECT_EQ(meshes[0].colour, glm::vec3(0.8f, 0.1f, 0.1f));
    EXPECT_NEAR(glm::distance(meshes[0].centre(), glm::vec3(0, 0.7f, 20)), 0, 1e-5f);
    EXPECT_EQ(meshes[1].shape, UnitMesh::Cylinder);
    EXPECT_NEAR(glm::distance(meshes[1].centre(), glm::vec3(-0.9f, 0.35f, 21.4f)), 0, 1e-5f);
    // Turned a quarter about z, the cylinder's axis (its 0.3 m height) lies along x.
    const glm::vec3 axis(meshes[1].world[1]);
    EXPECT_NEAR(std::abs(axis.x), 0.3f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(meshes[1].world[2])), 0.7f, 1e-5f);
}

TEST_F(SceneViewTest, AWheelIsDrawnRolledByItsVehiclesWaySinceItWasLastDrawn) {
    SceneObject& car = at("Car", {0, 0, 0});
    SceneObject& hub = car.createChild("Wheel");
    hub.transform().setLocalPosition({0.8f, 0.35f, 1.4f});
    hub.addComponent<MeshRenderer>().size = {0.1f, 0.7f, 0.1f};  // a spoke, standing up
    hub.addComponent<Wheel>().radius = 0.35f;
    engine.frame(0.02f);
    // A quarter turn's way in each of two frames, drawn only after both: half a turn.
    for (int i = 1; i <= 2; ++i) {
        car.transform().setPosition({0, 0, 0.55f * static_cast<float>(i)});
        engine.frame(0.02f);
    }
    const std::vector<SceneMesh> meshes = sceneMeshes(engine, glm::mat3(1.0f));
    ASSERT_EQ(meshes.size(), 1u);
    const glm::vec3 spoke(meshes[0].world[1]);
    EXPECT_NEAR(spoke.y, -0.7f, 0.01f);
}

// A material's pattern is laid out on the shape's own size, however it is turned, and two
// shapes alike but for their place differ a little.
TEST_F(SceneViewTest, AMeshsLookIsItsOwnSizeAndMaterialAndVariesWithItsPlace) {
    for (const float x : {0.0f, 30.0f}) {
        SceneObject& tower = at("Tower", {x, 0, 0});
        tower.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        auto& facade = tower.addComponent<MeshRenderer>();
        facade.size = {12, 40, 20};
        facade.material = MeshMaterial::Brick;
    }
    const std::vector<SceneMesh> meshes = sceneMeshes(engine, glm::mat3(1.0f));
    ASSERT_EQ(meshes.size(), 2u);
    for (const SceneMesh& m : meshes) {
        const glm::vec4 look = m.look();
        EXPECT_NEAR(glm::distance(glm::vec3(look), glm::vec3(12, 40, 20)), 0, 1e-4f);
        EXPECT_EQ(static_cast<int>(look.w), static_cast<int>(MeshMaterial::Brick));
        EXPECT_EQ(m.look(), look);
    }
    EXPECT_NE(meshes[0].look().w, meshes[1].look().w);
}

TEST_F(SceneViewTest, LiveParticlesAreSparksThatShrinkWithAge) {
    SceneObject& fire = at("Fire", {3, 0, 0});
    auto& effect = fire.addComponent<ParticleEffect>();
    effect.emissionRate = 10;
    effect.lifetime = 1;
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 60.0f);
    const std::vector<ParticleEffect::Particle> live = effect.particles();
    ASSERT_GE(live.size(), 3u);

    const std::vector<SceneMesh> sparks = sceneMeshes(engine, glm::mat3(1.0f));
    ASSERT_EQ(sparks.size(), live.size());
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        SCOPED_TRACE(i);
        const ParticleEffect::Particle& p = live[i];
        EXPECT_EQ(sparks[i].centre(), p.position);
        EXPECT_NEAR(sparks[i].radius(), 0.5f * std::sqrt(3.0f) * 0.25f * (1 - p.age), 1e-5f);
    }
    // Stopped with its sparks cleared, nothing is left to draw.
    effect.stop(false, true);
    EXPECT_TRUE(sceneMeshes(engine, glm::mat3(1.0f)).empty());
}

TEST_F(SceneViewTest, HiddenObjectsAndDisabledCollidersAreNotDrawn) {
    at("Off", {0, 0, 0}).addComponent<BoxCollider>();
    engine.forEachObject([](SceneObject& o) {
        o.setActive(false);
        return true;
    });
    at("Muted", {0, 0, 0}).addComponent<BoxCollider>().setEnabled(false);
    at("Bare", {0, 0, 0});
    EXPECT_TRUE(sceneMeshes(engine, glm::mat3(1.0f)).empty());
}

TEST_F(SceneViewTest, TheWorldIsSeenFromTheActiveCameraOrElseFromTheFixedView) {
    // Where the origin lands on screen, from -1 to 1.
    auto origin = [] {
        const glm::vec4 clip = viewPoint(16.0f / 9.0f).viewProjection * glm::vec4(0, 0, 0, 1);
        return glm::vec3(clip) / clip.w;
    };
    const glm::vec3 fixed = origin();
    EXPECT_NEAR(viewPoint(1).eye.z, -28, 1e-4f);
    SceneObject& o = at("Camera", {0, 0, -10});
    o.addComponent<Camera>();
    EXPECT_EQ(viewPoint(1).eye, glm::vec3(0, 0, -10));
    EXPECT_NEAR(origin().x, 0, 1e-5f);  // straight ahead of it, in the middle
    EXPECT_NEAR(origin().y, 0, 1e-5f);
    o.setActive(false);
    EXPECT_EQ(origin(), fixed);
}

// With the far sides culled, a view whose winding is read the wrong way round shows every
// shape inside out: the floor of a building where its roof should be, and a health bar's back
// drawn over its front.
TEST_F(SceneViewTest, TheSidesOfAShapeThatFaceTheViewAreTheOnesWoundAsFront) {
    struct Case {
        const char* view;
        bool camera;
        glm::vec3 eye, turn;
    };
    const Case cases[] = {{"the fixed view", false, {}, {}},
                          {"a camera above, looking down", true, {0, 30, -30}, {45, 0, 0}},
                          {"a camera beside, turned", true, {-20, 5, 3}, {10, 80, 0}}};
    const ShapeMesh box = shapeMesh(UnitMesh::Box, 0);
    SceneObject& shape = at("Shape", {0, 0, 10});
    auto& look = shape.addComponent<MeshRenderer>();
    look.size = {1, 0.2f, 0.1f};
    for (const Case& c : cases)
        for (const bool facesCamera : {false, true}) {
            SCOPED_TRACE(std::string(c.view) + (facesCamera ? ", facing it" : ""));
            look.facesCamera = facesCamera;
            SceneObject& camera = at("Camera", c.eye);
            camera.transform().setEulerAngles(c.turn);
            camera.addComponent<Camera>();
            camera.setActive(c.camera);
            const ViewPoint view = viewPoint(16.0f / 9.0f);
            camera.setActive(false);
            const std::vector<SceneMesh> meshes = sceneMeshes(engine, view.turn);
            ASSERT_EQ(meshes.size(), 1u);
            auto corner = [&](std::uint16_t index) {
                const float* v = &box.vertices[index * ShapeMesh::kFloatsPerVertex];
                return glm::vec3(meshes[0].world * glm::vec4(v[0], v[1], v[2], 1));
            };
            auto onScreen = [&](glm::vec3 p) {
                const glm::vec4 clip = view.viewProjection * glm::vec4(p, 1);
                return glm::vec2(clip) / clip.w;
            };
            int facing = 0;
            const glm::vec3 middle = meshes[0].centre();
            for (std::size_t i = 0; i + 3 <= box.indices.size(); i += 3) {
                const glm::vec3 a = corner(box.indices[i]), b = corner(box.indices[i + 1]),
                                d = corner(box.indices[i + 2]);
                // Which way the side faces, from the shape's middle out, not from its winding.
                glm::vec3 out = glm::cross(b - a, d - a);
                if (glm::dot(out, (a + b + d) / 3.0f - middle) < 0)
                    out = -out;
                const bool facesEye = glm::dot(out, view.eye - a) > 0;
                const glm::vec2 sa = onScreen(a), sb = onScreen(b), sd = onScreen(d);
                const float turning = (sb.x - sa.x) * (sd.y - sa.y) - (sb.y - sa.y) * (sd.x - sa.x);
                EXPECT_EQ((turning > 0) != view.mirrored(), facesEye) << "triangle " << i / 3;
                facing += facesEye;
            }
            EXPECT_GT(facing, 0);
        }
}

TEST(TagColour, IsSteadyAndTellsTagsApart) {
    EXPECT_EQ(tagColour("Enemy"), tagColour("Enemy"));
    EXPECT_NE(tagColour("Enemy"), tagColour("Player"));
    EXPECT_NE(tagColour("checkpoint"), tagColour(""));
    for (const char* tag : {"", "Enemy", "Player", "checkpoint", "visit"}) {
        const glm::vec3 c = tagColour(tag);
        EXPECT_GE(std::max({c.r, c.g, c.b}), 0.4f) << tag;  // visible against the dusk
        EXPECT_LE(std::max({c.r, c.g, c.b}), 1.0f) << tag;
    }
}

}  // namespace
}  // namespace gc::test
