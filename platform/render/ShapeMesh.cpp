#include "platform/render/ShapeMesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace gc {

namespace {

// Few facets: under software OpenGL the city's many shapes cost per vertex too.
constexpr int kAround = 12, kRings = 6;
constexpr float kPi = 3.14159265358979f;

void add(std::vector<float>& out, glm::vec3 p, glm::vec3 n) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

void box(std::vector<float>& out) {
    const glm::vec3 faces[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : faces) {
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
        for (int i : {0, 1, 2, 0, 2, 3})
            add(out, corners[i] * 0.5f, n);
    }
}

glm::vec3 onSphere(int ring, int step) {
    const float polar = kPi * static_cast<float>(ring) / kRings;
    const float around = 2 * kPi * static_cast<float>(step) / kAround;
    return {std::sin(polar) * std::cos(around), std::cos(polar),
            std::sin(polar) * std::sin(around)};
}

void sphere(std::vector<float>& out) {
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kAround; ++s) {
            const glm::vec3 a = onSphere(r, s), b = onSphere(r + 1, s), c = onSphere(r + 1, s + 1),
                            d = onSphere(r, s + 1);
            for (const glm::vec3& p : {a, d, c, a, c, b})
                add(out, p * 0.5f, p);
        }
}

void cylinder(std::vector<float>& out) {
    const glm::vec3 up(0, 1, 0);
    for (int s = 0; s < kAround; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / kAround;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / kAround;
        const glm::vec3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 b0 = n0 * 0.5f - up * 0.5f, b1 = n1 * 0.5f - up * 0.5f;
        const glm::vec3 t0 = b0 + up, t1 = b1 + up;
        add(out, b0, n0), add(out, t1, n1), add(out, b1, n1);
        add(out, b0, n0), add(out, t0, n0), add(out, t1, n1);
        add(out, up * 0.5f, up), add(out, t1, up), add(out, t0, up);
        add(out, -up * 0.5f, -up), add(out, b0, -up), add(out, b1, -up);
    }
}

void plane(std::vector<float>& out) {
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 corners[4] = {
        {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    for (int i : {0, 1, 2, 0, 2, 3})
        add(out, corners[i], up);
}

}  // namespace

std::vector<float> shapeVertices(UnitMesh shape) {
    std::vector<float> out;
    switch (shape) {
        case UnitMesh::Box:
            box(out);
            break;
        case UnitMesh::Sphere:
            sphere(out);
            break;
        case UnitMesh::Cylinder:
            cylinder(out);
            break;
        case UnitMesh::Plane:
            plane(out);
            break;
    }
    return out;
}

}  // namespace gc
