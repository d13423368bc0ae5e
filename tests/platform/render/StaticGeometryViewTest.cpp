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
    SceneObject& block = boxAt(nullptr, "Block", {100, 0, -50}, {10, 0.1f, 10});
    boxAt(&block, "Sign", {0, 3, 0}, {1, 1, 1});  // off the ground: seen from below
    boxAt(&block, "Bin", {4, 0, 4}, {0.5f, 1, 0.5f});
    boxAt(&block, "Line", {-3, 0.1f, 0}, {0.3f, 0.01f, 4});    // painted on: only its top is seen
    boxAt(&block, "Post", {3, 0, -3}, {0.2f, 6, 0.2f});        // tall, but thin from every side
    boxAt(&block, "Kerb", {-2.5f, 0.1f, 2.5f}, {4, 0.1f, 4});  // its edges are thin
    const auto& group = block.addComponent<StaticGeometry>();
    const std::vector<SceneMesh> meshes = staticMeshes(group);

    struct Case {
        float narrowest;
        int vertices;
    };
    // A box is 24 vertices; those on the ground lose the 4 of their bottoms, and the line its
    // edges too. Only what is wide enough is kept, however long: the bin stays where the post
    // goes. Faces thinner than a fifth of the narrowest kept go too: the block's and the kerb's
    // 10 cm edges.
    for (const Case& c : {Case{0, 20 + 24 + 20 + 4 + 20 + 20}, Case{0.45f, 20 + 24 + 20 + 20},
                          Case{0.9f, 4 + 24 + 4}, Case{3, 4 + 4}}) {
        SCOPED_TRACE(c.narrowest);
        const MergedMesh merged = mergeMeshes(meshes, c.narrowest);
        ASSERT_EQ(merged.vertexCount(), c.vertices);
        for (int v = 0; v < merged.vertexCount(); ++v) {
            const float* p =
                &merged.vertices[static_cast<std::size_t>(v) * MergedMesh::kVertexFloats];
            EXPECT_TRUE(p[0] >= 95 && p[0] <= 105 && p[1] >= 0 && p[1] <= 6 && p[2] >= -55 &&
                        p[2] <= -45);
            EXPECT_FLOAT_EQ(p[6], 0.7f);  // the mesh renderer's grey
        }
        EXPECT_NEAR(merged.centre.x, 100, 0.01f);
        EXPECT_GE(merged.radius, 7);
    }
    const MeshBounds bounds = boundsOf(meshes);
    EXPECT_NEAR(glm::distance(bounds.centre, glm::vec3(100, 0, -50)), 0, 1);
    EXPECT_GE(bounds.radius, 10);
    // The box holds the shapes themselves, not their spheres.
    EXPECT_NEAR(glm::distance(bounds.low, glm::vec3(95, 0, -55)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(bounds.high, glm::vec3(105, 6, -45)), 0, 1e-3f);
}

// A face inside another box of the group, looking into it, is seen from nowhere; one that only
// touches a box, or lies partly outside it, is.
TEST_F(StaticGeometryView, FacesWithinAnotherBoxAreLeftOut) {
    struct Part {
        glm::vec3 base, size;
    };
    struct Case {
        const char* what;
        std::vector<Part> parts;
        int vertices;
    };
    // Boxes on the ground lose their bottoms' 4 of 24 vertices; each face hidden, 4 more.
    const Case cases[] = {
        {"a trunk's top in its crown",
         {{{0, 0, 0}, {0.3f, 2.8f, 0.3f}}, {{0, 2.5f, 0}, {2.8f, 2.2f, 2.8f}}},
         16 + 24},
        {"a plant room's floor on the roof",
         {{{0, 0, 0}, {10, 20, 10}}, {{0, 20, 0}, {4, 3, 4}}},
         20 + 20},
        {"the sides two boxes share", {{{0, 0, 0}, {1, 1, 1}}, {{1, 0, 0}, {1, 1, 1}}}, 16 + 16},
        {"nothing of a box over another's edge",
         {{{0, 0, 0}, {2, 2, 2}}, {{1, 2, 0}, {2, 1, 1}}},
         20 + 24},
        {"nothing of two boxes in one place",
         {{{0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {1, 1, 1}}},
         20 + 20},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& group = engine.createObject(c.what);
        group.transform().setLocalPosition({x += 50, 0, 0});
        for (const Part& p : c.parts)
            boxAt(&group, "Part", p.base, p.size);
        const MergedMesh merged =
            mergeMeshes(staticMeshes(group.addComponent<StaticGeometry>()), 0);
        EXPECT_EQ(merged.vertexCount(), c.vertices);
    }
}

}  // namespace
}  // namespace gc::test
