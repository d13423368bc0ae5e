/*
 * Describes the media components to the registry, pairing a text name with each listed member, and
 * gives mesh shapes a codec that reads and writes them as words. The strings are separate from the
 * C++ names, so a renamed member can keep its string.
 */
#include "platform/media/MediaComponents.h"

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/StaticGeometry.h"
#include "platform/media/StreetProps.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

// A specialization has to be declared before the first use that would instantiate the template, so
// this stands ahead of the describe calls.
template <>
struct FieldCodec<MeshShape> {
    static constexpr const char* name = "a shape";
    // A word's position is the shape's numeric value, in both directions, so the order has to
    // follow MeshShape. A new shape also needs the loop bound and the error text below changed.
    static constexpr const char* kNames[] = {"box", "sphere", "capsule", "cylinder", "plane"};
    static void read(MeshShape& v, const nlohmann::json& j, const FieldContext&) {
        // The type is tested before get(), which would throw the JSON library's own error on a
        // number or null. Matching is exact: "capsule" stops at i = 2, while "Capsule" runs
        // through to the FieldError and leaves v unchanged.
        for (int i = 0; i < 5; ++i)
            if (j.is_string() && j.get<std::string>() == kNames[i]) {
                v = static_cast<MeshShape>(i);
                return;
            }
        throw FieldError("expected box, sphere, capsule, cylinder or plane");
    }
    // The value indexes the list unchecked, so it has to be 0 to 4.
    static std::string text(const MeshShape& v) { return kNames[static_cast<int>(v)]; }
};

void describeMediaComponents(ComponentRegistry& registry) {
    // The settings are fields, while playCount and lastPlayed, which the source writes as it
    // plays, are state.
    registry.describe<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnStart", &AudioSource::playOnStart)
        .state("playCount", &AudioSource::playCount)
        .state("lastPlayed", &AudioSource::lastPlayed)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop)
        .operation("setVolume", &AudioSource::setVolume);
    // raised is state because setBool() builds it from parameters.
    registry.describe<Animator>("Animator")
        .field("parameters", &Animator::parameters)
        .state("raised", &Animator::raised)
        .operation("reset", &Animator::reset);
    registry.describe<MeshRenderer>("MeshRenderer")
        .field("shape", &MeshRenderer::shape)
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("rotation", &MeshRenderer::rotation)
        .field("colour", &MeshRenderer::colour)
        .field("facesCamera", &MeshRenderer::facesCamera);
    registry.describe<ParticleEffect>("ParticleEffect")
        .field("emissionRate", &ParticleEffect::emissionRate)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .field("startSpeed", &ParticleEffect::startSpeed)
        .field("playOnStart", &ParticleEffect::playOnStart)
        .state("playing", &ParticleEffect::playing)
        .state("particleCount", &ParticleEffect::particleCount);
    registry.describe<StaticGeometry>("StaticGeometry")
        .field("farDistance", &StaticGeometry::farDistance)
        .field("detailSize", &StaticGeometry::detailSize);
    registry.describe<StreetProps>("StreetProps")
        .field("lamps", &StreetProps::lamps)
        .field("trees", &StreetProps::trees)
        .field("benches", &StreetProps::benches)
        .field("bins", &StreetProps::bins)
        .field("cars", &StreetProps::cars);
}

}  // namespace gc
