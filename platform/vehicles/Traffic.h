#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gc {

class ComponentRegistry;
class LaneGraph;
class SceneObject;
class TrafficCar;

// The city's traffic: the cars below its object drive the lanes of a lane graph around the
// player, turn at junctions, keep their distance and stop for the player and for bodies in
// their way. A car that drifts far from the player is taken off and put back on a lane ahead
// of him, out of sight; far from him a car has no body, near him a kinematic one.
class Traffic : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<LaneGraph> lanes;
    // What the player controls, the hero on foot, his flying form or the vehicle he drives:
    // whoever switches between them points this at the one in play. Switched off (left
    // behind), it stops no car.
    Ref<SceneObject> player;
    float cruiseSpeed = 11;  // m/s
    float acceleration = 3;  // m/s²
    float braking = 7;       // m/s², the hardest it plans to brake
    float gap = 3;           // bumper to bumper, standing behind something
    float carLength = 4.5f;
    float bodyRadius = 60;  // nearer the player than this a car has a body
    float spawnNear = 80;   // cars come back on a lane this far from the player...
    float spawnFar = 180;   // ...and no further
    float retireBeyond = 210;

    int moving = 0;  // cars driving faster than walking pace, as of the last step
    // The car standing nearest the player because he is in its way, as of the last step.
    Ref<SceneObject> waitingForPlayer;
    Ref<SceneObject> letLoose;  // the car it last let go of, run into or moved by something else

  protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;

  private:
    // A stretch a car follows: a lane, or a turn across a junction, as a curve from a through
    // control to b.
    struct Stretch {
        glm::vec3 a, control, b;
        float length;
        int endPoint;
    };
    struct Driven {
        Ref<TrafficCar> car;
        int stretch = -1;
        float along = 0;
        glm::vec3 heading{0, 0, 1};
        glm::vec3 at{0};             // where the car stands, as of this step
        glm::vec3 looking{0, 0, 1};  // where it looks for what is in its way, flat
        float bodyAhead = 1e9f;  // how far ahead the ray last met a body, less what it drove since
        bool playerAhead = false;  // and whether that body is the player
        bool loose = false;        // as of this step
        bool inWay = false;        // on a lane or loose: in the way of the cars behind it
        bool started = false;      // put on a lane once already
        bool letGo = false;        // loose, and told so
        float stood = 0;           // seconds it has stood still on its lane
        float aside = 0;           // metres to the kerb side of its lane, making way
        int next = -1;             // on a lane, the turn it takes at the end, drawn as it came on
        glm::vec3 indexedAt{0};    // at when byX_ was made
        bool indexed = false;      // in byX_
    };
    // What a car has ahead of it: the room it has and whether the player is what ends it.
    struct Room {
        float clear;
        bool player;
    };

    void buildStretches(const LaneGraph& graph);
    glm::vec3 pointOn(const Stretch& s, float along) const;
    glm::vec3 headingOn(const Stretch& s, float along) const;
    int nextStretch(int stretch) const;
    bool isTurn(int stretch) const { return stretch >= static_cast<int>(laneCount_); }
    bool spawn(Driven& d, const glm::vec3& around, float nearest, float furthest, bool hidden);
    bool outOfSight(const glm::vec3& at) const;
    bool givesUp(const Driven& d, std::size_t index);
    // The lanes whose middle lies nearest to furthest from around, those the player is going
    // towards first; made once a step.
    const std::vector<int>& lanesAround(const glm::vec3& around, float nearest, float furthest);
    bool ahead(const Driven& from, const glm::vec3& at, float lookAhead, float halfWidth,
               float& distance) const;
    // How far ahead of the car the player's vehicle stands in its way, or is about to cross it.
    bool vehicleInWay(const Driven& self, float lookAhead, float& distance) const;
    bool inPlayersWay(const glm::vec3& at) const;
    // Whether the player's vehicle is about to go through the junction at the end of the car's
    // lane and the car can stop short of it, and the room it has to where it stops.
    bool waitsForPlayerAtJunction(const Driven& self, float& room) const;
    // Whether the turn the car takes at the end of its lane comes out on the other side of the
    // line the player drives along.
    bool turnsAcrossPlayer(const Driven& self) const;
    bool queuesBehindPlayer(const Driven& self, float lookAhead) const;
    bool canStopWithin(const Driven& self, float room) const;
    // Whether a car stands where the turn the car takes comes out of the junction.
    bool boxTaken(std::size_t index) const;
    Room clearance(std::size_t index, float lookAhead) const;
    // The cars in the way sorted by x once a step, so that a car looks only at those near it.
    void indexByX();
    // Where a car was put during the step: one put far from its place in the index (along x or
    // z) is looked at by all.
    void placed(Driven& d, const glm::vec3& at);
    void lookForBodies(Driven& d, float lookAhead) const;
    // Drives the car on along its lanes for dt; true when it stands for the player.
    bool drive(std::size_t index, float dt);

    std::vector<Stretch> stretches_;
    std::vector<std::vector<int>> leavingPoint_;  // stretches starting at each point
    std::vector<glm::vec2> laneMiddles_;          // x and z, side by side for a quick look
    std::size_t laneCount_ = 0;
    std::vector<Driven> cars_;
    struct Indexed {
        float x;
        std::size_t car;
        float z;  // so that those too far aside are passed without a look at the car
        bool operator<(const Indexed& other) const {
            return x < other.x || (x == other.x && car < other.car);
        }
    };
    std::vector<Indexed> byX_;
    std::vector<std::size_t> farFromIndex_;
    std::vector<std::size_t> standing_;  // the cars in the way standing, as of the step's start
    std::vector<int> candidates_;
    float candidatesNear_ = -1;
    int sightChecks_ = 0;
    std::size_t steps_ = 0;
    const SceneObject* playerWas_ = nullptr;  // as of the last step, with where he stood
    glm::vec3 playerAt_{0};
    glm::vec3 playerVelocity_{0};  // flat; zero while he stands
    float playerSpeed_ = 0;
    glm::vec3 playerHeading_{0};  // where he is going, flat; zero while he stands
    float playerHalfLength_ = 0;  // of the vehicle he drives; none on foot
};

}  // namespace gc
