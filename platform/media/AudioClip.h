#pragma once

#include <memory>
#include <string>

#include "platform/scene/FieldCodec.h"

namespace gc {

// A sound by its content name (e.g. "sounds/level_complete.wav"). The desktop
// audio backend decodes it on first play; headless it is only a name.
class AudioClip {
  public:
    AudioClip() = default;
    explicit AudioClip(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    bool operator==(const AudioClip&) const = default;

  private:
    std::string name_;
};

template <>
struct FieldCodec<AudioClip> {
    static constexpr const char* name = "a sound name";
    static void read(AudioClip& v, const JsonValue& j, const FieldContext&) {
        if (j.isNull()) {
            v = AudioClip();
            return;
        }
        if (!j.isString())
            throw FieldError("expected a sound name or null");
        v = AudioClip(std::string(j.string()));
    }
    static std::string text(const AudioClip& v) { return v.empty() ? "none" : v.name(); }
};

}  // namespace gc
