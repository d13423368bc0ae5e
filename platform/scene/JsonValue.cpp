/*
 * Reads single values out of the flat node and text arrays of a JsonTree. The typed accessors
 * check a node's kind before touching its union and throw std::logic_error on a mismatch, so
 * callers test the kind first. Entries are reached by offset into the same node array, and find
 * relies on the tree having sorted each object's entries by key. For error lines, shown lets
 * preview build text up to a budget and then trims it.
 */
#include "platform/scene/JsonValue.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/TextFormat.h"

namespace gc {
namespace {

[[noreturn]] void notA(const char* what) {
    throw std::logic_error(std::string("a JSON value read as ") + what + " is not one");
}

}  // namespace

bool JsonValue::boolean() const {
    if (!isBoolean())
        notA("true or false");
    return node().boolean;
}

// Integers are converted as well, and beyond 2^53 they may round: 9007199254740993 comes back as
// 9007199254740992.
double JsonValue::number() const {
    switch (kind()) {
        case JsonKind::Integer:
            return static_cast<double>(node().integer);
        case JsonKind::Unsigned:
            return static_cast<double>(node().unsignedInteger);
        case JsonKind::Float:
            return node().number;
        default:
            notA("a number");
    }
}

std::int64_t JsonValue::integer() const {
    if (kind() == JsonKind::Integer)
        return node().integer;
    // JsonTree stores whatever fits a signed 64-bit int as Integer, so a node it left Unsigned
    // fails this test and ends in notA.
    if (isUnsigned() &&
        node().unsignedInteger <= std::uint64_t{std::numeric_limits<std::int64_t>::max()})
        return static_cast<std::int64_t>(node().unsignedInteger);
    notA("a signed integer");
}

std::uint64_t JsonValue::unsignedInteger() const {
    if (isUnsigned())
        return node().unsignedInteger;
    if (kind() == JsonKind::Integer && node().integer >= 0)
        return static_cast<std::uint64_t>(node().integer);
    notA("an unsigned integer");
}

std::string_view JsonValue::string() const {
    if (!isString())
        notA("a string");
    return span(node().text);
}

std::size_t JsonValue::size() const {
    return isPrimitive() ? 0 : node().entries.length;
}

JsonValue JsonValue::operator[](std::size_t index) const {
    // A primitive has size 0, so this test also keeps entry from reading its union as a span of
    // entries.
    if (index >= size())
        throw std::out_of_range("a JSON entry beyond the end");
    return entry(index);
}

std::string_view JsonValue::key() const {
    return span(node().key);
}

std::optional<JsonValue> JsonValue::find(std::string_view key) const {
    if (!isObject())
        return std::nullopt;
    const JsonNode* first = nodes_ + node().entries.offset;
    const JsonNode* last = first + node().entries.length;
    // The comparison has to match the one JsonTree's Reader sorts by in close; with another order
    // the search would miss keys that are there.
    const JsonNode* at =
        std::lower_bound(first, last, key,
                         [this](const JsonNode& n, std::string_view k) { return span(n.key) < k; });
    if (at == last || span(at->key) != key)
        return std::nullopt;
    return JsonValue(nodes_, text_, static_cast<std::uint32_t>(at - nodes_));
}

// For a primitive, begin and end share one index, so a loop over it runs zero times.
JsonValue::Iterator JsonValue::begin() const {
    return {nodes_, text_, isPrimitive() ? index_ : node().entries.offset};
}

JsonValue::Iterator JsonValue::end() const {
    return {nodes_, text_, isPrimitive() ? index_ : node().entries.offset + node().entries.length};
}

std::string JsonValue::shown(std::size_t max) const {
    std::string s;
    preview(s, max);
    return cutShort(s, max);
}

void JsonValue::preview(std::string& out, std::size_t max) const {
    if (out.size() > max)
        return;
    switch (kind()) {
        case JsonKind::Null:
            out += "null";
            return;
        case JsonKind::Boolean:
            out += node().boolean ? "true" : "false";
            return;
        case JsonKind::Integer:
            out += std::to_string(node().integer);
            return;
        case JsonKind::Unsigned:
            out += std::to_string(node().unsignedInteger);
            return;
        case JsonKind::Float:
            // std::to_string would print 0.1 as 0.100000; dump writes the short form.
            out += nlohmann::json(node().number).dump();
            return;
        case JsonKind::String:
            out += shownString(string(), max);
            return;
        case JsonKind::Array:
        case JsonKind::Object:
            break;
    }
    out += isArray() ? '[' : '{';
    // Ends once the text has passed `max`, so a huge array costs only its first few entries; shown
    // trims the excess.
    for (std::size_t i = 0; i < size() && out.size() <= max; ++i) {
        if (i > 0)
            out += ',';
        const JsonValue e = entry(i);
        if (isObject()) {
            out += shownString(e.key(), max);
            out += ':';
        }
        e.preview(out, max);
    }
    out += isArray() ? ']' : '}';
}

// One character beyond `max` is kept, so a cut string is still longer than `max` and makes preview
// stop.
std::string shownString(std::string_view text, std::size_t max) {
    // Cut before quoting; whatever a cut leaves of a character is replaced.
    return nlohmann::json(std::string(text.substr(0, max + 1)))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace gc
