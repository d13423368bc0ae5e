#include "tools/city/CityPlan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace city {

namespace {

constexpr float kPavement = 5;
constexpr float kLaneWidth = 3.5f;
constexpr int kParks = 6, kSquares = 2;
// The four lots round the middle and the streets out from it keep their shape, so that the
// levels' fights and runs, which stand on those streets, stay clear of any building.
constexpr int kKeptLow = 11, kKeptHigh = 16;
// Where the towers stand; heights fall away from here to the low blocks by the water.
const glm::vec2 kDowntown{-208, 208};

// Each facade in a few colours, muted so that the dusk tints them.
const glm::vec3 kGlassTints[] = {
    {0.34f, 0.42f, 0.50f}, {0.30f, 0.39f, 0.37f}, {0.44f, 0.37f, 0.31f}, {0.38f, 0.40f, 0.46f}};
const glm::vec3 kBricks[] = {
    {0.55f, 0.31f, 0.25f}, {0.62f, 0.43f, 0.31f}, {0.47f, 0.27f, 0.23f}, {0.70f, 0.59f, 0.43f}};
const glm::vec3 kConcretes[] = {
    {0.62f, 0.60f, 0.58f}, {0.70f, 0.62f, 0.48f}, {0.52f, 0.52f, 0.57f}, {0.66f, 0.57f, 0.52f}};

// Towers are mostly glass, the middling blocks concrete and brick, the low ones by the water
// mostly brick: `pick` (0 to 1) lands in one of the height's shares and on one of its colours.
std::pair<Facade, glm::vec3> facadeFor(float height, float pick) {
    struct Share {
        Facade facade;
        float upTo;
    };
    const std::vector<Share> shares =
        height >= 60   ? std::vector<Share>{{Facade::Glass, 0.7f}, {Facade::Concrete, 1}}
        : height >= 25 ? std::vector<Share>{{Facade::Concrete, 0.45f},
                                            {Facade::Glass, 0.65f},
                                            {Facade::Brick, 1}}
                       : std::vector<Share>{{Facade::Brick, 0.6f}, {Facade::Concrete, 1}};
    float from = 0;
    std::size_t i = 0;
    while (i + 1 < shares.size() && pick >= shares[i].upTo)
        from = shares[i++].upTo;
    const Share& s = shares[i];
    const float within = std::clamp((pick - from) / (s.upTo - from), 0.0f, 0.999f);
    const glm::vec3* colours = s.facade == Facade::Glass   ? kGlassTints
                               : s.facade == Facade::Brick ? kBricks
                                                           : kConcretes;
    return {s.facade, colours[static_cast<int>(within * 4)]};
}

float roundTo(float v, float step) {
    return std::round(v / step) * step;
}

}  // namespace

CityPlan::CityPlan(std::uint64_t seed) : seed_(seed), state_(seed) {
    placeParks();
    for (int row = 0; row < kLots; ++row)
        for (int column = 0; column < kLots; ++column)
            if (!inPark(column, row))
                placeBlock(column, row);
    layStreets();
    joinLanes();
}

bool CityPlan::isAvenue(int line) {
    return line == 7 || line == 21;
}

double CityPlan::fraction() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

bool CityPlan::inPark(int column, int row) const {
    for (const glm::ivec2& p : parkCorners_)
        if (column >= p.x && column <= p.x + 1 && row >= p.y && row <= p.y + 1)
            return true;
    return false;
}

void CityPlan::placeParks() {
    // Two lots by two, with the streets between them, away from the water, from the middle's
    // streets and from each other, and never across an avenue.
    for (int tries = 0; static_cast<int>(parkCorners_.size()) < kParks && tries < 10000; ++tries) {
        const glm::ivec2 c(2 + below(kLots - 5), 2 + below(kLots - 5));
        const bool clearOfMiddle =
            c.x + 1 < kKeptLow || c.x > kKeptHigh || c.y + 1 < kKeptLow || c.y > kKeptHigh;
        const bool acrossAvenue = isAvenue(c.x + 1) || isAvenue(c.y + 1);
        const bool apart = std::none_of(
            parkCorners_.begin(), parkCorners_.end(),
            [&](glm::ivec2 p) { return std::abs(p.x - c.x) < 3 && std::abs(p.y - c.y) < 3; });
        if (clearOfMiddle && !acrossAvenue && apart)
            parkCorners_.push_back(c);
    }
    for (std::size_t i = 0; i < parkCorners_.size(); ++i) {
        const glm::ivec2 c = parkCorners_[i];
        const float x0 = lineAt(c.x) + roadWidth(c.x) / 2 + kPavement;
        const float x1 = lineAt(c.x + 2) - roadWidth(c.x + 2) / 2 - kPavement;
        const float z0 = lineAt(c.y) + roadWidth(c.y) / 2 + kPavement;
        const float z1 = lineAt(c.y + 2) - roadWidth(c.y + 2) / 2 - kPavement;
        Park park;
        park.centre = {(x0 + x1) / 2, (z0 + z1) / 2};
        park.size = {x1 - x0, z1 - z0};
        park.paved = static_cast<int>(i) < kSquares;
        furnishPark(park);
        parks_.push_back(std::move(park));
    }
}

void CityPlan::placeBlock(int column, int row) {
    Block block;
    block.column = column;
    block.row = row;
    const float x0 = lineAt(column) + roadWidth(column) / 2 + kPavement;
    const float x1 = lineAt(column + 1) - roadWidth(column + 1) / 2 - kPavement;
    const float z0 = lineAt(row) + roadWidth(row) / 2 + kPavement;
    const float z1 = lineAt(row + 1) - roadWidth(row + 1) / 2 - kPavement;
    block.centre = {(x0 + x1) / 2, (z0 + z1) / 2};
    block.size = {x1 - x0, z1 - z0};

    // Each lot draws from its own stream, so that a change to one leaves the others be.
    state_ = seed_ ^ (static_cast<std::uint64_t>(column) << 32 | static_cast<std::uint64_t>(row));
    const float away = glm::distance(block.centre, kDowntown);
    const float fromWater = edge() - std::max(std::abs(block.centre.x), std::abs(block.centre.y));
    const float towers = 60 * std::max(0.0f, 1 - away / 200);
    const float typical = std::min(150.0f, 150.0f * std::exp(-away / 260.0f) + 10.0f + towers) *
                          std::clamp(fromWater / 250, 0.3f, 1.0f);
    const auto height = [&] { return std::clamp(typical * between(0.6f, 1.15f), 8.0f, 150.0f); };
    const float split = static_cast<float>(fraction());
    constexpr float kGap = 2;  // an alley between buildings on one lot
    if (typical > 70 || (typical > 30 && split < 0.6f)) {
        block.buildings.push_back(building({0, 0}, block.size, height()));
    } else if (typical > 30 || split < 0.5f) {
        // Two side by side, split across the longer side or at random on a square lot.
        const bool acrossX = block.size.x > block.size.y + 1 ||
                             (std::abs(block.size.x - block.size.y) <= 1 && fraction() < 0.5);
        const glm::vec2 half = acrossX ? glm::vec2((block.size.x - kGap) / 2, block.size.y)
                                       : glm::vec2(block.size.x, (block.size.y - kGap) / 2);
        const glm::vec2 step = acrossX ? glm::vec2(half.x + kGap, 0) : glm::vec2(0, half.y + kGap);
        block.buildings.push_back(building(-step / 2.0f, half, height()));
        block.buildings.push_back(building(step / 2.0f, half, height()));
    } else {
        const glm::vec2 quarter = (block.size - kGap) / 2.0f;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                block.buildings.push_back(building(
                    {sx * (quarter.x + kGap) / 2, sz * (quarter.y + kGap) / 2}, quarter, height()));
    }
    streetProps(block);
    blocks_.push_back(std::move(block));
}

Building CityPlan::building(glm::vec2 centre, glm::vec2 size, float height) {
    Building b;
    b.centre = centre;
    height = roundTo(height, 0.5f);
    // A single draw, as the lot has always made here, so that its other draws stay the same.
    std::tie(b.facade, b.colour) = facadeFor(height, static_cast<float>(fraction()));
    // Setbacks on the taller ones: a ledge or two to land on on the way up.
    std::vector<float> tops;
    if (height > 40 && fraction() < 0.7) {
        tops.push_back(roundTo(height * between(0.45f, 0.65f), 0.5f));
        if (height > 90)
            tops.push_back(roundTo(height * between(0.78f, 0.88f), 0.5f));
    }
    tops.push_back(height);
    glm::vec2 band = size;
    float bottom = 0;
    for (float top : tops) {
        b.tiers.push_back({band, bottom, top});
        bottom = top;
        const float inset = roundTo(between(2, 4), 0.5f);
        band = glm::max(band - 2 * inset, glm::vec2(6));
    }
    const Tier& roof = b.tiers.back();
    if (fraction() < 0.6) {
        // A plant room, somewhere short of the roof's edges.
        const glm::vec2 room = glm::min(roof.size * 0.4f, glm::vec2(8));
        const glm::vec2 room2 = glm::round(room);
        const glm::vec2 slack = (roof.size - room2) / 2.0f - 1.0f;
        const glm::vec2 at =
            glm::round(glm::vec2(between(-slack.x, slack.x), between(-slack.y, slack.y)));
        const float tall = roundTo(between(2.5f, 4.5f), 0.5f);
        b.roof.push_back({{at.x, roof.top + tall / 2, at.y}, {room2.x, tall, room2.y}});
    }
    if (height > 90 && fraction() < 0.5) {
        const float mast = roundTo(between(8, 20), 1);
        b.roof.push_back({{0, roof.top + mast / 2, 0}, {1.2f, mast, 1.2f}});
    }
    return b;
}

void CityPlan::streetProps(Block& block) {
    // Along each side's pavement, measured out from the lot's edge: lamps and trees at the
    // kerb, benches and bins between, cars parked at the road's edge.
    const float away = glm::distance(block.centre, kDowntown);
    const float leafy = std::clamp(away / 700.0f, 0.0f, 1.0f);
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 out = side == 0   ? glm::vec2(1, 0)
                              : side == 1 ? glm::vec2(0, 1)
                              : side == 2 ? glm::vec2(-1, 0)
                                          : glm::vec2(0, -1);
        const glm::vec2 along(-out.y, out.x);
        const float reach = std::abs(glm::dot(out, block.size)) / 2;  // centre to this edge
        const float length = std::abs(glm::dot(along, block.size));
        const float pavement = reach + kPavement;  // to the kerb
        const float facing = glm::degrees(std::atan2(out.x, out.y));
        const float alongHeading = glm::degrees(std::atan2(along.x, along.y));
        const auto at = [&](float fromKerb, float alongBy) {
            return glm::round((out * (pavement - fromKerb) + along * alongBy) * 10.0f) / 10.0f;
        };
        for (float s : {-0.25f, 0.25f})
            block.props.push_back({PropKind::Lamp, at(0.6f, s * length), facing});
        if (fraction() < 0.35 + 0.4 * leafy)
            block.props.push_back({PropKind::Tree, at(1.8f, 0), 0});
        if (fraction() < 0.25)
            block.props.push_back({PropKind::Bench, at(3.2f, length * 0.4f), facing});
        if (fraction() < 0.3)
            block.props.push_back({PropKind::Bin, at(0.9f, 2), 0});
        // At the road's edge, clear of the lanes whatever the road's width.
        for (float s : {-0.27f, 0.27f})
            if (fraction() < 0.35)
                block.props.push_back({PropKind::Car, at(-1.0f, s * length), alongHeading});
    }
}

void CityPlan::furnishPark(Park& park) {
    const glm::vec2 half = park.size / 2.0f;
    // The middle stays open, room for a fight; trees and benches go round it.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            park.props.push_back({PropKind::Lamp, {sx * (half.x - 4), sz * (half.y - 4)}, 0});
            park.props.push_back(
                {PropKind::Bench, {sx * (half.x - 12), sz * (half.y - 4)}, sz > 0 ? 180.0f : 0.0f});
            park.props.push_back({PropKind::Bin, {sx * (half.x - 8), sz * (half.y - 3)}, 0});
        }
    const int trees = park.paved ? 8 : 28;
    for (int i = 0; i < trees; ++i) {
        // Round the edge, in the outer fifth.
        const float around = between(0, 4);
        const float inset = between(3, half.x * 0.35f);
        const int side = static_cast<int>(around);
        const float t = (around - static_cast<float>(side)) * 2 - 1;
        glm::vec2 p;
        switch (side) {
            case 0:
                p = {half.x - inset, t * (half.y - 3)};
                break;
            case 1:
                p = {t * (half.x - 3), half.y - inset};
                break;
            case 2:
                p = {-half.x + inset, t * (half.y - 3)};
                break;
            default:
                p = {t * (half.x - 3), -half.y + inset};
                break;
        }
        park.props.push_back({PropKind::Tree, glm::round(p * 10.0f) / 10.0f, 0});
    }
}

void CityPlan::layStreets() {
    // A segment of line k from junction s to s + 1 runs through a park when the park's middle
    // line is k and it spans s.
    for (bool alongZ : {true, false})
        for (int line = 0; line <= kLots; ++line) {
            int start = -1;
            for (int s = 0; s <= kLots; ++s) {
                bool kept = s < kLots;
                if (kept)
                    for (const glm::ivec2& p : parkCorners_) {
                        const int middle = alongZ ? p.x + 1 : p.y + 1;
                        const int first = alongZ ? p.y : p.x;
                        if (line == middle && (s == first || s == first + 1))
                            kept = false;
                    }
                if (kept && start < 0)
                    start = s;
                if (!kept && start >= 0) {
                    streets_.push_back({alongZ, lineAt(line), lineAt(start), lineAt(s),
                                        roadWidth(line), isAvenue(line) ? 2 : 1});
                    start = -1;
                }
            }
        }
}

void CityPlan::joinLanes() {
    // Headings: 0 +x, 1 +z, 2 -x, 3 -z. Traffic keeps to the right of its heading.
    const glm::vec2 heading[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    struct End {
        int point, heading, lane, lanes;
    };
    std::map<std::pair<int, int>, std::vector<End>> arriving, leaving;  // by junction
    const auto addPoint = [&](glm::vec2 p) {
        lanes_.points.push_back({p.x, 0, p.y});
        return static_cast<int>(lanes_.points.size()) - 1;
    };
    for (const StreetRun& run : streets_) {
        const int line = lineNear(run.line);
        const int first = lineNear(run.from), last = lineNear(run.to);
        for (int way : {1, -1}) {
            const int h = run.alongZ ? (way > 0 ? 1 : 3) : (way > 0 ? 0 : 2);
            const glm::vec2 forward = heading[h];
            const glm::vec2 right(-forward.y, forward.x);
            for (int lane = 0; lane < run.lanesEachWay; ++lane) {
                const float offset = (static_cast<float>(lane) + 0.5f) * kLaneWidth;
                for (int s = first; s < last; ++s) {
                    const int a = way > 0 ? s : s + 1, b = way > 0 ? s + 1 : s;
                    const auto junction = [&](int along) {
                        return run.alongZ ? glm::vec2(run.line, lineAt(along))
                                          : glm::vec2(lineAt(along), run.line);
                    };
                    const glm::vec2 side = right * offset;
                    const int leave = addPoint(junction(a) + forward * (roadWidth(a) / 2) + side);
                    const int arrive = addPoint(junction(b) - forward * (roadWidth(b) / 2) + side);
                    lanes_.lanes.push_back({leave, arrive});
                    const auto key = [&](int along) {
                        return run.alongZ ? std::make_pair(line, along)
                                          : std::make_pair(along, line);
                    };
                    leaving[key(a)].push_back({leave, h, lane, run.lanesEachWay});
                    arriving[key(b)].push_back({arrive, h, lane, run.lanesEachWay});
                }
            }
        }
    }
    // Across each junction: straight on in the same lane, right from the outer lane into the
    // outer lane, left from the inner into the inner; never back the way it came.
    for (const auto& [junction, ins] : arriving) {
        const auto found = leaving.find(junction);
        if (found == leaving.end())
            continue;
        for (const End& in : ins)
            for (const End& out : found->second) {
                const int turn = (out.heading - in.heading + 4) % 4;
                bool joins = false;
                if (turn == 0)
                    joins = std::min(in.lane, out.lanes - 1) == out.lane;
                else if (turn == 1)  // the right of heading h is heading h + 1
                    joins = in.lane == in.lanes - 1 && out.lane == out.lanes - 1;
                else if (turn == 3)
                    joins = in.lane == 0 && out.lane == 0;
                if (joins)
                    lanes_.turns.push_back({in.point, out.point});
            }
    }
}

}  // namespace city
