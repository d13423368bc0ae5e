#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "CityExtents.h"
#include "MainSceneFixture.h"
#include "level/LevelTable.h"
#include "platform/media/DrawnBoxes.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/StaticGeometry.h"
#include "platform/media/StreetProps.h"
#include "platform/vehicles/LaneGraph.h"

namespace gc::test {
namespace {

class CityContent : public MainSceneFixture {
  protected:
    void SetUp() override {
        openLevel(1);
        for (const auto& block : at("City/Blocks").children())
            for (const auto& b : block->children())
                buildings.push_back(b.get());
        for (const auto& s : at("City/Streets").children())
            streets.push_back(roadExtent(*s));
        for (const auto& p : at("City/Parks").children())
            parks.push_back(p.get());
    }
    std::vector<const SceneObject*> buildings, parks;
    std::vector<Extent> streets;
};

TEST_F(CityContent, IsAGridOfBlocksWithTowersDowntownAndLowBlocksAtTheEdges) {
    std::set<float> columns, rows;
    for (const auto& block : at("City/Blocks").children()) {
        columns.insert(block->transform().position().x);
        rows.insert(block->transform().position().z);
    }
    EXPECT_GE(columns.size(), 12u);
    EXPECT_GE(rows.size(), 12u);
    EXPECT_GE(buildings.size(), 600u);

    const Extent ground = colliderExtent(at("City/Ground"));
    EXPECT_GE(ground.high.x - ground.low.x, 1400);
    EXPECT_GE(ground.high.z - ground.low.z, 1400);

    int towers = 0, low = 0, glassTowers = 0, brickByTheWater = 0;
    float lowest = 1e9f, highest = 0;
    for (const SceneObject* b : buildings) {
        const MeshMaterial facade = b->getComponent<MeshRenderer>()->material;
        EXPECT_TRUE(facade == MeshMaterial::Glass || facade == MeshMaterial::Brick ||
                    facade == MeshMaterial::Concrete)
            << b->path();
        // The top of its highest tier, its rooftop pieces aside.
        float top = colliderExtent(*b).high.y;
        for (const auto& part : b->children())
            if (part->name().starts_with("Tier"))
                top = std::max(top, colliderExtent(*part).high.y);
        lowest = std::min(lowest, top);
        highest = std::max(highest, top);
        towers += top >= 100;
        glassTowers += top >= 100 && facade == MeshMaterial::Glass;
        // Within 100 m of the quay.
        const glm::vec3 at = b->transform().position();
        const float fromEdge = ground.high.x - std::max(std::abs(at.x), std::abs(at.z));
        if (fromEdge < 100) {
            EXPECT_LE(top, 30) << b->path();
            ++low;
            brickByTheWater += facade == MeshMaterial::Brick;
        }
    }
    EXPECT_GE(lowest, 8);
    EXPECT_LE(highest, 150);
    EXPECT_GE(towers, 12);
    EXPECT_GE(low, 100);
    // Glass towers downtown, brick blocks by the water, for the most part.
    EXPECT_GT(glassTowers * 2, towers);
    EXPECT_GT(brickByTheWater * 2, low);
}

// The rope takes hold of whatever it strikes that is tagged a building, and the hero lands on
// what the collider says is there: every solid part must be both, and match what is drawn.
TEST_F(CityContent, EveryBuildingPartIsARopeTargetWithACollider) {
    int parts = 0;
    for (const auto& block : at("City/Blocks").children())
        for (const auto& b : block->children()) {
            std::vector<const SceneObject*> pieces{b.get()};
            for (const auto& part : b->children())
                pieces.push_back(part.get());
            for (const SceneObject* p : pieces) {
                SCOPED_TRACE(p->path());
                ++parts;
                EXPECT_EQ(p->tag(), "Building");
                const auto* box = p->getComponent<BoxCollider>();
                const auto* mesh = p->getComponent<MeshRenderer>();
                ASSERT_TRUE(box && mesh);
                EXPECT_TRUE(box->enabled() && !box->isTrigger);
                EXPECT_EQ(box->size, mesh->size);
                EXPECT_EQ(box->center, mesh->offset);
                EXPECT_TRUE(p->activeInHierarchy());
            }
        }
    EXPECT_GT(parts, static_cast<int>(buildings.size()));  // setbacks and rooftops too
}

// The menu looks at a lighter copy of the city; it must be the same city, part for part.
TEST_F(CityContent, TheMenusSkylineHasABoxForEveryBuildingPartAndNoOther) {
    auto key = [](const Extent& e) {
        std::array<long, 6> k{};
        for (int axis = 0; axis < 3; ++axis) {
            k[axis] = std::lround(e.low[axis] * 10);
            k[3 + axis] = std::lround(e.high[axis] * 10);
        }
        return k;
    };
    std::multiset<std::array<long, 6>> city, skyline;
    for (const SceneObject* b : buildings) {
        city.insert(key(colliderExtent(*b)));
        for (const auto& part : b->children())
            city.insert(key(colliderExtent(*part)));
    }
    const std::unique_ptr<SceneObject> view =
        SceneLoader(GC_CONTENT_DIR).instantiate("City/Skyline");
    int districts = 0;
    for (const auto& group : view->children()) {
        const auto* boxes = group->getComponent<DrawnBoxes>();
        if (!boxes || group->name().rfind("District_", 0) != 0)
            continue;
        ++districts;
        const glm::mat4 world = group->transform().worldMatrix();
        for (std::size_t i = 0; i < boxes->centres.size(); ++i) {
            const Extent e = extentOf(world, boxes->centres[i], boxes->sizes[i]);
            // Pavements lie flat at the kerb; everything taller is a building's.
            if (e.high.y > 0.5f)
                skyline.insert(key(e));
        }
    }
    EXPECT_GT(districts, 1);  // so that the view leaves out what is behind it
    EXPECT_EQ(skyline.size(), city.size());
    EXPECT_TRUE(skyline == city);
}

TEST_F(CityContent, NoBuildingOverlapsAnotherAStreetOrAPark) {
    std::vector<Extent> footprints;
    for (const SceneObject* b : buildings)
        footprints.push_back(colliderExtent(*b));
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        for (std::size_t j = i + 1; j < buildings.size(); ++j)
            EXPECT_FALSE(footprints[i].overlaps(footprints[j]))
                << buildings[i]->path() << " and " << buildings[j]->path();
        for (const Extent& street : streets)
            EXPECT_FALSE(footprints[i].overlaps(street, false)) << buildings[i]->path();
        for (const SceneObject* park : parks)
            EXPECT_FALSE(footprints[i].overlaps(meshExtent(*park), false)) << buildings[i]->path();
        // Setbacks and rooftops stand on their building, inside its footprint.
        for (const auto& part : buildings[i]->children()) {
            const Extent e = colliderExtent(*part);
            EXPECT_TRUE(e.low.x >= footprints[i].low.x - 0.01f &&
                        e.high.x <= footprints[i].high.x + 0.01f &&
                        e.low.z >= footprints[i].low.z - 0.01f &&
                        e.high.z <= footprints[i].high.z + 0.01f)
                << part->path();
        }
    }
}

TEST_F(CityContent, ParksAndSquaresAreOpenGroundLargeEnoughForAFight) {
    ASSERT_GE(parks.size(), 4u);
    for (const SceneObject* p : parks) {
        SCOPED_TRACE(p->path());
        const Extent e = meshExtent(*p);
        EXPECT_GE(e.high.x - e.low.x, 60);
        EXPECT_GE(e.high.z - e.low.z, 60);
        for (const Extent& street : streets)
            EXPECT_FALSE(e.overlaps(street, false));
        EXPECT_NE(p->getComponent<StaticGeometry>(), nullptr);
    }
}

TEST_F(CityContent, StreetsAreFurnishedAndDrawnMerged) {
    std::size_t lamps = 0, trees = 0, benches = 0, bins = 0, cars = 0;
    for (const auto& block : at("City/Blocks").children()) {
        EXPECT_NE(block->getComponent<StaticGeometry>(), nullptr) << block->path();
        if (const auto* props = block->getComponent<StreetProps>()) {
            lamps += props->lamps.size();
            trees += props->trees.size();
            benches += props->benches.size();
            bins += props->bins.size();
            cars += props->cars.size();
        }
    }
    const std::size_t blocks = at("City/Blocks").children().size();
    EXPECT_GE(lamps, 4 * blocks);  // every side of every block lit
    EXPECT_GE(trees, blocks);
    EXPECT_GE(benches, blocks / 4);
    EXPECT_GE(bins, blocks / 4);
    EXPECT_GE(cars, blocks);
    for (const Extent& s : streets) {
        const float width = std::min(s.high.x - s.low.x, s.high.z - s.low.z);
        EXPECT_TRUE((width >= 10 && width <= 14) || width >= 18) << width;
    }
}

// The road is drawn a few blocks at a time, so that what is out of view or behind buildings
// is left out; and cut into pieces, it still covers each stretch and junction once.
TEST_F(CityContent, TheRoadIsDrawnInPiecesOfAFewBlocksLaidOnceEach) {
    struct Sheet {
        Extent extent;
        MeshMaterial material;
        bool alongZ;
    };
    std::vector<Sheet> sheets;
    for (const auto& piece : at("City/Streets").children()) {
        EXPECT_NE(piece->getComponent<StaticGeometry>(), nullptr) << piece->path();
        const Extent road = roadExtent(*piece);
        EXPECT_LE(std::max(road.high.x - road.low.x, road.high.z - road.low.z), 250)
            << piece->path();
        const bool alongZ = road.high.z - road.low.z > road.high.x - road.low.x;
        for (const auto& c : piece->components())
            if (const auto* m = dynamic_cast<const MeshRenderer*>(c.get()))
                sheets.push_back({extentOf(piece->transform().worldMatrix(), m->offset, m->size),
                                  m->material, alongZ});
    }
    for (std::size_t i = 0; i < sheets.size(); ++i)
        for (std::size_t j = i + 1; j < sheets.size(); ++j)
            EXPECT_FALSE(sheets[i].extent.overlaps(sheets[j].extent, false)) << i << " and " << j;
    // A north-south stretch of road runs from junction to junction.
    const auto junctionAt = [&](glm::vec3 p) {
        return std::any_of(sheets.begin(), sheets.end(), [&](const Sheet& s) {
            return s.material == MeshMaterial::Asphalt && s.extent.holdsOnTheGround(p);
        });
    };
    int stretches = 0;
    for (const Sheet& s : sheets)
        if (s.material == MeshMaterial::Road && s.alongZ) {
            ++stretches;
            const float x = (s.extent.low.x + s.extent.high.x) / 2;
            EXPECT_TRUE(junctionAt({x, 0, s.extent.low.z - 1})) << x << " " << s.extent.low.z;
            EXPECT_TRUE(junctionAt({x, 0, s.extent.high.z + 1})) << x << " " << s.extent.high.z;
        }
    EXPECT_GT(stretches, 0);
}

// Traffic follows the lanes from junction to junction and turns across them: a lane that
// ends where no turn leads on, or starts where none leads in, would strand it.
TEST_F(CityContent, LanesJoinUpWithNoDeadEnds) {
    const auto* g = at("City/Traffic").getComponent<LaneGraph>();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->fault(), "");
    EXPECT_GE(g->laneFrom.size(), 1500u);
    std::vector<int> outOf(g->points.size()), into(g->points.size());
    for (std::size_t i = 0; i < g->turnFrom.size(); ++i) {
        ++outOf[static_cast<std::size_t>(g->turnFrom[i])];
        ++into[static_cast<std::size_t>(g->turnTo[i])];
    }
    for (std::size_t i = 0; i < g->laneFrom.size(); ++i) {
        EXPECT_GT(outOf[static_cast<std::size_t>(g->laneTo[i])], 0) << "lane " << i;
        EXPECT_GT(into[static_cast<std::size_t>(g->laneFrom[i])], 0) << "lane " << i;
        // Each lane on a road, not across a block.
        const glm::vec3 a = g->points[static_cast<std::size_t>(g->laneFrom[i])];
        const glm::vec3 b = g->points[static_cast<std::size_t>(g->laneTo[i])];
        const glm::vec3 middle = (a + b) * 0.5f;
        EXPECT_TRUE(std::any_of(streets.begin(), streets.end(),
                                [&](const Extent& s) { return s.holdsOnTheGround(middle); }))
            << "lane " << i;
    }
}

// A level's enemies, pickups and checkpoints stand beside buildings or on their roofs, never
// inside one, where nothing could reach them.
TEST_F(CityContent, NoLevelObjectStandsInABuilding) {
    std::vector<Extent> footprints;
    for (const SceneObject* b : buildings)
        footprints.push_back(colliderExtent(*b));
    for (int level = 1; level <= LevelTable::kLevels; ++level)
        for (const auto& o : manager().levelObjects(level))
            for (const Extent& f : footprints)
                EXPECT_FALSE(f.holds(o->transform().position())) << o->path();
    for (const auto& v : at("Vehicles").children())
        for (const Extent& f : footprints)
            EXPECT_FALSE(f.holdsOnTheGround(v->transform().position())) << v->path();
}

}  // namespace
}  // namespace gc::test
