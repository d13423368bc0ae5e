/*
 * Expands short lists of placed props into one flat list of coloured shapes. Each kind has a small
 * fixed model, a table of pieces around the prop's foot, which place() copies to every entry; cars
 * are then repainted by placeCars(). parts() builds the whole list anew at each call and keeps
 * nothing.
 */
#include "platform/media/StreetProps.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {

// Centre and full size in the prop's own space, with the ground at y = 0 and the front towards +z.
// A piece standing on the ground is centred at half its height: the lamp's post is 6 tall, so its
// centre is at 3.
struct Piece {
    MeshShape shape;
    glm::vec3 centre, size, colour;
};

// Boxes and a few round parts: cheap to draw by the thousand.
const Piece kLamp[] = {
    {MeshShape::Box, {0, 3, 0}, {0.16f, 6, 0.16f}, {0.22f, 0.23f, 0.26f}},
    {MeshShape::Box, {0, 5.95f, 0.6f}, {0.12f, 0.1f, 1.3f}, {0.22f, 0.23f, 0.26f}},
    {MeshShape::Box, {0, 5.85f, 1.2f}, {0.35f, 0.18f, 0.5f}, {1.0f, 0.86f, 0.55f}}};
// The trunk ends at 2.8 and the crown starts at 3.6 - 1.1 = 2.5, so they overlap and no gap shows.
const Piece kTree[] = {{MeshShape::Box, {0, 1.4f, 0}, {0.3f, 2.8f, 0.3f}, {0.36f, 0.26f, 0.18f}},
                       {MeshShape::Box, {0, 3.6f, 0}, {2.8f, 2.2f, 2.8f}, {0.22f, 0.42f, 0.20f}},
                       {MeshShape::Box, {0, 5.0f, 0}, {1.8f, 1.2f, 1.8f}, {0.26f, 0.48f, 0.22f}}};
const Piece kBench[] = {
    {MeshShape::Box, {0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, {0.45f, 0.32f, 0.2f}},
    {MeshShape::Box, {0, 0.75f, -0.22f}, {1.8f, 0.5f, 0.06f}, {0.45f, 0.32f, 0.2f}},
    {MeshShape::Box, {0, 0.22f, 0}, {1.6f, 0.44f, 0.3f}, {0.2f, 0.2f, 0.22f}}};
const Piece kBin[] = {{MeshShape::Box, {0, 0.45f, 0}, {0.5f, 0.9f, 0.5f}, {0.18f, 0.32f, 0.24f}}};
// The body must stay first, as placeCars() repaints the first piece of each car.
const Piece kCar[] = {
    {MeshShape::Box, {0, 0.6f, 0}, {1.8f, 0.7f, 4.3f}, {0.55f, 0.12f, 0.12f}},
    {MeshShape::Box, {0, 1.2f, -0.2f}, {1.6f, 0.55f, 2.2f}, {0.25f, 0.3f, 0.36f}}};

// N comes from the table itself, so a model can gain pieces with no count to keep in step.
template <std::size_t N>
void place(const std::vector<glm::vec3>& entries, const Piece (&model)[N],
           std::vector<StreetProps::Part>& out) {
    for (const glm::vec3& e : entries) {
        // Turned about its foot and then moved, so the heading never shifts the prop. The entry's
        // y is the ground's z. A lamp at [10, 20, 90] holds its head, 1.2 out in front, over x =
        // 11.2, z = 20.
        const glm::mat4 at = glm::rotate(glm::translate(glm::mat4(1.0f), {e.x, 0, e.y}),
                                         glm::radians(e.z), {0, 1, 0});
        // The scale comes innermost, so it stretches the unit shape without stretching the piece's
        // distance from the foot.
        for (const Piece& p : model)
            out.push_back({p.shape, glm::scale(glm::translate(at, p.centre), p.size), p.colour});
    }
}

// Parked cars in a few colours, picked by place so that the same car keeps its colour.
void placeCars(const std::vector<glm::vec3>& entries, std::vector<StreetProps::Part>& out) {
    const glm::vec3 paints[] = {{0.55f, 0.12f, 0.12f}, {0.15f, 0.25f, 0.5f}, {0.8f, 0.8f, 0.78f},
                                {0.1f, 0.1f, 0.12f},   {0.7f, 0.55f, 0.15f}, {0.3f, 0.42f, 0.3f}};
    // The list may already hold other props, so the cars are counted from here.
    const std::size_t first = out.size();
    place(entries, kCar, out);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const glm::vec3& e = entries[i];
        // Only the place counts, not the heading or the position in the list. A car at x = 10, z =
        // 4 gives 70 + 52 = 122, and 122 % 6 = 2 picks the third paint.
        const auto pick = static_cast<std::size_t>(std::abs(static_cast<int>(e.x * 7 + e.y * 13)));
        out[first + i * std::size(kCar)].colour = paints[pick % std::size(paints)];
    }
}

}  // namespace

void StreetProps::describe(ComponentRegistry& registry) {
    registry.describe<StreetProps>("StreetProps")
        .field("lamps", &StreetProps::lamps)
        .field("trees", &StreetProps::trees)
        .field("benches", &StreetProps::benches)
        .field("bins", &StreetProps::bins)
        .field("cars", &StreetProps::cars);
}

std::vector<StreetProps::Part> StreetProps::parts() const {
    std::vector<Part> out;
    place(lamps, kLamp, out);
    place(trees, kTree, out);
    place(benches, kBench, out);
    place(bins, kBin, out);
    placeCars(cars, out);
    return out;
}

}  // namespace gc
