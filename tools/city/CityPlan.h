#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace city {

// Ground positions are (x, z) in metres; y is up and the ground's top is at 0.

// One storey band of a building, centred on its footprint: a setback narrows the next one up.
struct Tier {
    glm::vec2 size;
    float bottom = 0, top = 0;
};

// Something on a roof worth landing on: a plant room, a water tank, a mast.
struct RoofPiece {
    glm::vec3 centre;  // from the building's footprint centre at the ground
    glm::vec3 size;
};

// What a building's front is made of, which sets its windows.
enum class Facade { Glass, Brick, Concrete };

struct Building {
    glm::vec2 centre;
    std::vector<Tier> tiers;  // bottom up, each on the last
    std::vector<RoofPiece> roof;
    Facade facade = Facade::Concrete;
    glm::vec3 colour;
    float height() const { return tiers.back().top; }
};

enum class PropKind { Lamp, Tree, Bench, Bin, Car };

struct Prop {
    PropKind kind;
    glm::vec2 at;
    float heading = 0;  // degrees about the up axis; 0 faces +z
};

// A lot between four street corridors; what stands on it and on the pavement round it.
struct Block {
    int column = 0, row = 0;
    glm::vec2 centre, size;
    std::vector<Building> buildings;
    std::vector<Prop> props;
};

// Open ground where a street grid's lots and the streets between them were left out.
struct Park {
    glm::vec2 centre, size;
    bool paved = false;  // a square rather than a lawn
    std::vector<Prop> props;
};

// A straight stretch of road from one junction to another.
struct StreetRun {
    bool alongZ = false;  // runs north-south
    float line = 0;       // its middle's x (along z) or z (along x)
    float from = 0, to = 0;
    float width = 12;
    int lanesEachWay = 1;
};

// Where traffic may drive: points on the lanes, the lanes between junctions, and the turns
// across a junction from one lane's end to another's start.
struct LaneGraph {
    std::vector<glm::vec3> points;
    std::vector<std::pair<int, int>> lanes, turns;
};

// The whole city for one seed: a square street grid of lots, parks and squares cut out of it,
// towers downtown and low blocks by the water, a quay and a sea wall all round.
class CityPlan {
  public:
    static constexpr int kLots = 28;        // along each side
    static constexpr float kPitch = 52;     // from one street's middle to the next
    static constexpr float kCorridor = 22;  // between the lots: road and pavements
    static constexpr float kRoad = 12, kAvenue = 20;
    static constexpr float kHalfSpan = kLots * kPitch / 2;  // the outermost streets' middles
    static constexpr float kQuay = 18;                      // beyond the outermost street's middle

    explicit CityPlan(std::uint64_t seed);

    const std::vector<Block>& blocks() const { return blocks_; }
    const std::vector<Park>& parks() const { return parks_; }
    const std::vector<StreetRun>& streets() const { return streets_; }
    const LaneGraph& lanes() const { return lanes_; }
    // From the middle to the sea wall's inner face.
    static float edge() { return kHalfSpan + kQuay; }
    static bool isAvenue(int line);
    static float roadWidth(int line) { return isAvenue(line) ? kAvenue : kRoad; }
    // The middle of street line k, k from 0 to kLots.
    static float lineAt(int k) { return -kHalfSpan + kPitch * static_cast<float>(k); }
    // The street line nearest to `at`.
    static int lineNear(float at) {
        return static_cast<int>(std::lround((at + kHalfSpan) / kPitch));
    }

  private:
    // Deterministic on every standard library, unlike the std distributions.
    double fraction();
    float between(float low, float high) {
        return low + (high - low) * static_cast<float>(fraction());
    }
    int below(int n) { return static_cast<int>(fraction() * n); }

    void placeParks();
    bool inPark(int column, int row) const;
    void placeBlock(int column, int row);
    Building building(glm::vec2 centre, glm::vec2 size, float height);
    void streetProps(Block& block);
    void furnishPark(Park& park);
    void layStreets();
    void joinLanes();

    std::uint64_t seed_, state_;
    std::vector<glm::ivec2> parkCorners_;  // each park's lowest column and row
    std::vector<Block> blocks_;
    std::vector<Park> parks_;
    std::vector<StreetRun> streets_;
    LaneGraph lanes_;
};

}  // namespace city
