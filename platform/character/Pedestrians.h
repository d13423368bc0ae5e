#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gc {

class ComponentRegistry;
class LaneGraph;
class SceneObject;

// People walking the pavements around the player: each of the objects below this one walks up
// and down a stretch of pavement, and steps back, facing it, from the player or a vehicle that
// comes too close, as far as the pavement lets it, then goes on its way. A pavement runs beside
// every outer lane of the lane graph, `pavementOffset` out on the side traffic keeps to. Someone
// left far behind the player comes back on a pavement near him. Nothing collides with them: they
// are drawn only.
class Pedestrians : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<LaneGraph> lanes;
    // What the player controls: the hero on foot, his flying form or the vehicle he drives.
    // Whoever switches between them points this at the one in play.
    Ref<SceneObject> player;
    // Vehicles are the objects carrying one of these tags, wherever they stand in the scene:
    // traffic, parked cars and the drivable ones, whose entry trigger carries the tag.
    std::vector<std::string> vehicleTags{"Vehicle", "Car", "Motorbike"};
    float laneWidth = 3.5f;       // metres between the middles of lanes side by side
    float pavementOffset = 7;     // metres from an outer lane's middle to its pavement's
    float pavementHeight = 0.1f;  // of the pavement's top over the lane
    float room = 2;               // metres either side of a walk it may step onto
    float walkSpeed = 1.4f;       // metres a second
    float stepSpeed = 3.2f;
    float playerDistance = 2.5f;   // metres it keeps from the player...
    float vehicleDistance = 4.5f;  // ...and from a vehicle's middle
    float spawnNear = 25, spawnFar = 70;
    float retireBeyond = 110;

    // Readable state: how many are stepping away now.
    int steppingAway = 0;

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    struct Walk {
        glm::vec3 from, to;
        glm::vec3 along;  // flat, from `from` to `to`
        float length;
    };
    struct Person {
        Ref<SceneObject> object;
        int walk = -1;
        float along = 0;  // metres from the walk's start
        float aside = 0;  // metres from the walk's line, away from the road
        bool forward = true;
        // The way it was last turned to, and its turn and its parent's placement right after:
        // walking on the same way, it is not turned again.
        glm::vec3 facing{0.0f};
        glm::vec3 turn{0.0f};
        std::uint64_t parentPlaced = 0;
    };

    void findWalks(const LaneGraph& graph);
    // The vehicles, found again only once the scene's structure has changed.
    const std::vector<SceneObject*>& vehiclesInScene();
    void place(Person& p, const glm::vec3& around);
    // Whether anything is too close, and where the one furthest inside its distance stands.
    bool nearestThreat(const glm::vec3& at, glm::vec3& threat) const;
    // Sorts the threats along x into threatsByX_, starting from last frame's order.
    void sortThreatsByX();
    void move(Person& p, float seconds);
    // Onto the walk round the corner from the end it passed, if there is one.
    bool turnCorner(Person& p, const glm::vec3& at, bool atEnd);
    // The walk round the corner from each walk's ends, found once with the walks.
    void findCorners();

    std::vector<Walk> walks_;
    std::vector<int> roundCorner_;  // two a walk, its start's and its end's; -1 none
    std::vector<Person> people_;
    struct Threat {
        glm::vec3 at;
        float distance;  // kept from it
    };
    std::vector<SceneObject*> vehicles_;
    std::uint64_t vehiclesFound_ = 0;  // the structure version they were found at
    // Where the threats stand this frame, the player first, and sorted along x with their place
    // in that order, so that a person looks only at those near it and, of two as deep inside
    // their distance, minds the first.
    std::vector<Threat> threats_;
    // Kept from frame to frame: things move little in a frame, so last frame's order sorts fast.
    std::vector<std::pair<float, std::size_t>> threatsByX_;
    float furthestReach_ = 0;
    // Draws of its own, so that people coming and going leave the rest of the game's random
    // draws (enemies, traffic) as they would be without them.
    std::minstd_rand draws_{1};
};

}  // namespace gc
