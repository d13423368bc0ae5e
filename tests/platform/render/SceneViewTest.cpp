#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/SceneView.h"
#include "platform/ui/TextLabel.h"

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

TEST_F(SceneViewTest, BoxesStandAtWorldPositionsOfActiveObjectsWithoutLabels) {
    SceneObject& level = at("Level", {10, 0, 0});
    SceneObject& checkpoint = level.createChild("Checkpoint");
    checkpoint.transform().setLocalPosition({0, 0, 5});
    at("Off", {50, 0, 0}).setActive(false);
    labelled(at("Sign", {70, 0, 0}), "Text", "hi");
    SceneObject& text = at("Text", {90, 0, 0});
    text.addComponent<TextLabel>();
    at("Camera", {0, 3, -6}).addComponent<Camera>();

    std::vector<glm::vec3> positions;
    for (const SceneBox& b : sceneBoxes(engine))
        positions.push_back(glm::vec3(b.world[3]));
    // The sign's own box stays: only the object holding the label is text. The camera has none.
    EXPECT_EQ(positions, (std::vector<glm::vec3>{{10, 0, 0}, {10, 0, 5}, {70, 0, 0}}));
}

TEST_F(SceneViewTest, ObjectsAtOneSpotShareABoxColouredByTheFirstTaggedOne) {
    at("GameManager", {0, 0, 0});
    at("Timer", {0, 0, 0.001f});
    at("Hero", {0, 0, 0}, "Player");
    at("Ghost", {0, 0, 0}, "Enemy");
    at("Enemy", {5, 0, 0}, "Enemy");

    const std::vector<SceneBox> boxes = sceneBoxes(engine);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].colour, tagColour("Player"));
    EXPECT_EQ(boxes[1].colour, tagColour("Enemy"));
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
