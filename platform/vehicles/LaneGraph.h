#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Where traffic drives: points on the lanes, the lanes from one junction to the next
// (laneFrom[i] to laneTo[i]), and the turns across a junction from the end of one lane to the
// start of another (turnFrom[i] to turnTo[i]), all as indices into points.
class LaneGraph : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    std::vector<glm::vec3> points;
    std::vector<int> laneFrom, laneTo, turnFrom, turnTo;

    // What is wrong with the lists, or empty when traffic can follow them.
    std::string fault() const;
};

}  // namespace gc
