/*
 * Lets code that knows a component class just by name reach its fields and operations.
 * ComponentRegistry::describe stores a TypeInfo and returns a builder, whose calls append
 * FieldInfo and OperationInfo entries with the member pointers hidden in lambdas; FieldCodec does
 * the reading from JSON and the turning into text. To use a field, look up the TypeInfo, find the
 * component on the object, take its address through `self` and pass that to the field's functions.
 * They cast from void* unchecked, so the address must be that of the class whose list holds the
 * field.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace gc {

class Event;

// The argument of a bindable operation, as a scene binding or a script gives it.
using OpArg = std::variant<std::monostate, int, float, std::string, Ref<SceneObject>>;
// The one kind of argument an operation declares. An OpArg is matched against it by argFits, where
// Float takes an int too.
enum class ArgKind { None, Int, Float, String, Object };
const char* argKindName(ArgKind kind);

// One scene-set field, type-erased. `owner` points at the exact described type.
struct FieldInfo {
    std::string name;
    std::string expected;  // for error lines: "an int", "a scene object", ...
    bool sceneSet = true;  // false: state the component keeps, readable but not loadable
    // Empty for a field made by `reading`, so look at sceneSet before calling it.
    std::function<void(void* owner, const JsonValue&, const FieldContext&)> read;
    // Set by each of the builder's ways to add a field, unlike the functions below, which are
    // empty where they don't apply.
    std::function<std::string(const void* owner)> text;
    // References: the object referred to; arrays of references: entry `index`.
    std::function<SceneObject*(const void* owner, std::size_t index)> target;
    // Set together with `element`, and only for members that are indexed containers.
    std::function<std::size_t(const void* owner)> length;                // arrays
    std::function<std::string(const void* owner, std::size_t)> element;  // arrays
    std::function<Event*(void* owner)> event;                            // events
    // Gives the address of the record inside its owner. That address, not the owner's, is what the
    // functions in recordFields take.
    std::function<void*(void* owner)> record;                            // records
    // Shared because the record's own `read` holds the same list, and copies of this FieldInfo can
    // then use it too.
    std::shared_ptr<const std::vector<FieldInfo>> recordFields;

    const FieldInfo* subfield(std::string_view name) const;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // The component must be of the class that described the operation: it is cast without a check.
    std::function<void(Component&, const OpArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    // A type_index has no default constructor, so this holds the place until `describe` sets the
    // real type.
    std::type_index type = typeid(void);
    std::function<Component&(SceneObject&)> add;
    std::function<Component*(const SceneObject&)> find;
    // The address to pass as `owner`. With several base classes a component's address as a
    // Component can differ from its address as its own class, so a plain conversion of the
    // Component pointer to void* won't do.
    std::function<void*(Component&)> self;
    std::vector<FieldInfo> fields;
    // A Binding keeps a pointer to an entry here, so all operations must be described before the
    // first binding is read: a later push_back may move the entries.
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
};

// A process-wide static that scripts may read, e.g. timer.gameOver.
struct StaticInfo {
    std::function<std::string()> text;
};

// Left undefined for other types, which makes them fail DescribedRecord below and go through their
// FieldCodec instead.
template <class R>
struct RecordDescription;  // specialise with static void describe(FieldsBuilder<R>&)

// The same field of a base class, reached from the class that is being described.
FieldInfo rebased(FieldInfo field, void* (*toBase)(void*), const void* (*toBaseConst)(const void*));

template <class Owner>
class FieldsBuilder {
  public:
    explicit FieldsBuilder(std::vector<FieldInfo>& out) : out_(out) {}

    template <class M>
    FieldsBuilder& field(std::string name, M Owner::*member);
    // Described for scripts and tests to read; a scene file may not set it.
    template <class M>
    FieldsBuilder& state(std::string name, M Owner::*member) {
        field(std::move(name), member);
        // `field` has just appended its entry, so back() is the one to mark. Its `read` stays set;
        // it is for the caller to honour sceneSet.
        out_.back().sceneSet = false;
        return *this;
    }
    // Read and written through the class's own operations, so that a write from a scene or a
    // script does all that the same write from code does.
    template <class Get, class Set>
    FieldsBuilder& property(std::string name, Get getter, Set setter);
    // State worked out when it is read, through the class's own getter.
    template <class Get>
    FieldsBuilder& reading(std::string name, Get getter);
    // The fields a base class describes, once for every class built on it.
    template <class Base>
    FieldsBuilder& fieldsOf(void (*describe)(FieldsBuilder<Base>&));

  private:
    // The list belongs to the caller and must outlive the builder.
    std::vector<FieldInfo>& out_;
};

// Chooses between the two ways `field` handles a member: field by field as a record, or as one
// value through its codec.
template <class R>
concept DescribedRecord = requires(FieldsBuilder<R>& b) {
    RecordDescription<R>::describe(b);
};

// Every component class describes itself once: its scene-set fields and bindable
// operations. The scene loader, the headless driver and the tests all read this.
class ComponentRegistry {
  public:
    static ComponentRegistry& instance();

    // Repeats the calls of FieldsBuilder so that they return a TypeBuilder. Without that, a chain
    // could not go on to `operation` after its first `field`.
    template <class T>
    class TypeBuilder : public FieldsBuilder<T> {
      public:
        explicit TypeBuilder(TypeInfo& info) : FieldsBuilder<T>(info.fields), info_(info) {}
        template <class M>
        TypeBuilder& field(std::string name, M T::*member) {
            FieldsBuilder<T>::field(std::move(name), member);
            return *this;
        }
        template <class M>
        TypeBuilder& state(std::string name, M T::*member) {
            FieldsBuilder<T>::state(std::move(name), member);
            return *this;
        }
        template <class Get, class Set>
        TypeBuilder& property(std::string name, Get getter, Set setter) {
            FieldsBuilder<T>::property(std::move(name), getter, setter);
            return *this;
        }
        template <class Get>
        TypeBuilder& reading(std::string name, Get getter) {
            FieldsBuilder<T>::reading(std::move(name), getter);
            return *this;
        }
        template <class Base>
        TypeBuilder& fieldsOf(void (*describe)(FieldsBuilder<Base>&)) {
            FieldsBuilder<T>::fieldsOf(describe);
            return *this;
        }
        TypeBuilder& operation(std::string name, void (T::*fn)());
        TypeBuilder& operation(std::string name, void (T::*fn)(int));
        TypeBuilder& operation(std::string name, void (T::*fn)(float));
        TypeBuilder& operation(std::string name, void (T::*fn)(const std::string&));
        TypeBuilder& operation(std::string name, void (T::*fn)(SceneObject*));

      private:
        // The common end of the `operation` overloads, which differ in how they unpack the OpArg.
        TypeBuilder& add(std::string name, ArgKind kind,
                         std::function<void(T&, const OpArg&)> call);
        TypeInfo& info_;
    };

    template <class T>
    TypeBuilder<T> describe(std::string name);

    // Keeps the pointer and reads through it at each request, so the value must live as long as
    // the registry is asked for it. The key is owner, dot, name, as in timer.gameOver; describing
    // the same key again replaces the entry.
    template <class V>
    void describeStatic(const std::string& owner, const std::string& name, const V* value) {
        statics_[owner + "." + name] = {[value] { return FieldCodec<V>::text(*value); }};
    }
    // One worked out when it is read, e.g. from a handle the static holds.
    template <class Read>
    void describeStaticReading(const std::string& owner, const std::string& name, Read read) {
        using V = decltype(read());
        // `read` is copied into the entry and run again at each request, so what it captures must
        // stay valid.
        statics_[owner + "." + name] = {[read] { return FieldCodec<V>::text(read()); }};
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* typeOf(const Component& c) const { return find(std::type_index(typeid(c))); }
    const StaticInfo* findStatic(std::string_view qualifiedName) const;
    std::vector<const TypeInfo*> types() const;

  private:
    // Held by pointer so that a TypeInfo keeps its address while the list grows; builders and
    // bindings refer to it directly.
    std::vector<std::unique_ptr<TypeInfo>> types_;
    // The transparent comparison lets findStatic search with a string_view without making a
    // string.
    std::map<std::string, StaticInfo, std::less<>> statics_;
};

// ---- templates ----

template <class Owner>
template <class M>
FieldsBuilder<Owner>& FieldsBuilder<Owner>::field(std::string name, M Owner::*member) {
    FieldInfo f;
    f.name = std::move(name);
    // The cast assumes that `o` came from an Owner pointer. A derived object's address may be
    // different, which is why inherited fields go through `rebased`.
    auto get = [member](void* o) -> M& { return static_cast<Owner*>(o)->*member; };
    auto cget = [member](const void* o) -> const M& {
        return static_cast<const Owner*>(o)->*member;
    };
    if constexpr (DescribedRecord<M>) {
        // The record's fields are described here and now, once for this member. A record within a
        // record comes back through this same function.
        auto sub = std::make_shared<std::vector<FieldInfo>>();
        FieldsBuilder<M> nested(*sub);
        RecordDescription<M>::describe(nested);
        f.expected = "a record";
        f.recordFields = sub;
        f.record = [get](void* o) -> void* { return &get(o); };
        // Sets the fields the JSON names and leaves the others as they are. Entries are applied
        // one by one, so when a later one is refused the earlier ones have already been written.
        f.read = [get, sub](void* o, const JsonValue& j, const FieldContext& ctx) {
            if (!j.isObject())
                throw FieldError("expected a record { field: value }");
            for (const JsonValue entry : j) {
                const std::string key(entry.key());
                const FieldInfo* s = nullptr;
                for (const auto& candidate : *sub)
                    if (candidate.name == key)
                        s = &candidate;
                if (!s)
                    throw FieldError("no field " + inQuotes(key) + " in the record");
                // Must come before the call of `read`, which is empty for a field made by
                // `reading` and would throw std::bad_function_call instead of a FieldError.
                if (!s->sceneSet)
                    throw FieldError(key + ": state the record keeps; a scene may not set it");
                try {
                    s->read(&get(o), entry, ctx);
                } catch (const FieldError& e) {
                    // Each level puts its key in front, so an error in field b of record a, itself
                    // a field of this record, reads "a: b: " and then the reason.
                    throw FieldError(key + ": " + e.what());
                }
            }
        };
        // The word stands for the whole record; its values are read through recordFields with the
        // address from `record`.
        f.text = [](const void*) { return std::string("record"); };
    } else {
        using Codec = FieldCodec<M>;
        f.expected = Codec::name;
        f.read = [get](void* o, const JsonValue& j, const FieldContext& ctx) {
            Codec::read(get(o), j, ctx);
        };
        f.text = [cget](const void* o) { return Codec::text(cget(o)); };
        if constexpr (ReferenceCodec<M>) {
            f.target = [cget](const void* o, std::size_t) { return Codec::target(cget(o)); };
        }
        // An event is recognised by its members, not by name, because Event is only declared here:
        // its own header includes this one.
        if constexpr (requires(M & m) {
                          m.invoke();
                          m.bindings();
                      }) {
            f.event = [get](void* o) -> Event* { return &get(o); };
        }
        // Whatever can be sized and indexed and names its value_type counts as an array. A
        // std::string would pass as well, but it is a single value and is kept out.
        if constexpr (requires(const M& m) {
                          m.size();
                          m[0];
                          typename M::value_type;
                      } &&
                      !std::is_same_v<M, std::string>) {
            using E = typename M::value_type;
            f.length = [cget](const void* o) { return cget(o).size(); };
            f.element = [cget](const void* o, std::size_t i) -> std::string {
                const M& v = cget(o);
                // An index past the end gives empty text rather than an error, so check `length`
                // to tell it from an entry whose text is empty.
                return i < v.size() ? FieldCodec<E>::text(v[i]) : std::string();
            };
            if constexpr (ReferenceCodec<E>) {
                // For an array the index picks the entry, with null past the end; for a single
                // reference, above, it is ignored.
                f.target = [cget](const void* o, std::size_t i) -> SceneObject* {
                    const M& v = cget(o);
                    return i < v.size() ? FieldCodec<E>::target(v[i]) : nullptr;
                };
            }
        }
    }
    out_.push_back(std::move(f));
    return *this;
}

// No event, array or record functions are set here: the value is handled whole, as text, JSON and,
// for a reference, its target.
template <class Owner>
template <class Get, class Set>
FieldsBuilder<Owner>& FieldsBuilder<Owner>::property(std::string name, Get getter, Set setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const Owner&>>;
    static_assert(std::is_invocable_v<Set, Owner&, V>, "the setter must take the getter's value");
    using Codec = FieldCodec<V>;
    FieldInfo f;
    f.name = std::move(name);
    f.expected = Codec::name;
    auto get = [getter](const void* o) -> V {
        return std::invoke(getter, *static_cast<const Owner*>(o));
    };
    // A value that is refused never reaches the setter.
    f.read = [get, setter](void* o, const JsonValue& j, const FieldContext& ctx) {
        // Starts from the present value, so any part the codec leaves alone goes back to the
        // setter unchanged.
        V value = get(o);
        Codec::read(value, j, ctx);
        std::invoke(setter, *static_cast<Owner*>(o), std::move(value));
    };
    f.text = [get](const void* o) { return Codec::text(get(o)); };
    if constexpr (ReferenceCodec<V>) {
        f.target = [get](const void* o, std::size_t) { return Codec::target(get(o)); };
    }
    out_.push_back(std::move(f));
    return *this;
}

template <class Owner>
template <class Get>
FieldsBuilder<Owner>& FieldsBuilder<Owner>::reading(std::string name, Get getter) {
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const Owner&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.expected = FieldCodec<V>::name;
    // Goes with the empty `read`: there is no setter to pass a value to.
    f.sceneSet = false;
    f.text = [getter](const void* o) {
        return FieldCodec<V>::text(std::invoke(getter, *static_cast<const Owner*>(o)));
    };
    out_.push_back(std::move(f));
    return *this;
}

template <class Owner>
template <class Base>
FieldsBuilder<Owner>& FieldsBuilder<Owner>::fieldsOf(void (*describe)(FieldsBuilder<Base>&)) {
    static_assert(std::is_base_of_v<Base, Owner>, "fieldsOf takes a base class's fields");
    // Collected apart from the owner's list, because these functions expect the address of a Base
    // and must be wrapped before they join it.
    std::vector<FieldInfo> shared;
    FieldsBuilder<Base> builder(shared);
    describe(builder);
    // The void* has to become an Owner before it becomes a Base, so that the compiler can apply
    // the offset: with Base 16 bytes into Owner, address 1000 becomes 1016. The lambdas capture
    // nothing, which lets them pass as the plain function pointers `rebased` takes.
    for (auto& f : shared)
        out_.push_back(rebased(
            std::move(f),
            [](void* o) -> void* { return static_cast<Base*>(static_cast<Owner*>(o)); },
            [](const void* o) -> const void* {
                return static_cast<const Base*>(static_cast<const Owner*>(o));
            }));
    return *this;
}

// The entry is in the registry before the builder is returned, so it can be found while its fields
// are still being added. Nothing stops a name from being described twice; `find` then returns the
// first.
template <class T>
ComponentRegistry::TypeBuilder<T> ComponentRegistry::describe(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(T));
    info->add = [](SceneObject& o) -> Component& { return o.addComponent<T>(); };
    info->find = [](const SceneObject& o) -> Component* { return o.getComponent<T>(); };
    info->self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    types_.push_back(std::move(info));
    return TypeBuilder<T>(*types_.back());
}

template <class T>
ComponentRegistry::TypeBuilder<T>& ComponentRegistry::TypeBuilder<T>::add(
    std::string name, ArgKind kind, std::function<void(T&, const OpArg&)> call) {
    // The cast is right only for a component obtained through this type's own `find` or `add`, as
    // Binding::invoke does.
    info_.operations.push_back({std::move(name), kind, [call](Component& c, const OpArg& a) {
                                    call(static_cast<T&>(c), a);
                                }});
    return *this;
}

template <class T>
auto ComponentRegistry::TypeBuilder<T>::operation(std::string name, void (T::*fn)())
    -> TypeBuilder& {
    return add(std::move(name), ArgKind::None, [fn](T& t, const OpArg&) { (t.*fn)(); });
}

template <class T>
auto ComponentRegistry::TypeBuilder<T>::operation(std::string name, void (T::*fn)(int))
    -> TypeBuilder& {
    return add(std::move(name), ArgKind::Int, [fn](T& t, const OpArg& a) {
        // Zero stands in when the OpArg holds something else, which can happen to a caller that
        // hasn't asked argFits first.
        const int* v = std::get_if<int>(&a);
        (t.*fn)(v ? *v : 0);
    });
}

template <class T>
auto ComponentRegistry::TypeBuilder<T>::operation(std::string name, void (T::*fn)(float))
    -> TypeBuilder& {
    // A whole number in JSON arrives as an int, so "arg": 3 must reach fn as 3.0f and not fall
    // through to zero.
    return add(std::move(name), ArgKind::Float, [fn](T& t, const OpArg& a) {
        if (const float* f = std::get_if<float>(&a))
            (t.*fn)(*f);
        else if (const int* i = std::get_if<int>(&a))
            (t.*fn)(static_cast<float>(*i));
        else
            (t.*fn)(0.0f);
    });
}

template <class T>
auto ComponentRegistry::TypeBuilder<T>::operation(std::string name,
                                                  void (T::*fn)(const std::string&))
    -> TypeBuilder& {
    return add(std::move(name), ArgKind::String, [fn](T& t, const OpArg& a) {
        const std::string* s = std::get_if<std::string>(&a);
        (t.*fn)(s ? *s : std::string());
    });
}

template <class T>
auto ComponentRegistry::TypeBuilder<T>::operation(std::string name, void (T::*fn)(SceneObject*))
    -> TypeBuilder& {
    // fn has to accept null: it gets that for an argument of another kind and for a reference that
    // yields no object.
    return add(std::move(name), ArgKind::Object, [fn](T& t, const OpArg& a) {
        const Ref<SceneObject>* r = std::get_if<Ref<SceneObject>>(&a);
        (t.*fn)(r ? r->get() : nullptr);
    });
}

}  // namespace gc
