#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gc {

class SceneObject;

// Placement of a scene object relative to its parent. Angles are Euler degrees,
// applied Z, then X, then Y, so that yaw stays about the world's up axis.
class Transform {
  public:
    // Hears when the world placement of the transform it watches may have changed, so that a
    // system mirroring placements (physics) looks only at what moved instead of at everything.
    class Watcher {
      public:
        virtual void worldMoved() = 0;
        // The transform watched; none once it is gone, so one object may watch another's.
        Transform* watching() const { return watching_; }

      protected:
        ~Watcher() = default;

      private:
        friend class Transform;
        Watcher* next_ = nullptr;
        Transform* watching_ = nullptr;
    };

    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform();
    // A copy would tell the watchers of the original.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        touch();
    }
    const glm::vec3& localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(const glm::vec3& e) {
        setLocalTurn(e);
        touch();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        touch();
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& world);
    // The world direction of local +z, where the object faces.
    glm::vec3 forward() const;
    // Faces along a world direction with world up as up (no roll); a zero direction changes
    // nothing, and straight up or down keeps the current heading.
    void lookAlong(const glm::vec3& direction);

    glm::quat localRotation() const;
    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;

    // Grows whenever the world placement may have changed: this transform's or a parent's was
    // set, or the object moved to another parent. Cheaper to watch than the placement itself.
    std::uint64_t lastWorldChange() const;
    // Told on every such change, until removed; a watcher watches one transform at a time.
    void addWatcher(Watcher& watcher);
    void removeWatcher(Watcher& watcher);

    static glm::quat quatFromEuler(const glm::vec3& degrees);
    static glm::vec3 eulerFromQuat(const glm::quat& q);

  private:
    friend class SceneObject;

    void touch() {
        lastChange_ = ++changeClock_;
        if (watchedBelow_)
            tellWatchers();
    }
    void setLocalTurn(const glm::vec3& euler) {
        localEuler_ = euler;
        localTurn_ = quatFromEuler(euler);
    }
    void tellWatchers() const;
    // Keeps the parents' counts up to date as watchers come and go or the object moves.
    void addToParentsWatched(std::uint64_t count, bool joining) const;

    // The world placement, worked out again only once this or a parent's placement changed;
    // the matrix and its inverse only when asked, as most moved objects are only ever asked
    // where they stand.
    struct World {
        glm::vec3 position;
        glm::quat rotation;
    };
    const World& world() const;
    const glm::mat4& matrix() const;
    const glm::mat4& worldInverse() const;

    // What moving an object and asking where it stands read come first, side by side, ahead
    // of the matrices, so that a move and a look touch two or three cache lines, not five.
    static inline std::uint64_t changeClock_ = 0;
    std::uint64_t lastChange_ = 0;  // first: the one field asked at every step
    SceneObject& owner_;
    // Watchers on this transform and on those below it: a move with none below tells no one.
    std::uint64_t watchedBelow_ = 0;
    mutable std::uint64_t worldAt_ = ~std::uint64_t{0};
    mutable World world_{};
    glm::vec3 localPosition_{0.0f};
    glm::quat localTurn_{1, 0, 0, 0};  // localEuler_ as a turn, made once per change
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
    Watcher* watchers_ = nullptr;
    mutable std::uint64_t matrixAt_ = ~std::uint64_t{0};
    mutable std::uint64_t inverseAt_ = ~std::uint64_t{0};
    mutable glm::mat4 matrix_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
};

}  // namespace gc
