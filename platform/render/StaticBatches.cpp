#include "platform/render/StaticBatches.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/Gl.h"
#include "platform/render/MergedMesh.h"
#include "platform/render/OcclusionImage.h"
#include "platform/render/SceneView.h"
#include "platform/render/VertexLayout.h"

namespace gc {

namespace {

// Boxes thinner than this hide too little to be worth drawing into the occlusion image.
constexpr float kThinnestOccluder = 2;
// Only the buildings of the nearest groups drawn with any hide others: the far ones cover
// little screen, and each costs the CPU its outline. Groups of flat ground (a piece of street)
// take no place among them.
constexpr int kOccludingGroups = 32;

// Position, normal, colour, look, and place and normal on the shape; the mesh program's
// per-instance matrix is left to the constant identity (useIdentityWorld).
void upload(const MergedMesh& merged, unsigned* vao, unsigned* vbo, unsigned* ibo) {
    glGenVertexArrays(1, vao);
    glBindVertexArray(*vao);
    glGenBuffers(1, vbo);
    glBindBuffer(GL_ARRAY_BUFFER, *vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(merged.vertices.size() * sizeof(float)),
                 merged.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, *ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(merged.indices.size() * sizeof(std::uint32_t)),
                 merged.indices.data(), GL_STATIC_DRAW);
    floatAttribute(kPosition, 3, MergedMesh::kVertexFloats, 0);
    floatAttribute(kNormal, 3, MergedMesh::kVertexFloats, 3);
    floatAttribute(kColour, 3, MergedMesh::kVertexFloats, 6);
    floatAttribute(kLook, 4, MergedMesh::kVertexFloats, 9);
    floatAttribute(kSurface, 3, MergedMesh::kVertexFloats, 13);
    floatAttribute(kFace, 3, MergedMesh::kVertexFloats, 16);
    glBindVertexArray(0);
}

// The mesh program's per-instance inputs as constants: the merged meshes are in the world.
void useIdentityWorld() {
    glVertexAttrib1f(kEnd, 0);
    glVertexAttrib4f(kWorld, 1, 0, 0, 0);
    glVertexAttrib4f(kWorld + 1, 0, 1, 0, 0);
    glVertexAttrib4f(kWorld + 2, 0, 0, 1, 0);
    glVertexAttrib4f(kWorld + 3, 0, 0, 0, 1);
}

// A program a material, each specialised to it: software GL works through every branch a
// shader has, so one shader for all materials would cost them all at every pixel. What lies on
// the ground comes before what it lies on, so that a park's lawn hides the pavement under it
// before that is shaded.
constexpr MeshMaterial kDrawOrder[] = {
    MeshMaterial::Plain,   MeshMaterial::Glass,  MeshMaterial::Brick,    MeshMaterial::Concrete,
    MeshMaterial::Lawn,    MeshMaterial::Paving, MeshMaterial::Pavement, MeshMaterial::Road,
    MeshMaterial::Asphalt, MeshMaterial::Water};
static_assert(std::size(kDrawOrder) == kMeshMaterialCount);
constexpr MeshMaterial kFacades[] = {MeshMaterial::Glass, MeshMaterial::Brick,
                                     MeshMaterial::Concrete};

bool isFacade(MeshMaterial material) {
    return std::find(std::begin(kFacades), std::end(kFacades), material) != std::end(kFacades);
}

}  // namespace

StaticBatches::~StaticBatches() {
    for (auto& [group, batch] : batches_)
        release(batch);
}

StaticBatches::Batch StaticBatches::measure(const StaticGeometry& group) {
    const std::vector<SceneMesh> meshes = staticMeshes(group);
    const MeshBounds bounds = boundsOf(meshes);
    Batch batch;
    batch.group = Ref<StaticGeometry>(const_cast<StaticGeometry*>(&group));
    batch.centre = bounds.centre;
    batch.radius = bounds.radius;
    batch.low = bounds.low;
    batch.high = bounds.high;
    // Kept in the coarse mesh too, so they hide as much at any distance.
    for (const SceneMesh& m : meshes) {
        const glm::vec3 size(glm::length(glm::vec3(m.world[0])), glm::length(glm::vec3(m.world[1])),
                             glm::length(glm::vec3(m.world[2])));
        if (m.shape == UnitMesh::Box && std::min({size.x, size.y, size.z}) >= kThinnestOccluder &&
            m.width() >= group.detailSize)
            batch.occluders.push_back(m.world);
    }
    return batch;
}

void StaticBatches::bake(Batch& batch) {
    const StaticGeometry& group = *batch.group;
    const std::vector<SceneMesh> meshes = staticMeshes(group);
    const MergedMesh near = mergeMeshes(meshes, 0);
    const MergedMesh far = mergeMeshes(meshes, group.detailSize);
    batch.near.vertices = near.vertexCount();
    batch.near.parts = near.parts;
    batch.far.vertices = far.vertexCount();
    batch.far.parts = far.parts;
    upload(near, &batch.near.vao, &batch.near.vbo, &batch.near.ibo);
    upload(far, &batch.far.vao, &batch.far.vbo, &batch.far.ibo);
    batch.baked = true;
}

void StaticBatches::release(Batch& batch) {
    for (Mesh* m : {&batch.near, &batch.far}) {
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
        glDeleteVertexArrays(1, &m->vao);
        *m = Mesh{};
    }
    batch.baked = false;
}

long StaticBatches::drawFacadeDepths(const std::vector<const Mesh*>& meshes) {
    long indices = 0;
    for (const Mesh* mesh : meshes) {
        // A mesh's parts run in material order, so its facades lie side by side and one draw
        // lays all their depths; whatever else fell between would only be drawn twice.
        int first = -1, end = 0;
        for (const MergedMesh::Part& part : mesh->parts)
            if (isFacade(part.material)) {
                if (first < 0)
                    first = part.firstIndex;
                end = part.firstIndex + part.indexCount;
            }
        if (first < 0)
            continue;
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, end - first, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
        indices += end - first;
    }
    return indices / 3;
}

long StaticBatches::drawParts(const std::vector<const Mesh*>& meshes,
                              std::span<const MeshMaterial> materials,
                              const std::function<void(MeshMaterial)>& useMaterial) {
    long indices = 0;
    for (const MeshMaterial material : materials) {
        bool used = false;
        for (const Mesh* mesh : meshes)
            for (const MergedMesh::Part& part : mesh->parts)
                if (part.material == material) {
                    if (!used)
                        useMaterial(material);
                    used = true;
                    glBindVertexArray(mesh->vao);
                    glDrawElements(
                        GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(part.firstIndex * sizeof(std::uint32_t)));
                    indices += part.indexCount;
                }
    }
    return indices / 3;
}

StaticBatches::Sent StaticBatches::draw(const Engine& engine, const ViewPoint& view,
                                        const Frustum& frustum,
                                        const std::function<void()>& useDepthProgram,
                                        const std::function<void(MeshMaterial)>& useMaterial,
                                        const std::function<void()>& betweenPasses) {
    for (auto& [group, batch] : batches_)
        batch.seen = false;
    // Nearest first, so that what stands behind fails the depth test before it is shaded.
    std::vector<std::pair<float, const Batch*>> inView;
    for (const StaticGeometry* group : staticGroups(engine)) {
        auto found = batches_.find(group);
        // A group gone and another made in its place is baked anew.
        if (found != batches_.end() && found->second.group.get() != group) {
            release(found->second);
            batches_.erase(found);
            found = batches_.end();
        }
        if (found == batches_.end())
            found = batches_.emplace(group, measure(*group)).first;
        Batch& batch = found->second;
        batch.seen = true;
        const float away = glm::distance(view.eye, batch.centre) - batch.radius;
        if (batch.baked && away > kDrawDistance + kKeptBeyond)
            release(batch);
        if (away > kDrawDistance)
            continue;
        // Baked in reach rather than in view, so that turning round doesn't stall on it.
        if (!batch.baked)
            bake(batch);
        if (!frustum.sees(batch.centre, batch.radius))
            continue;
        if (batch.near.vertices > 0)
            inView.emplace_back(away, &batch);
    }
    std::sort(inView.begin(), inView.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only what is drawn hides the rest, so a group hidden itself adds nothing.
    OcclusionImage occlusion(view.viewProjection);
    std::vector<const Mesh*> drawn;
    int occluding = 0;
    Sent sent;
    for (const auto& [away, batch] : inView) {
        if (!occlusion.sees(batch->low, batch->high))
            continue;
        const Mesh& mesh = away > batch->group->farDistance ? batch->far : batch->near;
        if (mesh.vertices == 0)
            continue;
        drawn.push_back(&mesh);
        sent.vertices += mesh.vertices;
        if (!batch->occluders.empty() && occluding < kOccludingGroups) {
            ++occluding;
            for (const glm::mat4& box : batch->occluders)
                occlusion.addOccluder(box);
        }
    }
    // The buildings' depths go first, without colour, so that whatever they hide (the far
    // side of a street, what stands behind them) fails the depth test before it is shaded.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    useIdentityWorld();
    useDepthProgram();
    sent.triangles = drawFacadeDepths(drawn);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    betweenPasses();
    // Drawing from arrays may leave the attributes' constant values undefined.
    useIdentityWorld();
    sent.triangles += drawParts(drawn, kDrawOrder, useMaterial);
    sent.groups = static_cast<int>(drawn.size());
    glBindVertexArray(0);
    for (auto it = batches_.begin(); it != batches_.end();)
        if (!it->second.seen) {
            release(it->second);
            it = batches_.erase(it);
        } else {
            ++it;
        }
    return sent;
}

}  // namespace gc
