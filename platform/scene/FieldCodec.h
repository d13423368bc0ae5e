#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextFormat.h"
#include "platform/core/WakingField.h"
#include "platform/scene/JsonValue.h"

namespace gc {

// A field value that doesn't fit; the loader adds file, object, component and field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a field reader needs from the file being loaded.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // "." the carrier object, "./A", "../A" relative to it; otherwise a path from the
    // scene's roots. Throws FieldError when nothing is there.
    virtual SceneObject* object(std::string_view path) const = 0;
};

// How a field type is read from a scene file and shown as text. Specialise it for
// each type a component may describe; Named gives the word used in error lines.
template <class T>
struct FieldCodec;

// An unsigned one is beyond any signed 64-bit int already.
inline bool fitsInt32(const JsonValue& j) {
    if (j.isUnsigned())
        return false;
    const auto n = j.integer();
    return n >= INT32_MIN && n <= INT32_MAX;
}

template <>
struct FieldCodec<int> {
    static constexpr const char* name = "an int";
    static void read(int& v, const JsonValue& j, const FieldContext&) {
        if (!j.isInteger())
            throw FieldError("expected an int");
        if (!fitsInt32(j))
            throw FieldError("expected an int of 32 bits");
        v = static_cast<int>(j.integer());
    }
    static std::string text(const int& v) { return std::to_string(v); }
};

// Beyond a float's range a number would silently turn into infinity.
inline float readFloat(const JsonValue& j) {
    if (!j.isNumber())
        throw FieldError("expected a number");
    const double d = j.number();
    if (std::fabs(d) > std::numeric_limits<float>::max())
        throw FieldError("expected a number within a float's range");
    return static_cast<float>(d);
}

inline glm::vec3 readFloat3(const JsonValue& j) {
    if (!j.isArray() || j.size() != 3 || !j[0].isNumber() || !j[1].isNumber() || !j[2].isNumber())
        throw FieldError("expected three numbers [x, y, z]");
    return {readFloat(j[0]), readFloat(j[1]), readFloat(j[2])};
}

template <>
struct FieldCodec<float> {
    static constexpr const char* name = "a number";
    static void read(float& v, const JsonValue& j, const FieldContext&) { v = readFloat(j); }
    static std::string text(const float& v) { return shortestFloat(v); }
};

template <>
struct FieldCodec<bool> {
    static constexpr const char* name = "true or false";
    static void read(bool& v, const JsonValue& j, const FieldContext&) {
        if (!j.isBoolean())
            throw FieldError("expected true or false");
        v = j.boolean();
    }
    static std::string text(const bool& v) { return v ? "true" : "false"; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* name = "a string";
    static void read(std::string& v, const JsonValue& j, const FieldContext&) {
        if (!j.isString())
            throw FieldError("expected a string");
        v = j.string();
    }
    static std::string text(const std::string& v) { return v; }
};

template <>
struct FieldCodec<glm::vec3> {
    static constexpr const char* name = "three numbers";
    static void read(glm::vec3& v, const JsonValue& j, const FieldContext&) { v = readFloat3(j); }
    static std::string text(const glm::vec3& v) {
        return shortestFloat(v.x) + " " + shortestFloat(v.y) + " " + shortestFloat(v.z);
    }
};

template <>
struct FieldCodec<glm::vec2> {
    static constexpr const char* name = "two numbers";
    static void read(glm::vec2& v, const JsonValue& j, const FieldContext&) {
        if (!j.isArray() || j.size() != 2 || !j[0].isNumber() || !j[1].isNumber())
            throw FieldError("expected two numbers [x, y]");
        v = {static_cast<float>(j[0].number()), static_cast<float>(j[1].number())};
    }
    static std::string text(const glm::vec2& v) {
        return shortestFloat(v.x) + " " + shortestFloat(v.y);
    }
};

// A colour: [r, g, b] (opaque) or [r, g, b, a], channels from 0 to 1.
template <>
struct FieldCodec<glm::vec4> {
    static constexpr const char* name = "a colour";
    static void read(glm::vec4& v, const JsonValue& j, const FieldContext&) {
        const bool shaped = j.isArray() && (j.size() == 3 || j.size() == 4);
        bool numbers = shaped;
        for (std::size_t i = 0; numbers && i < j.size(); ++i)
            numbers = j[i].isNumber();
        if (!numbers)
            throw FieldError("expected a colour [r, g, b] or [r, g, b, a]");
        const auto channel = [&](std::size_t i) { return static_cast<float>(j[i].number()); };
        v = {channel(0), channel(1), channel(2), j.size() == 4 ? channel(3) : 1.0f};
    }
    static std::string text(const glm::vec4& v) {
        return shortestFloat(v.x) + " " + shortestFloat(v.y) + " " + shortestFloat(v.z) + " " +
               shortestFloat(v.w);
    }
};

// An enum that scene files write by name: a FieldCodec<E> derives from it with its table of
// names and gives its `name`, which also says what a bad value should have been.
template <class E, const auto& names>
struct NamedEnumCodec {
    static void read(E& v, const JsonValue& j, const FieldContext&) {
        if (j.isString())
            for (const auto& [text, value] : names)
                if (j.string() == text) {
                    v = value;
                    return;
                }
        throw FieldError(std::string("expected ") + FieldCodec<E>::name);
    }
    static std::string text(const E& v) {
        for (const auto& [text, value] : names)
            if (value == v)
                return text;
        return "?";
    }
};

inline std::string referenceText(const SceneObject* o) {
    return o ? o->path() : "none";
}

template <>
struct FieldCodec<Ref<SceneObject>> {
    static constexpr const char* name = "a scene object";
    static void read(Ref<SceneObject>& v, const JsonValue& j, const FieldContext& ctx) {
        if (j.isNull()) {
            v = nullptr;
            return;
        }
        if (!j.isString())
            throw FieldError("expected a scene object path or null");
        v = ctx.object(j.string());
    }
    static std::string text(const Ref<SceneObject>& v) { return referenceText(v.get()); }
    static SceneObject* target(const Ref<SceneObject>& v) { return v.get(); }
};

// A component reference is written as the path of the object that carries it.
template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
    static constexpr const char* name = "a scene object with the component";
    static void read(Ref<C>& v, const JsonValue& j, const FieldContext& ctx) {
        if (j.isNull()) {
            v = nullptr;
            return;
        }
        if (!j.isString())
            throw FieldError("expected a scene object path or null");
        SceneObject* o = ctx.object(j.string());
        C* c = o->getComponent<C>();
        if (!c)
            throw FieldError("the object at " + inQuotes(j.string()) +
                             " has no component of the referenced type");
        v = c;
    }
    static std::string text(const Ref<C>& v) { return referenceText(v ? &v->object() : nullptr); }
    static SceneObject* target(const Ref<C>& v) { return v ? &v->object() : nullptr; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr const char* name = "an array";
    static void read(std::vector<E>& v, const JsonValue& j, const FieldContext& ctx) {
        if (!j.isArray())
            throw FieldError("expected an array");
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<E>::read(v[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static std::string text(const std::vector<E>& v) { return std::to_string(v.size()); }
};

template <class T>
concept ReferenceCodec = requires(const T& v) {
    { FieldCodec<T>::target(v) } -> std::convertible_to<SceneObject*>;
};

// Written as its value is; a write wakes the component it belongs to.
template <class T>
struct FieldCodec<WakingField<T>> {
    static constexpr const char* name = FieldCodec<T>::name;
    static void read(WakingField<T>& v, const JsonValue& j, const FieldContext& ctx) {
        T value = v.value();
        FieldCodec<T>::read(value, j, ctx);
        v = std::move(value);
    }
    static std::string text(const WakingField<T>& v) { return FieldCodec<T>::text(v.value()); }
    static SceneObject* target(const WakingField<T>& v) requires ReferenceCodec<T> {
        return FieldCodec<T>::target(v.value());
    }
};

}  // namespace gc
