/*
 * Checks the lane and turn lists and describes the first fault found, lanes before turns. Traffic
 * asks for it before building its stretches, since it then indexes points by these numbers
 * unchecked.
 */
#include "platform/vehicles/LaneGraph.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {

std::string pairFault(const char* name, const std::vector<int>& from, const std::vector<int>& to,
                      std::size_t points) {
    // Must come first: the loop below reads both lists by the length of one.
    if (from.size() != to.size())
        return std::string(name) + "From and " + name + "To differ in length";
    // With 5 points, indices 0 to 4 pass; a 5 in the third lane gives "lane 2 names no point".
    // Empty lists pass.
    for (std::size_t i = 0; i < from.size(); ++i)
        if (from[i] < 0 || to[i] < 0 || static_cast<std::size_t>(from[i]) >= points ||
            static_cast<std::size_t>(to[i]) >= points)
            return std::string(name) + " " + std::to_string(i) + " names no point";
    return {};
}

}  // namespace

void LaneGraph::describe(ComponentRegistry& registry) {
    registry.describe<LaneGraph>("LaneGraph")
        .field("points", &LaneGraph::points)
        .field("laneFrom", &LaneGraph::laneFrom)
        .field("laneTo", &LaneGraph::laneTo)
        .field("turnFrom", &LaneGraph::turnFrom)
        .field("turnTo", &LaneGraph::turnTo);
}

std::string LaneGraph::fault() const {
    std::string f = pairFault("lane", laneFrom, laneTo, points.size());
    return f.empty() ? pairFault("turn", turnFrom, turnTo, points.size()) : f;
}

}  // namespace gc
