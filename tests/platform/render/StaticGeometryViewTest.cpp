#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/StaticGeometry.h"
#include "platform/media/StreetProps.h"
#include "platform/render/MergedMesh.h"
#include "platform/render/SceneView.h"

namespace gc::test {
namespace {

class StaticGeometryView : public ::testing::Test {
  protected:
    void SetUp() override { Time::reset(); }

    SceneObject& boxAt(SceneObject* parent, const std::string& name, glm::vec3 position,
                       glm::vec3 size) {
        SceneObject& o = parent ? parent->createChild(name) : engine.createObject(name);
        o.transform().setLocalPosition(position);
        auto& m = o.addComponent<MeshRenderer>();
        m.size = size;
        m.offset = {0, size.y / 2, 0};
        return o;
    }

    Engine engine;
};

// What a static group holds is drawn from its merged mesh, not object by object, and a group
// inside another belongs to the outer one.
TEST_F(StaticGeometryView, AGroupsObjectsLeaveTheSceneMeshesForItsOwn) {
    boxAt(nullptr, "Loose", {0, 0, 0}, {1, 1, 1});
    SceneObject& block = boxAt(nullptr, "Block", {100, 0, 0}, {40, 0.1f, 40});
    const auto& outer = block.addComponent<StaticGeometry>();
    SceneObject& tower = boxAt(&block, "Tower", {0, 0, 0}, {30, 60, 30});
    tower.addComponent<StaticGeometry>();
    auto& props = block.addComponent<StreetProps>();
    props.lamps = {{19, 0, 90}};
    props.bins = {{-19, 5, 0}};
    SceneObject& off = engine.createObject("Off");
    off.addComponent<StaticGeometry>();
    off.setActive(false);

    ASSERT_EQ(sceneMeshes(engine, glm::mat3(1.0f)).size(), 1u);
    const std::vector<const StaticGeometry*> groups = staticGroups(engine);
    ASSERT_EQ(groups, std::vector<const StaticGeometry*>{&outer});

    const std::vector<SceneMesh> meshes = staticMeshes(outer);
    // The pavement, the tower, and the parts of a lamp and a bin.
    EXPECT_EQ(meshes.size(), 2 + props.parts().size());
    const auto isTower = [](const SceneMesh& m) { return std::abs(m.centre().y - 30) < 0.01f; };
    EXPECT_EQ(std::count_if(meshes.begin(), meshes.end(), isTower), 1);
    // The lamp stands at the block's x + 19, in the world.
    EXPECT_TRUE(std::any_of(meshes.begin(), meshes.end(), [](const SceneMesh& m) {
        return std::abs(m.centre().x - 119) < 0.01f && std::abs(m.centre().y - 3) < 0.01f;
    }));
}

TEST_F(StaticGeometryView, AMergedMeshIsInTheWorldWithoutFacesHiddenOnTheGround) {
    SceneObject& block = boxAt(nullptr, "Block", {100, 0, -50}, {10, 20, 10});
    boxAt(&block, "Sign", {0, 3, 0}, {1, 1, 1});  // off the ground: seen from below
    boxAt(&block, "Bin", {4, 0, 4}, {0.5f, 1, 0.5f});
    boxAt(&block, "Line", {-3, 0, 0}, {0.3f, 0.01f, 4});  // painted on: only its top is seen
    const auto& group = block.addComponent<StaticGeometry>();
    const std::vector<SceneMesh> meshes = staticMeshes(group);

    struct Case {
        float smallest;
        int vertices;
    };
    // A box is 24 vertices; the two on the ground lose the 4 of their bottoms, and the line
    // its edges too.
    for (const Case& c : {Case{0, 20 + 24 + 20 + 4}, Case{3, 20 + 4}}) {
        SCOPED_TRACE(c.smallest);
        const MergedMesh merged = mergeMeshes(meshes, c.smallest);
        ASSERT_EQ(merged.vertexCount(), c.vertices);
        for (int v = 0; v < merged.vertexCount(); ++v) {
            const float* p =
                &merged.vertices[static_cast<std::size_t>(v) * MergedMesh::kVertexFloats];
            EXPECT_TRUE(p[0] >= 95 && p[0] <= 105 && p[1] >= 0 && p[1] <= 20 && p[2] >= -55 &&
                        p[2] <= -45);
            EXPECT_FLOAT_EQ(p[6], 0.7f);  // the mesh renderer's grey
        }
        EXPECT_NEAR(merged.centre.x, 100, 0.01f);
        EXPECT_NEAR(merged.centre.y, 10, 0.01f);
        EXPECT_GE(merged.radius, 10);
    }
    const MeshBounds bounds = boundsOf(meshes);
    EXPECT_NEAR(glm::distance(bounds.centre, glm::vec3(100, 10, -50)), 0, 1);
    EXPECT_GE(bounds.radius, 10);
    // The box holds the shapes themselves, not their spheres.
    EXPECT_NEAR(glm::distance(bounds.low, glm::vec3(95, 0, -55)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(bounds.high, glm::vec3(105, 20, -45)), 0, 1e-3f);
}

}  // namespace
}  // namespace gc::test
