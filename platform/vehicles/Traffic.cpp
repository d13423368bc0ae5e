#include "platform/vehicles/Traffic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/vehicles/AIVehicle.h"
#include "platform/vehicles/LaneGraph.h"
#include "platform/vehicles/TrafficCar.h"

namespace gc {

namespace {

constexpr float kCarHalfWidth = 1.4f;  // a car this far to the side of the lane's line is in it
constexpr float kHeroHalfWidth = 1.8f;
constexpr float kVehicleHalfWidth = 2.1f;  // half of his and of ours, and a hand's width
// The lanes leave a car no room to pass another: near the player's vehicle, cars keep to the
// kerb side of theirs, so that he passes between them down the road's middle.
constexpr float kMakeWayWithin = 60;
constexpr float kKerbSide = 2.0f;
constexpr float kSidewaysPerMetre = 0.15f;  // a gentle slope, not a jump
constexpr float kEdgingOver = 1;            // m/s sideways, at walking pace or standing
// Where he will be this far ahead, crossing a car's way or going through the junction it comes
// to: it waits at the junction's edge rather than pull out under his wheels.
constexpr float kForesee = 3;
constexpr float kJunctionReach = 12;  // from a lane's end: through that junction
constexpr float kClearing = 5;        // seconds a car takes from standing to clear of a junction
constexpr float kWayAtLeast = 150;
constexpr float kStandBack = 10;
constexpr float kCreeping = 0.5f;
constexpr float kCrossing = 0.7f;     // the cosine beyond which his way runs along the car's
constexpr float kHardBraking = 1.5f;  // times what it plans with
constexpr float kBeside = 1.5f;
constexpr float kTurnsEndNear = 1;
// Nowhere in his way that he would reach within this, at his speed.
constexpr float kSpawnClearSeconds = 3;
constexpr float kSpawnClearHalfWidth = 4;  // his lane and the one beside it
// Driving, the road ahead of him as far as he gets in this, kerb to kerb.
constexpr float kRoadClearSeconds = 8;
constexpr float kRoadClearHalfWidth = 8;
constexpr float kClearedAhead = 120;
// Higher or lower than this, on a roof or a bridge: not in the way.
constexpr float kAboveOrBelow = 3;
constexpr float kRayHeight = 0.7f;  // through the middle of a car's body and a walker's
constexpr float kWalkingPace = 0.5f;
constexpr float kBodyHysteresis = 10;  // so that a car on the edge doesn't swap bodies each step
constexpr float kFirstSpawnNear = 15;  // at the start, cars all around, not on the player
constexpr int kSpawnTries = 8;
constexpr int kSightChecksPerStep = 4;
constexpr unsigned kLookEvery = 4;
// Standing this long (behind a queue, a parked car in a junction), a car out of the player's sight
// is put back elsewhere, so that the traffic around him keeps moving.
constexpr float kGiveUpAfter = 10;
constexpr unsigned kGiveUpChecksEvery = 25;
constexpr float kEyeHeight = 1.6f;
constexpr float kPlayerGoing = 1;     // m/s: slower than this he stands, and cars come on any side
constexpr float kPlayerPlaced = 100;  // m/s: faster, he was put somewhere, not driven there
// Further than a step's drive: a car moved more than this along x since the step's index was
// made is looked at by every car.
constexpr float kIndexSlack = 1;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0;
    return v;
}

// The side the city's lanes keep to, seen along their heading: the kerb's.
glm::vec3 kerbward(const glm::vec3& heading) {
    return {-heading.z, 0, heading.x};
}

// Whether `at` lies within lookAhead along heading from `from` and within halfWidth of that
// line, and how far along.
bool inPath(const glm::vec3& from, const glm::vec3& heading, const glm::vec3& at, float lookAhead,
            float halfWidth, float& distance) {
    const glm::vec3 full = at - from;
    if (std::abs(full.y) > kAboveOrBelow)
        return false;
    const glm::vec3 rel = flat(full);
    const float forward = glm::dot(rel, heading);
    if (forward <= 0 || forward > lookAhead)
        return false;
    if (glm::length(rel - heading * forward) >= halfWidth)
        return false;
    distance = forward;
    return true;
}

glm::vec3 bezier(const glm::vec3& a, const glm::vec3& c, const glm::vec3& b, float t) {
    const float u = 1 - t;
    return u * u * a + 2 * u * t * c + t * t * b;
}

}  // namespace

void Traffic::onFirstFrame() {
    const LaneGraph* graph = lanes.get();
    if (!graph) {
        DebugLog::write("Traffic: no lane graph, the cars stand");
        return;
    }
    if (const std::string fault = graph->fault(); !fault.empty()) {
        DebugLog::write("Traffic: lane graph refused: " + fault);
        return;
    }
    buildStretches(*graph);
    for (const auto& child : object().children())
        if (auto* car = child->getComponent<TrafficCar>()) {
            Driven d;
            d.car = car;
            cars_.push_back(d);
        }
}

void Traffic::buildStretches(const LaneGraph& g) {
    const std::size_t points = g.points.size();
    std::vector<glm::vec3> arrivingAlong(points, glm::vec3(0)), leavingAlong(points, glm::vec3(0));
    leavingPoint_.assign(points, {});
    for (std::size_t i = 0; i < g.laneFrom.size(); ++i) {
        const glm::vec3 a = g.points[g.laneFrom[i]], b = g.points[g.laneTo[i]];
        const float length = glm::length(b - a);
        if (length < 1e-3f)
            continue;
        arrivingAlong[g.laneTo[i]] = leavingAlong[g.laneFrom[i]] = (b - a) / length;
        leavingPoint_[g.laneFrom[i]].push_back(static_cast<int>(stretches_.size()));
        stretches_.push_back({a, (a + b) * 0.5f, b, length, g.laneTo[i]});
    }
    laneCount_ = stretches_.size();
    for (const Stretch& lane : stretches_) {
        const glm::vec3 middle = (lane.a + lane.b) * 0.5f;
        laneMiddles_.emplace_back(middle.x, middle.z);
    }
    for (std::size_t i = 0; i < g.turnFrom.size(); ++i) {
        const glm::vec3 a = g.points[g.turnFrom[i]], b = g.points[g.turnTo[i]];
        const glm::vec3 in = arrivingAlong[g.turnFrom[i]], out = leavingAlong[g.turnTo[i]];
        // A turn bends about where the lane in and the lane out would cross; straight on, it
        // is a line.
        glm::vec3 control = (a + b) * 0.5f;
        const float cross = in.x * out.z - in.z * out.x;
        if (std::abs(cross) > 0.1f) {
            const glm::vec3 d = b - a;
            const float s = (d.x * out.z - d.z * out.x) / cross;
            control = a + in * s;
        }
        float length = 0;
        glm::vec3 last = a;
        for (int k = 1; k <= 8; ++k) {
            const glm::vec3 p = bezier(a, control, b, static_cast<float>(k) / 8);
            length += glm::length(p - last);
            last = p;
        }
        if (length < 1e-3f)
            continue;
        leavingPoint_[g.turnFrom[i]].push_back(static_cast<int>(stretches_.size()));
        stretches_.push_back({a, control, b, length, g.turnTo[i]});
    }
}

glm::vec3 Traffic::pointOn(const Stretch& s, float along) const {
    return bezier(s.a, s.control, s.b, std::clamp(along / s.length, 0.0f, 1.0f));
}

glm::vec3 Traffic::headingOn(const Stretch& s, float along) const {
    const float t = std::clamp(along / s.length, 0.0f, 1.0f);
    const glm::vec3 d = 2 * (1 - t) * (s.control - s.a) + 2 * t * (s.b - s.control);
    return glm::length(d) > 1e-5f ? glm::normalize(flat(d)) : glm::normalize(flat(s.b - s.a));
}

int Traffic::nextStretch(int stretch) const {
    const std::vector<int>& ways = leavingPoint_[stretches_[stretch].endPoint];
    if (ways.empty())
        return -1;
    // Not out onto the road ahead of the player's vehicle, where it could not get out of his
    // way, while another way is open.
    int open[8];
    int count = 0;
    for (const int way : ways)
        if (count < 8 && !inPlayersWay(stretches_[way].b))
            open[count++] = way;
    if (count > 0)
        return open[Random::range(0, count - 1)];
    return ways[Random::range(0, static_cast<int>(ways.size()) - 1)];
}

bool Traffic::outOfSight(const glm::vec3& at) const {
    const glm::vec3 eye = playerAt_ + glm::vec3(0, kEyeHeight, 0);
    const glm::vec3 roof = at + glm::vec3(0, kRayHeight * 2, 0);
    const float far = glm::length(roof - eye);
    const auto hit =
        PhysicsWorld::current().rayCast(eye, roof - eye, far, kAllLayers, player.get());
    return hit && hit->distance < far - carLength;
}

const std::vector<int>& Traffic::lanesAround(const glm::vec3& around, float nearest,
                                             float furthest) {
    if (candidatesNear_ == nearest)
        return candidates_;
    candidatesNear_ = nearest;
    candidates_.clear();
    std::vector<int> behind;
    // Most lanes lie plainly beyond reach: those cost no square root.
    const float beyond = furthest * furthest * 1.001f;
    for (std::size_t i = 0; i < laneCount_; ++i) {
        const glm::vec3 off(laneMiddles_[i].x - around.x, 0, laneMiddles_[i].y - around.z);
        if (glm::dot(off, off) > beyond)
            continue;
        const float far = glm::length(off);
        if (far < nearest || far > furthest)
            continue;
        // Where the player is going, so that he meets them rather than sees them come after him.
        (glm::dot(off, playerHeading_) >= 0 ? candidates_ : behind).push_back(static_cast<int>(i));
    }
    if (candidates_.empty())
        candidates_.swap(behind);
    return candidates_;
}

bool Traffic::spawn(Driven& d, const glm::vec3& around, float nearest, float furthest,
                    bool hidden) {
    TrafficCar* car = d.car.get();
    if (!car || laneCount_ == 0)
        return false;
    const std::vector<int>& candidates = lanesAround(around, nearest, furthest);
    for (int attempt = 0; attempt < kSpawnTries && !candidates.empty(); ++attempt) {
        const int lane = candidates[Random::range(0, static_cast<int>(candidates.size()) - 1)];
        const Stretch& s = stretches_[lane];
        const float along = static_cast<float>(Random::fraction()) * s.length;
        const glm::vec3 at = pointOn(s, along);
        if (glm::length(flat(at - around)) < nearest)
            continue;
        const bool free = std::none_of(cars_.begin(), cars_.end(), [&](const Driven& other) {
            const TrafficCar* c = other.car.get();
            return c && c != car && (other.stretch >= 0 || c->loose) &&
                   glm::length(other.at - at) < 2 * carLength + gap;
        });
        if (!free || inPlayersWay(at))
            continue;
        if (hidden) {
            // Sight lines cost a long ray each: a few a step, the rest of the cars wait.
            if (sightChecks_ <= 0)
                return false;
            --sightChecks_;
            if (!outOfSight(at))
                continue;
        }
        if (car->loose)
            car->takeBack();
        d.letGo = false;
        d.stood = 0;
        d.aside = 0;
        d.stretch = lane;
        d.next = nextStretch(lane);
        d.along = along;
        d.heading = headingOn(s, along);
        placed(d, at);
        car->drive(at, d.heading, cruiseSpeed * 0.5f);
        return true;
    }
    return false;
}

bool Traffic::ahead(const Driven& from, const glm::vec3& at, float lookAhead, float halfWidth,
                    float& distance) const {
    return inPath(from.at, from.looking, at, lookAhead, halfWidth, distance);
}

bool Traffic::inPlayersWay(const glm::vec3& at) const {
    const float speed = playerSpeed_;
    float distance = 0;
    // Driving, his road; on foot, his lane.
    const bool driving = playerHalfLength_ > 0;
    return speed > 0 && inPath(playerAt_, playerHeading_, at,
                               playerHalfLength_ + carLength + gap +
                                   speed * (driving ? kRoadClearSeconds : kSpawnClearSeconds),
                               driving ? kRoadClearHalfWidth : kSpawnClearHalfWidth, distance);
}

bool Traffic::vehicleInWay(const Driven& self, float lookAhead, float& distance) const {
    if (ahead(self, playerAt_, lookAhead, kVehicleHalfWidth, distance))
        return true;
    // Turning across a junction towards his vehicle beside it, out of the line it looks along:
    // its kinematic body would shove his aside.
    const glm::vec3 near = flat(playerAt_ - self.at);
    if (isTurn(self.stretch) && glm::length(near) < carLength + kBeside &&
        glm::dot(near, self.heading) > 0) {
        distance = carLength * 0.5f + playerHalfLength_;
        return true;
    }
    const glm::vec3 way = playerVelocity_ * kForesee;
    const float going = glm::length(way);
    if (going < 1 || std::abs(glm::dot(way, self.heading)) > kCrossing * going)
        return false;
    const glm::vec3 rel = playerAt_ - self.at;
    if (std::abs(rel.y) > kAboveOrBelow)
        return false;
    // Where his way cuts the car's line, if it does so before long.
    const glm::vec3 across = kerbward(self.heading);
    const float side = glm::dot(rel, across), sideThen = side + glm::dot(way, across);
    if ((side > 0) == (sideThen > 0))
        return false;
    const float forward =
        glm::dot(rel, self.heading) + glm::dot(way, self.heading) * side / (side - sideThen);
    if (forward <= 0 || forward > lookAhead ||
        !canStopWithin(self, forward - carLength * 0.5f - playerHalfLength_ - gap))
        return false;
    distance = forward;
    return true;
}

void Traffic::indexByX() {
    farFromIndex_.clear();
    // Last step's order with the places brought up to date, nearly sorted already: cars move
    // little in a step. A car at no number lowers no one's room.
    const auto indexable = [](const Driven& d) { return d.inWay && std::isfinite(d.at.x); };
    std::size_t kept = 0;
    for (std::size_t k = 0; k < byX_.size(); ++k) {
        const std::size_t i = byX_[k].car;
        if (indexable(cars_[i]))
            byX_[kept++] = {cars_[i].at.x, i, cars_[i].at.z};
        else
            cars_[i].indexed = false;
    }
    byX_.resize(kept);
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        Driven& d = cars_[i];
        d.indexedAt = d.at;
        if (!d.indexed && indexable(d)) {
            d.indexed = true;
            byX_.push_back({d.at.x, i, d.at.z});
        }
    }
    for (std::size_t k = 1; k < byX_.size(); ++k)
        for (std::size_t m = k; m > 0 && byX_[m] < byX_[m - 1]; --m)
            std::swap(byX_[m], byX_[m - 1]);
}

void Traffic::placed(Driven& d, const glm::vec3& at) {
    d.at = at;
    // Across a junction, towards where the turn comes out: along its heading it would see
    // the cars waiting at the junction's other edges as in its way.
    d.looking = d.heading;
    if (isTurn(d.stretch))
        if (const glm::vec3 toTurnsEnd = flat(stretches_[d.stretch].b - at);
            glm::length(toTurnsEnd) > kTurnsEndNear)
            d.looking = glm::normalize(toTurnsEnd);
    if (d.inWay && (std::abs(at.x - d.indexedAt.x) > kIndexSlack ||
                    std::abs(at.z - d.indexedAt.z) > kIndexSlack)) {
        const auto index = static_cast<std::size_t>(&d - cars_.data());
        if (std::find(farFromIndex_.begin(), farFromIndex_.end(), index) == farFromIndex_.end())
            farFromIndex_.push_back(index);
    }
}

bool Traffic::boxTaken(std::size_t index) const {
    const glm::vec3 out = stretches_[cars_[index].next].b;
    const float near = carLength + gap;
    return std::any_of(standing_.begin(), standing_.end(), [&](std::size_t j) {
        const glm::vec3 off = flat(cars_[j].at - out);
        return j != index && glm::dot(off, off) < near * near;
    });
}

bool Traffic::turnsAcrossPlayer(const Driven& self) const {
    if (self.next < 0)
        return false;
    const glm::vec3 across = kerbward(playerHeading_);
    const float now = glm::dot(flat(self.at - playerAt_), across);
    const float then = glm::dot(flat(stretches_[self.next].b - playerAt_), across);
    return (now > 0) != (then > 0);
}

bool Traffic::queuesBehindPlayer(const Driven& self, float lookAhead) const {
    // His vehicle in its lane, standing or going its way: it waits in line behind him.
    float behind = 0;
    return glm::dot(playerHeading_, self.heading) > -kCrossing &&
           inPath(self.at - kerbward(self.heading) * self.aside, self.heading, playerAt_, lookAhead,
                  kCarHalfWidth, behind);
}

bool Traffic::canStopWithin(const Driven& self, float room) const {
    // Too near to stop even braking hard: better on through than stand in his way.
    const float speed = self.car->speed;
    return room >= speed * speed / (2 * kHardBraking * braking);
}

bool Traffic::waitsForPlayerAtJunction(const Driven& self, float& room) const {
    if (playerHalfLength_ <= 0 || isTurn(self.stretch))
        return false;
    const Stretch& lane = stretches_[self.stretch];
    if (std::abs(playerAt_.y - lane.b.y) > kAboveOrBelow)
        return false;
    // The nearest his way over the next moments comes to the lane's end.
    // As far as he gets before it could be clear of the junction, and at least the length of a
    // block or two ahead: he may be speeding up.
    const glm::vec3 from = flat(playerAt_ - lane.b);
    const glm::vec3 way =
        playerHeading_ * std::max(glm::length(playerVelocity_) * kClearing, kWayAtLeast);
    const float going = glm::dot(way, way);
    if (going <= 0)
        return false;  // standing there, he is passed as any car standing in a lane
    // Going his way ahead of him it had better go on, unless it turns across his way there.
    if (glm::dot(way, self.heading) > kCrossing * std::sqrt(going) && !turnsAcrossPlayer(self))
        return false;
    const float t = std::clamp(-glm::dot(from, way) / going, 0.0f, 1.0f);
    if (glm::length(from + way * t) > kJunctionReach)
        return false;
    // Standing back, clear of a wide turn out of the junction; too late for that, at its edge.
    // One that stands there, or creeps the last hair to it, stays.
    const float toEdge = lane.length - self.along - carLength * 0.5f;
    for (const float stopAt : {toEdge - kStandBack, toEdge}) {
        room = std::max(stopAt, 0.0f);
        if (canStopWithin(self, room + kCreeping))
            return true;
    }
    return false;
}

Traffic::Room Traffic::clearance(std::size_t index, float lookAhead) const {
    const Driven& self = cars_[index];
    Room room{lookAhead, false};
    float d = 0;
    const bool crossing = isTurn(self.stretch);
    const auto meet = [&](std::size_t j) {
        const Driven& other = cars_[j];
        if (j == index)
            return;
        // Once across the junction's edge a car goes on through it, minding only those ahead on
        // its own way: cars on turns waiting for each other could close a ring that none leaves.
        if (crossing && !other.loose && isTurn(other.stretch) && other.stretch != self.stretch)
            return;
        const glm::vec3 off = other.at - self.at;
        if (std::abs(off.x) > lookAhead || std::abs(off.z) > lookAhead)
            return;
        if (!ahead(self, other.at, lookAhead, kCarHalfWidth, d))
            return;
        // Two cars each in the other's way, as across a junction: the first of them goes on.
        float back = 0;
        if (!other.loose && j > index && ahead(other, self.at, lookAhead, kCarHalfWidth, back))
            return;
        room.clear = std::min(room.clear, d - carLength);
    };
    // Met twice, a car lowers the room no further: those far from their index are met again.
    const float reach = lookAhead + kIndexSlack;
    // Beyond this aside in the index, a car near its index is beyond lookAhead aside now.
    const float aside = lookAhead + 2 * kIndexSlack;
    auto near = std::lower_bound(byX_.begin(), byX_.end(), Indexed{self.at.x - reach, 0, 0});
    for (; near != byX_.end() && near->x <= self.at.x + reach; ++near)
        if (std::abs(near->z - self.at.z) <= aside)
            meet(near->car);
    for (const std::size_t j : farFromIndex_)
        meet(j);
    const SceneObject* p = player.get();
    const bool playerThere = p && p->activeInHierarchy();
    const bool driving = playerHalfLength_ > 0;
    if (playerThere &&
        (driving ? vehicleInWay(self, lookAhead, d)
                 : ahead(self, playerAt_, lookAhead, kHeroHalfWidth, d)) &&
        d - carLength * 0.5f - playerHalfLength_ < room.clear)
        room = {d - carLength * 0.5f - playerHalfLength_, true};
    // Not into the junction while the way out of it is taken: it would stand in the junction.
    if (const float toEdge = stretches_[self.stretch].length - self.along - carLength * 0.5f;
        !crossing && self.next >= 0 && toEdge + gap < room.clear && boxTaken(index))
        room = {toEdge + gap, false};
    if (playerThere && driving && waitsForPlayerAtJunction(self, d) && d + gap < room.clear)
        room = {d + gap, true};
    if (self.bodyAhead - carLength * 0.5f < room.clear)
        room = {self.bodyAhead - carLength * 0.5f, self.playerAhead};
    return room;
}

void Traffic::lookForBodies(Driven& d, float lookAhead) const {
    d.bodyAhead = std::numeric_limits<float>::infinity();
    d.playerAhead = false;
    // From its lane's line, as if it had not made way: edged over, it would see the cars parked
    // by the kerb as in its way.
    const glm::vec3 from = d.at - kerbward(d.heading) * d.aside + glm::vec3(0, kRayHeight, 0);
    if (auto hit =
            PhysicsWorld::current().bodyRayCast(from, d.heading, lookAhead, &d.car->object())) {
        d.bodyAhead = hit->distance;
        d.playerAhead = hit->object == player.get();
    }
}

bool Traffic::drive(std::size_t index, float dt) {
    Driven& d = cars_[index];
    TrafficCar& car = *d.car;
    const float lookAhead = carLength + gap + cruiseSpeed * cruiseSpeed / (2 * braking) + 2;
    // A ray a step for each car near the player would cost more than the rest of the traffic:
    // each looks every few steps, the cars taking turns, and counts down what it drove since.
    if (!car.bodied())
        d.bodyAhead = std::numeric_limits<float>::infinity();
    else if ((steps_ + index) % kLookEvery == 0)
        lookForBodies(d, lookAhead);
    const Room ahead = clearance(index, lookAhead);
    const float room = ahead.clear - gap;
    const float allowed = room <= 0 ? 0 : std::sqrt(2 * braking * room);
    const float speed = std::min({cruiseSpeed, car.speed + acceleration * dt, allowed});
    const bool makeWay = playerHalfLength_ > 0 &&
                         glm::length(flat(d.at - playerAt_)) < kMakeWayWithin &&
                         !queuesBehindPlayer(d, lookAhead);
    // Standing, it edges over too: one that stopped before he came near would stand in his way.
    const float sideways = std::max(speed * kSidewaysPerMetre, kEdgingOver) * dt;
    const float aside =
        std::clamp(makeWay ? kKerbSide : 0.0f, d.aside - sideways, d.aside + sideways);
    if (speed <= 0) {
        car.speed = 0;
        if (aside != d.aside) {
            d.aside = aside;
            placed(d, pointOn(stretches_[d.stretch], d.along) + kerbward(d.heading) * aside);
            car.drive(d.at, d.heading, 0);
        }
        return ahead.player;
    }
    d.aside = aside;
    d.along += speed * dt;
    d.bodyAhead -= speed * dt;
    while (d.along > stretches_[d.stretch].length) {
        d.along -= stretches_[d.stretch].length;
        const int next = isTurn(d.stretch) ? nextStretch(d.stretch) : d.next;
        if (next < 0) {
            d.stretch = -1;  // a dead end: taken off, to come back elsewhere
            return false;
        }
        d.stretch = next;
        d.next = isTurn(next) ? -1 : nextStretch(next);
    }
    const Stretch& s = stretches_[d.stretch];
    d.heading = headingOn(s, d.along);
    placed(d, pointOn(s, d.along) + kerbward(d.heading) * d.aside);
    car.drive(d.at, d.heading, speed);
    return false;
}

bool Traffic::givesUp(const Driven& d, std::size_t index) {
    // Checked now and then: a car stuck in sight may stand there for long.
    if (d.stood < kGiveUpAfter || (steps_ + index) % kGiveUpChecksEvery != 0 || sightChecks_ <= 0)
        return false;
    --sightChecks_;
    return outOfSight(d.at);
}

void Traffic::onPhysicsStep() {
    const SceneObject* p = player.get();
    if (!p || stretches_.empty())
        return;
    const glm::vec3 around = p->transform().position();
    // One new in play (into a car or out of it, taking the flying form) has no way yet.
    const glm::vec3 went = p == playerWas_ ? flat(around - playerAt_) : glm::vec3(0);
    const bool going = glm::length(went) > kPlayerGoing * Time::kPhysicsStep &&
                       glm::length(went) < kPlayerPlaced * Time::kPhysicsStep;
    playerHeading_ = going ? glm::normalize(went) : glm::vec3(0);
    playerVelocity_ = going ? went / Time::kPhysicsStep : glm::vec3(0);
    playerSpeed_ = glm::length(playerVelocity_);
    playerAt_ = around;
    playerWas_ = p;
    playerHalfLength_ = p->getComponent<AIVehicle>() ? carLength * 0.5f : 0;
    ++steps_;
    candidatesNear_ = -1;
    sightChecks_ = kSightChecksPerStep;
    // Once a step, so that the cars' looks at each other read no transform or reference.
    for (Driven& d : cars_) {
        const TrafficCar* car = d.car.get();
        d.loose = car && car->loose;
        d.inWay = car && (d.stretch >= 0 || d.loose);
        // Where the traffic put it, unless something moved it since.
        if (car && !car->standsWherePut())
            d.at = car->object().transform().position();
    }
    indexByX();
    standing_.clear();
    for (std::size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].inWay && cars_[i].car->speed < kWalkingPace)
            standing_.push_back(i);
    int driving = 0;
    SceneObject* waiting = nullptr;
    float waitingFar = 0;
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        Driven& d = cars_[i];
        TrafficCar* car = d.car.get();
        if (!car)
            continue;
        const float far = glm::length(d.at - around);
        if (d.stretch < 0) {
            if (spawn(d, around, d.started ? spawnNear : kFirstSpawnNear, spawnFar, d.started))
                d.started = true;
            continue;
        }
        if (car->loose || car->movedByOthers()) {
            if (!std::exchange(d.letGo, true))
                letLoose = &car->object();
            car->release();
            if (far > retireBeyond)
                spawn(d, around, spawnNear, spawnFar, true);
            continue;
        }
        // The road far ahead of his vehicle is cleared, since on it a car could not get out of
        // his way.
        if (far > retireBeyond || givesUp(d, i) ||
            (playerHalfLength_ > 0 && far > kClearedAhead && inPlayersWay(d.at))) {
            if (!spawn(d, around, spawnNear, spawnFar, true))
                continue;
        } else {
            car->setBodied(far < bodyRadius + (car->bodied() ? kBodyHysteresis : 0));
            if (drive(i, Time::kPhysicsStep) && (!waiting || far < waitingFar)) {
                waiting = &car->object();
                waitingFar = far;
            }
            d.stood = car->speed > 0 ? 0 : d.stood + Time::kPhysicsStep;
        }
        if (car->speed > kWalkingPace)
            ++driving;
    }
    moving = driving;
    waitingForPlayer = waiting;
}

void Traffic::describe(ComponentRegistry& registry) {
    registry.describe<Traffic>("Traffic")
        .field("lanes", &Traffic::lanes)
        .field("player", &Traffic::player)
        .field("cruiseSpeed", &Traffic::cruiseSpeed)
        .field("acceleration", &Traffic::acceleration)
        .field("braking", &Traffic::braking)
        .field("gap", &Traffic::gap)
        .field("carLength", &Traffic::carLength)
        .field("bodyRadius", &Traffic::bodyRadius)
        .field("spawnNear", &Traffic::spawnNear)
        .field("spawnFar", &Traffic::spawnFar)
        .field("retireBeyond", &Traffic::retireBeyond)
        .state("moving", &Traffic::moving)
        .state("waitingForPlayer", &Traffic::waitingForPlayer)
        .state("letLoose", &Traffic::letLoose);
}

}  // namespace gc
