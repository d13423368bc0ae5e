/*
 * Turns the shape and material enums into the words used for them in JSON and back, and lists the
 * renderer's fields with the registry. The codecs stand before describe because its field calls
 * need them. Each name table is indexed by enum value, so its order must match the enum's.
 */
#include "platform/media/MeshRenderer.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

template <>
struct FieldCodec<MeshShape> {
    static constexpr const char* name = "a shape";
    static constexpr const char* kNames[] = {"box", "sphere", "capsule", "cylinder", "plane"};
    static void read(MeshShape& v, const JsonValue& j, const FieldContext&) {
        // The match is exact, case included: "cylinder" is found at index 3 and becomes
        // MeshShape::Cylinder. The bound is the number of names, so a new shape needs both
        // changed. Anything else, a non-string included, throws and leaves v as it was.
        for (int i = 0; i < 5; ++i)
            if (j.isString() && j.string() == kNames[i]) {
                v = static_cast<MeshShape>(i);
                return;
            }
        throw FieldError("expected box, sphere, capsule, cylinder or plane");
    }
    static std::string text(const MeshShape& v) { return kNames[static_cast<int>(v)]; }
};

template <>
struct FieldCodec<MeshMaterial> {
    static constexpr const char* name = "a material";
    // A count raised without a new name would leave a null entry at the end of the table.
    static constexpr const char* kNames[kMeshMaterialCount] = {
        "plain",   "glass",    "brick", "concrete", "road",
        "asphalt", "pavement", "lawn",  "paving",   "water"};
    static void read(MeshMaterial& v, const JsonValue& j, const FieldContext&) {
        for (int i = 0; i < kMeshMaterialCount; ++i)
            if (j.isString() && j.string() == kNames[i]) {
                v = static_cast<MeshMaterial>(i);
                return;
            }
        throw FieldError(
            "expected plain, glass, brick, concrete, road, asphalt, pavement, lawn, "
            "paving or water");
    }
    static std::string text(const MeshMaterial& v) { return kNames[static_cast<int>(v)]; }
};

void MeshRenderer::describe(ComponentRegistry& registry) {
    registry.describe<MeshRenderer>("MeshRenderer")
        .field("shape", &MeshRenderer::shape)
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("rotation", &MeshRenderer::rotation)
        .field("colour", &MeshRenderer::colour)
        .field("material", &MeshRenderer::material)
        .field("facesCamera", &MeshRenderer::facesCamera);
}

}  // namespace gc
