/*
 * Answers lookups in the registry by walking its lists in the order of description, so the first
 * match wins; statics are found through a map instead. A name that isn't there gives null, which
 * callers must check. It also adapts a base class's fields to an owner of a derived class.
 */
#include "platform/scene/ComponentRegistry.h"

namespace gc {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "a scene object";
    }
    return "?";
}

// Wraps each function that is set so that it converts the owner's address first. Empty ones stay
// empty, because callers tell from them what the field can do; recordFields needs no change, since
// its functions start from the address that `record` returns.
FieldInfo rebased(FieldInfo f, void* (*toBase)(void*), const void* (*toBaseConst)(const void*)) {
    if (f.read)
        f.read = [read = std::move(f.read), toBase](void* o, const JsonValue& j,
                                                    const FieldContext& ctx) {
            read(toBase(o), j, ctx);
        };
    if (f.text)
        f.text = [text = std::move(f.text), toBaseConst](const void* o) {
            return text(toBaseConst(o));
        };
    if (f.target)
        f.target = [target = std::move(f.target), toBaseConst](const void* o, std::size_t i) {
            return target(toBaseConst(o), i);
        };
    if (f.length)
        f.length = [length = std::move(f.length), toBaseConst](const void* o) {
            return length(toBaseConst(o));
        };
    if (f.element)
        f.element = [element = std::move(f.element), toBaseConst](const void* o, std::size_t i) {
            return element(toBaseConst(o), i);
        };
    if (f.event)
        f.event = [event = std::move(f.event), toBase](void* o) { return event(toBase(o)); };
    if (f.record)
        f.record = [record = std::move(f.record), toBase](void* o) { return record(toBase(o)); };
    return f;
}

// Null both for an unknown name and for a field that isn't a record.
const FieldInfo* FieldInfo::subfield(std::string_view n) const {
    if (!recordFields)
        return nullptr;
    for (const auto& f : *recordFields)
        if (f.name == n)
            return &f;
    return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n)
            return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n)
            return &o;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    // Built on the first call, so descriptions made during static initialisation find it ready
    // whatever the order of the source files.
    static ComponentRegistry registry;
    return registry;
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name)
            return t.get();
    return nullptr;
}

// Matches the exact type: a class that is derived from a described one but not described itself
// gives null.
const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type)
            return t.get();
    return nullptr;
}

const StaticInfo* ComponentRegistry::findStatic(std::string_view qualifiedName) const {
    auto it = statics_.find(qualifiedName);
    return it == statics_.end() ? nullptr : &it->second;
}

// The registry still owns what these pointers refer to.
std::vector<const TypeInfo*> ComponentRegistry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_)
        out.push_back(t.get());
    return out;
}

}  // namespace gc
