#pragma once

#include <functional>
#include <vector>

#include "platform/scene/ComponentRegistry.h"

namespace gc {

// One operation a scene binds to an event or a button: on the target object, call
// the operation of the component, with an optional argument.
struct Binding {
    Ref<SceneObject> target;
    const TypeInfo* component = nullptr;
    const OperationInfo* operation = nullptr;
    OpArg arg;

    void invoke() const;
};

// An event whose listeners are set in the scene, such as a death or a click, or added by
// code. The scene's are called first, each in its order.
class Event {
  public:
    void invoke() const;
    void add(Binding b) { bindings_.push_back(std::move(b)); }
    void listen(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    const std::vector<Binding>& bindings() const { return bindings_; }

  private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

// Written as [{"target": PATH, "call": "Component.Operation", "arg": VALUE}], where
// VALUE is an int, a number, a string or {"object": PATH}.
template <>
struct FieldCodec<Event> {
    static constexpr const char* name = "a list of bindings";
    static void read(Event& v, const JsonValue& j, const FieldContext& ctx);
    static std::string text(const Event& v) { return std::to_string(v.bindings().size()); }
};

// Reads {"object": PATH}, an int, a number or a string as an operation argument.
OpArg readOpArg(const JsonValue& j, const FieldContext& ctx);
// Whether `arg` can be passed where `kind` is expected (an int passes for a number).
bool argFits(const OpArg& arg, ArgKind kind);

}  // namespace gc
