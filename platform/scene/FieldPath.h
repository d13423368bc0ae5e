#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentRegistry.h"

namespace gc {

// A field path that names no described field; the message is one line.
struct FieldPathError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A described field reached from a component by a dotted path, "reach.high", whose last
// step may be indexed, "targets[3]". Checked against the registry once, walked many times.
class FieldPath {
  public:
    static FieldPath parse(const TypeInfo& type, std::string_view dotted);

    const TypeInfo& type() const { return *type_; }
    // From the component's own field down to the one named.
    const std::vector<const FieldInfo*>& steps() const { return steps_; }
    const FieldInfo& field() const { return *steps_.back(); }
    const std::optional<std::size_t>& index() const { return index_; }
    // "Type.a.b", without the index.
    const std::string& written() const { return written_; }

    // The record (or component) that holds the last field, given the component itself.
    void* owner(Component& component) const;

  private:
    const TypeInfo* type_ = nullptr;
    std::vector<const FieldInfo*> steps_;
    std::optional<std::size_t> index_;
    std::string written_;
};

}  // namespace gc
