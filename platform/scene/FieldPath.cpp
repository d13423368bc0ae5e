/*
 * Turns a dotted field path into a checked chain of field descriptions and later follows that
 * chain into a component's memory. parse tests each part against the type's description and throws
 * FieldPathError at the first that doesn't fit, so owner can follow the stored steps without
 * testing them again. The path keeps a pointer to the TypeInfo, which therefore has to outlive it.
 */
#include "platform/scene/FieldPath.h"

#include <charconv>

#include "platform/core/TextFormat.h"

namespace gc {

namespace {

std::optional<std::size_t> readIndex(std::string_view digits) {
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

}  // namespace

FieldPath FieldPath::parse(const TypeInfo& type, std::string_view dotted) {
    FieldPath path;
    path.type_ = &type;
    path.written_ = type.name;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = std::min(dotted.find('.', start), dotted.size());
        std::string_view part = dotted.substr(start, dot - start);
        // An index left by an earlier part means something follows it, as in targets[3].x; only
        // the last part may carry one.
        if (path.index_)
            throw FieldPathError(path.written_ + "[...] is not a record");
        if (const auto open = part.find('['); open != std::string_view::npos) {
            path.index_ = part.back() == ']' && part.size() > open + 1
                              ? readIndex(part.substr(open + 1, part.size() - open - 2))
                              : std::nullopt;
            if (!path.index_)
                throw FieldPathError("bad index in " + inQuotes(part) + ": expected [0], [1], ...");
            part = part.substr(0, open);
        }
        const FieldInfo* field = nullptr;
        if (path.steps_.empty()) {
            field = type.field(part);
        } else {
            if (!path.steps_.back()->recordFields)
                throw FieldPathError(path.written_ + " is not a record");
            field = path.steps_.back()->subfield(part);
        }
        if (!field)
            throw FieldPathError(path.written_ + " has no field " + inQuotes(part));
        path.steps_.push_back(field);
        path.written_ += "." + std::string(part);
        if (path.index_ && !field->length)
            throw FieldPathError(path.written_ + " is not an array");
        if (dot == dotted.size())
            return path;
        start = dot + 1;
    }
}

// For reach.high only reach is entered, giving the record that holds high; a one-step path gives
// what self returns. The component has to be of the type the path was parsed for.
void* FieldPath::owner(Component& component) const {
    void* at = type_->self(component);
    for (std::size_t i = 0; i + 1 < steps_.size(); ++i)
        at = steps_[i]->record(at);
    return at;
}

}  // namespace gc
