/*
 * Reads an event's bindings from the scene and later carries them out. Loading resolves the
 * target, the component and the operation of each binding and checks its argument, so mistakes are
 * reported with the binding's index. Invoking then just follows the stored pointers and passes
 * over a binding whose target or component is no longer there. The component types must be
 * described before a scene is read, since names are looked up in the registry while loading.
 */
#include "platform/scene/Event.h"

namespace gc {

void Binding::invoke() const {
    SceneObject* o = target.get();
    if (!o || !component || !operation)
        return;  // the target is gone: skipped
    // Looked up at each call and not kept from loading, so a component that has since left the
    // object is skipped like a missing target.
    Component* c = component->find(*o);
    if (c)
        operation->invoke(*c, arg);
}

void Event::invoke() const {
    // Copied: a listener may change the bindings, e.g. by destroying their target.
    const std::vector<Binding> bound = bindings_;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const auto& b : bound)
        b.invoke();
    for (const auto& l : listeners)
        l();
}

// The JSON alone decides the kind, without knowing the operation; argFits compares the two
// afterwards.
OpArg readOpArg(const JsonValue& j, const FieldContext& ctx) {
    if (j.isNull())
        return {};
    // Tested before isNumber so that 3 stays an int and can fit an Int operation, while 3.5
    // becomes a float.
    if (j.isInteger()) {
        if (!fitsInt32(j))
            throw FieldError("expected an int of 32 bits");
        return static_cast<int>(j.integer());
    }
    if (j.isNumber())
        return readFloat(j);
    if (j.isString())
        return std::string(j.string());
    // The key must stand alone: an object with a second key is refused, not partly read.
    if (const auto object = j.find("object"); object && j.size() == 1 && object->isString())
        return Ref<SceneObject>(ctx.object(object->string()));
    throw FieldError("expected an argument: an int, a number, a string or {\"object\": PATH}");
}

bool argFits(const OpArg& arg, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return std::holds_alternative<std::monostate>(arg);
        case ArgKind::Int:
            return std::holds_alternative<int>(arg);
        case ArgKind::Float:
            // The one widening allowed. A float is not accepted for Int, so 2.5 is never cut to 2.
            return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
        case ArgKind::String:
            return std::holds_alternative<std::string>(arg);
        case ArgKind::Object:
            return std::holds_alternative<Ref<SceneObject>>(arg);
    }
    return false;
}

void FieldCodec<Event>::read(Event& v, const JsonValue& j, const FieldContext& ctx) {
    if (!j.isArray())
        throw FieldError("expected a list of bindings");
    // Replaces what was there, listeners added by code included, so those must be added after
    // loading. If a binding is refused, the ones before it stay in place.
    v = Event();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const JsonValue b = j[i];
        const std::string where = "binding " + std::to_string(i) + ": ";
        const auto targetPath = b.find("target");
        const auto callText = b.find("call");
        if (!targetPath || !callText || !targetPath->isString() || !callText->isString())
            throw FieldError(where +
                             "expected {\"target\": PATH, \"call\": \"Component.Operation\"}");
        const std::string call(callText->string());
        // Splits at the first dot: "Door.Open" gives "Door" and "Open", and "A.B.C" would look for
        // an operation "B.C" on "A".
        const auto dot = call.find('.');
        if (dot == std::string::npos)
            throw FieldError(where + "expected \"Component.Operation\", got " + inQuotes(call));
        const std::string typeName = call.substr(0, dot);
        const std::string opName = call.substr(dot + 1);
        Binding binding;
        binding.component = ComponentRegistry::instance().find(typeName);
        if (!binding.component)
            throw FieldError(where + "unknown component " + inQuotes(typeName));
        binding.operation = binding.component->operation(opName);
        if (!binding.operation)
            throw FieldError(where + inQuotes(typeName) + " has no operation " + inQuotes(opName));
        binding.target = ctx.object(targetPath->string());
        // Refused here because Binding::invoke would pass over it silently, and the event would
        // seem to do nothing.
        if (!binding.component->find(*binding.target))
            throw FieldError(where + "the target " + inQuotes(targetPath->string()) + " has no " +
                             typeName);
        try {
            const auto arg = b.find("arg");
            binding.arg = arg ? readOpArg(*arg, ctx) : OpArg{};
        } catch (const FieldError& e) {
            throw FieldError(where + e.what());
        }
        // A missing "arg" leaves the OpArg empty, which fits None alone, so leaving out the
        // argument of an Int operation is an error and not a call with 0.
        if (!argFits(binding.arg, binding.operation->arg))
            throw FieldError(where + call + " takes " + argKindName(binding.operation->arg));
        v.add(std::move(binding));
    }
}

}  // namespace gc
