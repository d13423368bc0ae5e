#include "platform/render/OcclusionImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace gc {

namespace {

constexpr float kNothing = std::numeric_limits<float>::max();
// Kept off the edges of what is drawn, for the rounding between this and the rasteriser.
constexpr float kEdge = 1e-4f;
// Nearer than the depth buffer's steps and this arithmetic's rounding can tell apart.
constexpr float kDepthMargin = 1e-6f;

glm::vec4 cubeCorner(int k) {
    return {k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f, 1.0f};
}

float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise, by the monotone chain; `points` is reordered.
template <std::size_t N>
int convexHull(std::array<glm::vec2, N>& points, int count, std::array<glm::vec2, N + 1>& hull) {
    std::sort(points.begin(), points.begin() + count,
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    int k = 0;
    for (int i = 0; i < count; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (int i = count - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    return k - 1;
}

// Where the line at height `y` crosses a convex polygon; false if it misses.
bool spanAt(const glm::vec2* polygon, int count, float y, float& left, float& right) {
    left = kNothing;
    right = -kNothing;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % count];
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
            continue;
        const float x = a.y == b.y ? a.x : a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        left = std::min(left, a.y == b.y ? std::min(a.x, b.x) : x);
        right = std::max(right, a.y == b.y ? std::max(a.x, b.x) : x);
    }
    return left <= right;
}

// A cell's number from its place in cells across, kept on the image (and in an int's range).
int cellAt(float cells, int count) {
    return static_cast<int>(std::clamp(cells, 0.0f, static_cast<float>(count)));
}
// The first whole cell at or after `ndc`, and the one after the last that ends by it.
int firstCellFrom(float ndc, int count) {
    return cellAt(std::ceil((ndc + 1) * 0.5f * count), count);
}
int endCellBy(float ndc, int count) {
    return cellAt(std::floor((ndc + 1) * 0.5f * count), count);
}
int cellOf(float ndc, int count) {
    return std::min(cellAt(std::floor((ndc + 1) * 0.5f * count), count), count - 1);
}

}  // namespace

OcclusionImage::OcclusionImage(const glm::mat4& viewProjection)
    : viewProjection_(viewProjection), depth_(kWidth * kHeight, kNothing) {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    // The eye is the one point whose clip x, y and w are all nought.
    const glm::vec4 eye = inverse * glm::vec4(0, 0, 1, 0);
    if (std::fabs(eye.w) <= 1e-6f * glm::length(glm::vec3(eye))) {
        // A parallel view has no eye: all it cuts at its near plane shows through, however
        // far off to the side.
        unsafeReach_ = kNothing;
        return;
    }
    eye_ = glm::vec3(eye) / eye.w;
    for (int k = 0; k < 4; ++k) {
        const glm::vec4 corner = inverse * glm::vec4(k & 1 ? 1 : -1, k & 2 ? 1 : -1, -1, 1);
        unsafeReach_ = std::max(unsafeReach_, glm::distance(eye_, glm::vec3(corner) / corner.w));
    }
}

void OcclusionImage::addOccluder(const glm::mat4& world) {
    if (!(std::fabs(glm::determinant(glm::mat3(world))) > 0))
        return;
    const glm::mat4 toClip = viewProjection_ * world;
    std::array<glm::vec4, 8> corner;
    int inFront = 0;
    for (int k = 0; k < 8; ++k) {
        corner[k] = toClip * cubeCorner(k);
        // Beyond the far plane it would be cut away.
        if (corner[k].z > corner[k].w)
            return;
        inFront += corner[k].z + corner[k].w >= 0;
    }
    if (inFront == 0)
        return;
    if (inFront < 8) {
        // Cut by the near plane: only safe while no face the eye meets first is cut off too,
        // which holds when the box keeps clear of all before the near plane.
        const glm::mat4 local = glm::inverse(world);
        const glm::vec3 at(local * glm::vec4(eye_, 1.0f));
        float clear = -kNothing;
        for (int axis = 0; axis < 3; ++axis) {
            const float perMetre =
                glm::length(glm::vec3(local[0][axis], local[1][axis], local[2][axis]));
            clear = std::max(clear, (std::fabs(at[axis]) - 0.5f) / perMetre);
        }
        if (!(clear > unsafeReach_))
            return;
    }
    // The part in front of the near plane: its corners there and where its edges cross it.
    std::array<glm::vec2, 20> points;
    int count = 0;
    float farthest = -1;
    auto add = [&](const glm::vec4& clip) {
        points[count++] = glm::vec2(clip) / clip.w;
        farthest = std::max(farthest, clip.z / clip.w);
    };
    for (int k = 0; k < 8; ++k) {
        const float a = corner[k].z + corner[k].w;
        if (a >= 0)
            add(corner[k]);
        for (int bit : {1, 2, 4})
            if (!(k & bit)) {
                const float b = corner[k | bit].z + corner[k | bit].w;
                if ((a < 0) != (b < 0))
                    add(corner[k] + (corner[k | bit] - corner[k]) * (a / (a - b)));
            }
    }
    std::array<glm::vec2, 21> hull;
    const int sides = convexHull(points, count, hull);
    if (sides < 3)
        return;
    float bottom = kNothing, top = -kNothing;
    for (int i = 0; i < sides; ++i) {
        bottom = std::min(bottom, hull[i].y);
        top = std::max(top, hull[i].y);
    }
    // Its front, as the window depth over the screen of each face looking at the eye. The
    // front of a convex body is the highest of these planes, so over a cell it is highest at
    // one of the cell's corners.
    const glm::mat4 fromClip = glm::transpose(glm::inverse(toClip));
    std::array<glm::vec3, 3> faces;
    int facing = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec4 plane = side * fromClip[axis] - 0.5f * fromClip[3];
            if (plane.z < 0 && facing < 3)
                faces[facing++] = glm::vec3(plane.x, plane.y, plane.w) / -plane.z;
        }
    // A row is covered where the polygon covers both its edges, it being convex.
    const int rowEnd = endCellBy(top - kEdge, kHeight);
    for (int row = firstCellFrom(bottom + kEdge, kHeight); row < rowEnd; ++row) {
        const float y0 = -1 + 2.0f * static_cast<float>(row) / kHeight;
        const float y1 = -1 + 2.0f * static_cast<float>(row + 1) / kHeight;
        float left0, right0, left1, right1;
        if (!spanAt(hull.data(), sides, y0, left0, right0) ||
            !spanAt(hull.data(), sides, y1, left1, right1))
            continue;
        const int columnEnd = endCellBy(std::min(right0, right1) - kEdge, kWidth);
        for (int column = firstCellFrom(std::max(left0, left1) + kEdge, kWidth); column < columnEnd;
             ++column) {
            const float x0 = -1 + 2.0f * static_cast<float>(column) / kWidth;
            const float x1 = -1 + 2.0f * static_cast<float>(column + 1) / kWidth;
            float front = -1;
            for (int f = 0; f < facing; ++f) {
                const glm::vec3& g = faces[f];
                front = std::max(front,
                                 g.z + std::max(g.x * x0, g.x * x1) + std::max(g.y * y0, g.y * y1));
            }
            float& depth = depthAt(column, row);
            depth = std::min(depth, std::min(front, farthest));
        }
    }
}

bool OcclusionImage::sees(const glm::vec3& low, const glm::vec3& high) const {
    float left = kNothing, right = -kNothing, bottom = kNothing, top = -kNothing;
    float nearest = kNothing;
    for (int k = 0; k < 8; ++k) {
        const glm::vec4 clip =
            viewProjection_ *
            glm::vec4(k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z, 1.0f);
        // Across the near plane its outline on the screen has no bounds.
        if (clip.z + clip.w < 0 || !(clip.w > 0))
            return true;
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        left = std::min(left, ndc.x);
        right = std::max(right, ndc.x);
        bottom = std::min(bottom, ndc.y);
        top = std::max(top, ndc.y);
        nearest = std::min(nearest, ndc.z);
    }
    if (right < -1 || left > 1 || top < -1 || bottom > 1)
        return false;
    const int lastRow = cellOf(top + kEdge, kHeight), lastColumn = cellOf(right + kEdge, kWidth);
    for (int row = cellOf(bottom - kEdge, kHeight); row <= lastRow; ++row)
        for (int column = cellOf(left - kEdge, kWidth); column <= lastColumn; ++column)
            if (!(depthAt(column, row) < nearest - kDepthMargin))
                return true;
    return false;
}

}  // namespace gc
