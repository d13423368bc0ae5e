#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gc {

enum class JsonKind : std::uint8_t {
    Null,
    Boolean,
    Integer,
    Unsigned,
    Float,
    String,
    Array,
    Object
};

// One value of a JsonTree. Entries of an array or an object lie side by side, so that a
// file costs a handful of allocations rather than one or more per value.
struct JsonNode {
    struct Span {
        std::uint32_t offset;
        std::uint32_t length;
    };
    JsonKind kind = JsonKind::Null;
    Span key{0, 0};  // in the tree's text; empty outside objects
    union {
        bool boolean;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double number;
        Span text;     // strings
        Span entries;  // arrays and objects: offset is the first entry's node
    };
    JsonNode() : integer(0) {}
};

// A read-only view of one value in a JsonTree, valid while the tree lives. Asking a value
// for what it is not (a string of a number) is a fault of the caller and throws.
class JsonValue {
  public:
    JsonValue(const JsonNode* nodes, const char* text, std::uint32_t index)
        : nodes_(nodes), text_(text), index_(index) {}

    JsonKind kind() const { return node().kind; }
    bool isNull() const { return kind() == JsonKind::Null; }
    bool isBoolean() const { return kind() == JsonKind::Boolean; }
    // Signed or unsigned; a number written with a fraction or an exponent is not.
    bool isInteger() const { return kind() == JsonKind::Integer || isUnsigned(); }
    // Only integers too large for a signed 64-bit int come out unsigned.
    bool isUnsigned() const { return kind() == JsonKind::Unsigned; }
    bool isNumber() const { return isInteger() || kind() == JsonKind::Float; }
    bool isString() const { return kind() == JsonKind::String; }
    bool isArray() const { return kind() == JsonKind::Array; }
    bool isObject() const { return kind() == JsonKind::Object; }
    bool isPrimitive() const { return !isArray() && !isObject(); }

    bool boolean() const;
    double number() const;
    std::int64_t integer() const;  // of an unsigned, only when it fits
    std::uint64_t unsignedInteger() const;
    std::string_view string() const;

    // Entries of an array or an object; objects' in the order of their keys.
    std::size_t size() const;
    JsonValue operator[](std::size_t index) const;
    // The name this value stands under in its object; empty elsewhere.
    std::string_view key() const;
    std::optional<JsonValue> find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key).has_value(); }

    class Iterator {
      public:
        Iterator(const JsonNode* nodes, const char* text, std::uint32_t index)
            : nodes_(nodes), text_(text), index_(index) {}
        JsonValue operator*() const { return {nodes_, text_, index_}; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

      private:
        const JsonNode* nodes_;
        const char* text_;
        std::uint32_t index_;
    };
    Iterator begin() const;
    Iterator end() const;

    // As the author wrote it, near enough, and cut short after `max` characters: for error
    // lines, since the value may be huge or deep.
    std::string shown(std::size_t max = 40) const;

  private:
    const JsonNode& node() const { return nodes_[index_]; }
    std::string_view span(JsonNode::Span s) const { return {text_ + s.offset, s.length}; }
    JsonValue entry(std::size_t i) const {
        return {nodes_, text_, static_cast<std::uint32_t>(node().entries.offset + i)};
    }
    void preview(std::string& out, std::size_t max) const;

    const JsonNode* nodes_;
    const char* text_;
    std::uint32_t index_;
};

// A string as JSON writes it, quoted and escaped, cut after `max` characters.
std::string shownString(std::string_view text, std::size_t max = 40);

}  // namespace gc
