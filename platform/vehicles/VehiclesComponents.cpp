/*
 * Registers three vehicle component types with the registry, each under a string name and with its
 * members under string keys. describeVehiclesComponents makes one chain of calls per type. The
 * keys repeat the member names, so renaming a member means looking at its key as well.
 */
#include "platform/vehicles/VehiclesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/vehicles/AIVehicle.h"
#include "platform/vehicles/LaneGraph.h"
#include "platform/vehicles/VehicleCamera.h"

namespace gc {

void describeVehiclesComponents(ComponentRegistry& registry) {
    // speed goes through state, not field, the same split Wheel::describe makes between what is
    // set and what is worked out while running.
    registry.describe<AIVehicle>("AIVehicle")
        .field("drivingStatus", &AIVehicle::drivingStatus)
        .field("isMotorbike", &AIVehicle::isMotorbike)
        .field("engineForce", &AIVehicle::engineForce)
        .field("brakeForce", &AIVehicle::brakeForce)
        .field("maxSteerAngle", &AIVehicle::maxSteerAngle)
        .field("wheelRadius", &AIVehicle::wheelRadius)
        .field("wheelBase", &AIVehicle::wheelBase)
        .field("trackWidth", &AIVehicle::trackWidth)
        .field("wheelHeight", &AIVehicle::wheelHeight)
        .field("suspensionLength", &AIVehicle::suspensionLength)
        .field("suspensionStiffness", &AIVehicle::suspensionStiffness)
        .state("speed", &AIVehicle::speed);
    // Lists the same members as VehicleCamera::describe, so a member added, renamed or dropped
    // there has to change here too.
    registry.describe<VehicleCamera>("VehicleCamera")
        .field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("followSpeed", &VehicleCamera::followSpeed)
        .field("lookHeight", &VehicleCamera::lookHeight)
        .field("clearance", &VehicleCamera::clearance)
        .field("easeOutSpeed", &VehicleCamera::easeOutSpeed)
        .field("ignoredLayers", &VehicleCamera::ignoredLayers);
    registry.describe<LaneGraph>("LaneGraph")
        .field("points", &LaneGraph::points)
        .field("laneFrom", &LaneGraph::laneFrom)
        .field("laneTo", &LaneGraph::laneTo)
        .field("turnFrom", &LaneGraph::turnFrom)
        .field("turnTo", &LaneGraph::turnTo);
}

}  // namespace gc
