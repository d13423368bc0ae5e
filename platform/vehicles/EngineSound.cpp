/*
 * Fades between two loops by the speed the vehicle recorded at its last physics step. The first
 * driven frame starts both loops, later ones only set volumes, and the first frame without the
 * player driving stops them; running marks which of these is due. Either loop may be missing.
 */
#include "platform/vehicles/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/media/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/vehicles/AIVehicle.h"

namespace gc {

void EngineSound::onFrame() {
    const AIVehicle* vehicle = vehicle_.of(object());
    if (vehicle && vehicle->drivingStatus == AIVehicle::kDrivenByPlayer)
        follow(vehicle->speed);
    else if (running)
        stop();
}

// Without this the loops would play on, since the stop otherwise comes from onFrame.
void EngineSound::onDisable() {
    if (running)
        stop();
}

void EngineSound::follow(float speed) {
    if (!running) {
        running = true;
        // Both loops start together and keep running; only their volumes move.
        for (AudioSource* loop : {idle.get(), revving.get()})
            if (loop) {
                loop->setVolume(0);
                loop->play();
            }
    }
    // Reversing counts like driving forwards. At -10 with topSpeed 20, rev is 0.5, the loudness
    // 0.55 + 0.45 * 0.5 = 0.775, and each loop gets 0.3875. A topSpeed of 0 or less gives full rev
    // instead of a division by zero.
    const float rev = topSpeed > 0 ? std::clamp(std::abs(speed) / topSpeed, 0.0f, 1.0f) : 1.0f;
    const float loudness = restingLoudness + (1 - restingLoudness) * rev;
    if (idle)
        idle->setVolume(loudness * (1 - rev));
    if (revving)
        revving->setVolume(loudness * rev);
}

void EngineSound::stop() {
    running = false;
    for (AudioSource* loop : {idle.get(), revving.get()})
        if (loop)
            loop->stop();
}

void EngineSound::describe(ComponentRegistry& registry) {
    registry.describe<EngineSound>("EngineSound")
        .field("idle", &EngineSound::idle)
        .field("revving", &EngineSound::revving)
        .field("topSpeed", &EngineSound::topSpeed)
        .field("restingLoudness", &EngineSound::restingLoudness)
        .state("running", &EngineSound::running);
}

}  // namespace gc
