#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace gc {

// A coarse picture of how near the screen is certainly covered, from solid boxes drawn this
// frame, so that what stands wholly behind them need not be sent to be drawn. It errs only
// towards drawing: a cell counts as covered only when a box fills it whole, at the box's
// farthest depth.
class OcclusionImage {
  public:
    static constexpr int kWidth = 128, kHeight = 72;

    explicit OcclusionImage(const glm::mat4& viewProjection);

    // The unit cube through `world`, drawn this frame with its outward faces, hides what lies
    // behind it.
    void addOccluder(const glm::mat4& world);
    // False only when the box from `low` to `high` is hidden everywhere it could show.
    bool sees(const glm::vec3& low, const glm::vec3& high) const;

  private:
    float& depthAt(int column, int row) { return depth_[row * kWidth + column]; }
    float depthAt(int column, int row) const { return depth_[row * kWidth + column]; }

    glm::mat4 viewProjection_;
    glm::vec3 eye_{0.0f};
    // Boxes nearer the eye than this may reach in front of the near plane, where their faces
    // are cut away and what is behind shows through.
    float unsafeReach_ = 0;
    std::vector<float> depth_;  // row by row from the bottom, window depth -1..1
};

}  // namespace gc
