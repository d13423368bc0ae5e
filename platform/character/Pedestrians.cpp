#include "platform/character/Pedestrians.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/vehicles/LaneGraph.h"

namespace gc {

namespace {

// Short of a walk's ends, so that nobody waits on the corner of a junction's road.
constexpr float kCorner = 1.5f;
constexpr int kPlacingTries = 40;
// A walk ending this near another's end turns the corner of the same block into it.
constexpr float kCornerReach = 4;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// The side of a lane heading `along` that the city's traffic keeps to: its kerb's.
glm::vec3 kerbSide(const glm::vec3& along) {
    return {-along.z, 0, along.x};
}

// Over the ground, whatever the heights.
float apart(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

long long cell(const glm::vec3& p) {
    // Half a metre is finer than any two lanes lie apart, coarser than rounding.
    const long long x = std::llround(p.x * 2), z = std::llround(p.z * 2);
    return (x << 32) ^ (z & 0xffffffffLL);
}

}  // namespace

void Pedestrians::findWalks(const LaneGraph& graph) {
    walks_.clear();
    const std::size_t count = std::min(graph.laneFrom.size(), graph.laneTo.size());
    auto middle = [&](std::size_t i) {
        return 0.5f * (graph.points[graph.laneFrom[i]] + graph.points[graph.laneTo[i]]);
    };
    auto valid = [&](std::size_t i) {
        const int n = static_cast<int>(graph.points.size());
        return graph.laneFrom[i] >= 0 && graph.laneFrom[i] < n && graph.laneTo[i] >= 0 &&
               graph.laneTo[i] < n;
    };
    std::unordered_set<long long> lanes;
    for (std::size_t i = 0; i < count; ++i)
        if (valid(i))
            lanes.insert(cell(middle(i)));
    for (std::size_t i = 0; i < count; ++i) {
        if (!valid(i))
            continue;
        const glm::vec3 a = graph.points[graph.laneFrom[i]], b = graph.points[graph.laneTo[i]];
        const glm::vec3 along = flat(b - a);
        if (glm::length(b - a) < 2 * kCorner + 1)
            continue;
        const glm::vec3 kerb = kerbSide(along);
        // A lane with another beside it on the kerb's side is not the kerb's.
        if (lanes.count(cell(middle(i) + kerb * laneWidth)))
            continue;
        const glm::vec3 side = kerb * pavementOffset + glm::vec3(0, pavementHeight, 0);
        const glm::vec3 from = a + side + along * kCorner, to = b + side - along * kCorner;
        walks_.push_back({from, to, flat(to - from), glm::length(to - from)});
    }
    findCorners();
}

void Pedestrians::findCorners() {
    // Walk ends by squares as wide as a corner's reach: one within reach of a corner lies in the
    // corner's square or in one beside it. Clamped before the cast: a point at no number or far
    // off the map lands on the edge.
    const auto index = [](float v) {
        const double at = std::floor(static_cast<double>(v) / kCornerReach);
        return static_cast<long long>(std::isnan(at) ? 0.0 : std::clamp(at, -1e9, 1e9));
    };
    const auto square = [](long long x, long long z) { return (x << 32) ^ (z & 0xffffffffLL); };
    std::unordered_map<long long, std::vector<int>> ends;
    for (std::size_t i = 0; i < walks_.size(); ++i)
        for (const glm::vec3& end : {walks_[i].from, walks_[i].to}) {
            std::vector<int>& here = ends[square(index(end.x), index(end.z))];
            if (here.empty() || here.back() != static_cast<int>(i))
                here.push_back(static_cast<int>(i));
        }
    roundCorner_.assign(2 * walks_.size(), -1);
    for (std::size_t walk = 0; walk < walks_.size(); ++walk)
        for (const bool atEnd : {false, true}) {
            const glm::vec3 corner = atEnd ? walks_[walk].to : walks_[walk].from;
            // The first of the walks whose start or end is within reach.
            int& found = roundCorner_[2 * walk + (atEnd ? 1 : 0)];
            const long long x = index(corner.x), z = index(corner.z);
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dz = -1; dz <= 1; ++dz) {
                    const auto near = ends.find(square(x + dx, z + dz));
                    if (near == ends.end())
                        continue;
                    for (const int i : near->second)
                        if (i != static_cast<int>(walk) && (found < 0 || i < found) &&
                            (apart(walks_[i].from, corner) < kCornerReach ||
                             apart(walks_[i].to, corner) < kCornerReach))
                            found = i;
                }
        }
}

void Pedestrians::place(Person& p, const glm::vec3& around) {
    if (walks_.empty())
        return;
    for (int i = 0; i < kPlacingTries; ++i) {
        const int walk = static_cast<int>(draws_() % walks_.size());
        const Walk& w = walks_[walk];
        const float along = static_cast<float>(draws_() % 1000) / 1000.0f * w.length;
        const glm::vec3 at = w.from + w.along * along;
        const float away = apart(at, around);
        if (away < spawnNear || away > spawnFar)
            continue;
        p.walk = walk;
        p.along = along;
        p.aside = 0;
        p.forward = draws_() % 2 == 1;
        p.object->transform().setPosition(at);
        return;
    }
}

void Pedestrians::onFirstFrame() {
    if (const LaneGraph* graph = lanes.get())
        findWalks(*graph);
    const glm::vec3 around =
        player ? player->transform().position() : object().transform().position();
    for (const auto& child : object().children()) {
        people_.push_back({Ref<SceneObject>(child.get())});
        place(people_.back(), around);
    }
}

const std::vector<SceneObject*>& Pedestrians::vehiclesInScene() {
    const Engine& engine = Engine::current();
    if (vehiclesFound_ != engine.structureVersion()) {
        vehiclesFound_ = engine.structureVersion();
        vehicles_.clear();
        engine.forEachObject([&](SceneObject& o) {
            if (std::find(vehicleTags.begin(), vehicleTags.end(), o.tag()) != vehicleTags.end())
                vehicles_.push_back(&o);
            return true;
        });
    }
    return vehicles_;
}

bool Pedestrians::nearestThreat(const glm::vec3& at, glm::vec3& threat) const {
    float deepest = 0;
    std::size_t first = 0;
    // Beyond its reach along x, a threat is beyond it over the ground; the slack keeps the
    // rounding of the two tests from parting them.
    const float reach = furthestReach_ + 1;
    auto t = std::lower_bound(threatsByX_.begin(), threatsByX_.end(),
                              std::pair<float, std::size_t>(at.x - reach, 0));
    for (; t != threatsByX_.end() && t->first <= at.x + reach; ++t) {
        const Threat& near = threats_[t->second];
        // Most are far: a square root only for those within reach.
        const float dx = at.x - near.at.x, dz = at.z - near.at.z;
        if (dx * dx + dz * dz >= near.distance * near.distance)
            continue;
        const float inside = near.distance - apart(at, near.at);
        if (inside > deepest || (inside == deepest && deepest > 0 && t->second < first)) {
            deepest = inside;
            first = t->second;
            threat = near.at;
        }
    }
    return deepest > 0;
}

void Pedestrians::move(Person& p, float seconds) {
    SceneObject& o = *p.object;
    const Walk& w = walks_[p.walk];
    const float length = w.length;
    const glm::vec3 along = w.along, out = kerbSide(along);
    const glm::vec3 at = o.transform().position();
    glm::vec3 threat;
    glm::vec3 facing;
    if (nearestThreat(at, threat)) {
        ++steppingAway;
        glm::vec3 away = flat(at - threat);
        if (glm::length(away) == 0)
            away = -flat(o.transform().forward());
        const float ahead = glm::dot(away, along);
        // Once clear it walks on away from it, not back into it.
        if (ahead != 0)
            p.forward = ahead > 0;
        const float step = stepSpeed * seconds;
        p.along += ahead * step;
        p.aside += glm::dot(away, out) * step;
        // Held at the pavement's edge, it gets clear along the pavement instead.
        if (std::abs(p.aside) > room)
            p.along += (p.forward ? 1.0f : -1.0f) * (std::abs(p.aside) - room);
        facing = threat - at;
    } else {
        // Back to the middle of the pavement, and on along it.
        const float back = std::min(std::abs(p.aside), walkSpeed * 0.5f * seconds);
        p.aside -= std::copysign(back, p.aside);
        p.along += (p.forward ? 1.0f : -1.0f) * walkSpeed * seconds;
        facing = p.forward ? along : -along;
    }
    p.aside = std::clamp(p.aside, -room, room);
    const glm::vec3 to = w.from + along * std::clamp(p.along, 0.0f, length) + out * p.aside;
    if (p.along < 0 || p.along > length) {
        // Round the block's corner onto the next pavement, or back the way it came.
        if (turnCorner(p, to, p.along > length))
            facing =
                p.forward ? walks_[p.walk].along : flat(walks_[p.walk].from - walks_[p.walk].to);
        else
            p.forward = p.along < 0;
    }
    p.along = std::clamp(p.along, 0.0f, length);
    Transform& t = o.transform();
    t.setPosition(to);
    const glm::vec3 face = flat(facing);
    const std::uint64_t parentPlaced = o.parent() ? o.parent()->transform().lastWorldChange() : 0;
    if (face != p.facing || t.localEulerAngles() != p.turn || parentPlaced != p.parentPlaced) {
        t.lookAlong(face);
        p.facing = face;
        p.turn = t.localEulerAngles();
        p.parentPlaced = parentPlaced;
    }
}

bool Pedestrians::turnCorner(Person& p, const glm::vec3& at, bool atEnd) {
    const int i = roundCorner_[2 * static_cast<std::size_t>(p.walk) + (atEnd ? 1 : 0)];
    if (i < 0)
        return false;
    const Walk& next = walks_[i];
    const glm::vec3 corner = atEnd ? walks_[p.walk].to : walks_[p.walk].from;
    // Where it stands now, on the new walk, so it goes on without a jump.
    p.walk = i;
    p.along = glm::dot(at - next.from, next.along);
    p.aside = glm::dot(at - next.from, kerbSide(next.along));
    p.forward = apart(next.from, corner) < kCornerReach;
    return true;
}

void Pedestrians::sortThreatsByX() {
    // One standing at no number is inside no one's distance.
    const auto placed = [&](std::size_t i) {
        return i < threats_.size() && std::isfinite(threats_[i].at.x);
    };
    std::size_t count = 0;
    furthestReach_ = 0;
    for (std::size_t i = 0; i < threats_.size(); ++i)
        if (placed(i)) {
            ++count;
            furthestReach_ = std::max(furthestReach_, threats_[i].distance);
        }
    // Last frame's order, brought up to date, while the same threats are in play.
    bool same = threatsByX_.size() == count;
    for (std::size_t k = 0; same && k < threatsByX_.size(); ++k) {
        same = placed(threatsByX_[k].second);
        if (same)
            threatsByX_[k].first = threats_[threatsByX_[k].second].at.x;
    }
    if (same) {
        for (std::size_t k = 1; k < threatsByX_.size(); ++k)
            for (std::size_t m = k; m > 0 && threatsByX_[m] < threatsByX_[m - 1]; --m)
                std::swap(threatsByX_[m], threatsByX_[m - 1]);
        return;
    }
    threatsByX_.clear();
    for (std::size_t i = 0; i < threats_.size(); ++i)
        if (placed(i))
            threatsByX_.emplace_back(threats_[i].at.x, i);
    std::sort(threatsByX_.begin(), threatsByX_.end());
}

void Pedestrians::onFrame() {
    const float seconds = Time::frameTime();
    if (seconds <= 0 || walks_.empty())
        return;
    threats_.clear();
    // Left behind switched off (the hero where he got into a car), it is in no one's way.
    if (player && player->activeInHierarchy())
        threats_.push_back({player->transform().position(), playerDistance});
    for (const SceneObject* vehicle : vehiclesInScene())
        if (vehicle->activeInHierarchy())
            threats_.push_back({vehicle->transform().position(), vehicleDistance});
    sortThreatsByX();
    const glm::vec3 around =
        player ? player->transform().position() : object().transform().position();
    steppingAway = 0;
    for (Person& p : people_) {
        if (!p.object || !p.object->activeSelf())
            continue;
        if (p.walk < 0 || apart(p.object->transform().position(), around) > retireBeyond)
            place(p, around);
        if (p.walk >= 0)
            move(p, seconds);
    }
}

void Pedestrians::describe(ComponentRegistry& registry) {
    registry.describe<Pedestrians>("Pedestrians")
        .field("lanes", &Pedestrians::lanes)
        .field("player", &Pedestrians::player)
        .field("vehicleTags", &Pedestrians::vehicleTags)
        .field("laneWidth", &Pedestrians::laneWidth)
        .field("pavementOffset", &Pedestrians::pavementOffset)
        .field("pavementHeight", &Pedestrians::pavementHeight)
        .field("room", &Pedestrians::room)
        .field("walkSpeed", &Pedestrians::walkSpeed)
        .field("stepSpeed", &Pedestrians::stepSpeed)
        .field("playerDistance", &Pedestrians::playerDistance)
        .field("vehicleDistance", &Pedestrians::vehicleDistance)
        .field("spawnNear", &Pedestrians::spawnNear)
        .field("spawnFar", &Pedestrians::spawnFar)
        .field("retireBeyond", &Pedestrians::retireBeyond)
        .state("steppingAway", &Pedestrians::steppingAway);
}

}  // namespace gc
