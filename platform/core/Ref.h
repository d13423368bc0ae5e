#pragma once

#include <memory>

namespace gc {

// Base of everything a Ref can point at. The token dies with destroy(), so every
// Ref to the object reads as empty from then on, even while its memory waits for
// the end of the frame.
class Trackable {
  public:
    Trackable() : life_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    bool destroyed() const { return !life_; }
    std::weak_ptr<char> lifeToken() const { return life_; }

  protected:
    void endLife() { life_.reset(); }

  private:
    std::shared_ptr<char> life_;
};

// Weak reference to a scene object or component: empty once the target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target)
            life_ = target->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

  private:
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace gc
