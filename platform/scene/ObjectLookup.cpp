/*
 * Resolves the object paths that scripts write, such as //NAME, @TYPE.FIELD, #TAG, !TYPE.OP(ARG)
 * or a name at the root, each followed by /child steps. Finder does the work in two stages: head
 * interprets the first form and reports where it ends, then tail walks down the children. The same
 * code serves two modes: live searches the running scene, while the other tests only form and
 * registered names and yields null objects. Failures travel as LookupError and become a message in
 * ObjectLookup::find and check. findByNames stands apart and knows plain names only.
 */
#include "platform/scene/ObjectLookup.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Event.h"
#include "platform/scene/FieldPath.h"

namespace gc {
namespace {

// Thrown by the helpers below and caught in ObjectLookup::find and check, which pass its text on.
// Errors of other types would escape them, hence the conversion of FieldPathError in byComponent.
struct LookupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// !TYPE.OP(!TYPE.OP(...)) deeper than any script needs.
constexpr int kMaxArgumentDepth = 8;

// "[I]" as a whole: the index, else nullopt.
std::optional<std::size_t> indexSegment(std::string_view s) {
    // The shortest index is [0], three characters. The unsigned parse refuses a sign, so [-1]
    // gives nullopt, as do [x] and a number too large for size_t.
    if (s.size() < 3 || s.front() != '[' || s.back() != ']')
        return std::nullopt;
    const std::string_view digits = s.substr(1, s.size() - 2);
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Splits "NAME[I]" into NAME and I; a name without a trailing index is returned whole.
std::pair<std::string_view, std::optional<std::size_t>> splitIndex(std::string_view s) {
    const auto open = s.rfind('[');
    if (open == std::string_view::npos || s.back() != ']')
        return {s, std::nullopt};
    // For lamp[2] the bracket is at 4, so [2] is read and lamp remains. Unlike a path segment,
    // where [x] counts as a name, a bad index here is an error.
    const auto index = indexSegment(s.substr(open));
    if (!index)
        throw LookupError("bad index in " + inQuotes(s) + ": expected [0], [1], ...");
    return {s.substr(0, open), index};
}

// Every live object in scene order until `visit` returns true.
SceneObject* firstWhere(const std::function<bool(SceneObject&)>& match) {
    SceneObject* found = nullptr;
    Engine::current().forEachObject([&](SceneObject& o) {
        if (match(o))
            found = &o;
        // True keeps the walk going, so `match` isn't called again after its first hit.
        // byComponent and byTag depend on that: their lambdas leave state behind from the last
        // call.
        return found == nullptr;
    });
    return found;
}

const TypeInfo& typeNamed(const ComponentRegistry& registry, std::string_view name) {
    const TypeInfo* t = registry.find(name);
    if (!t)
        throw LookupError("unknown component type " + inQuotes(name));
    return *t;
}

// Declared early because the two call each other: Finder::bound hands its argument to parseArg,
// which goes back to a Finder for object paths.
class Finder;
// An argument as scripts write it: 3, 1.5, "main", or an object path form.
OpArg parseArg(std::string_view text, const Finder& finder);

// Compares a binding's stored argument with the one written in the path. Numbers may differ in
// type, so a bound 3 matches a written 3.0, while a number never equals a string.
bool argEquals(const OpArg& bound, const OpArg& wanted) {
    const auto number = [](const OpArg& a) -> std::optional<float> {
        if (const int* i = std::get_if<int>(&a))
            return static_cast<float>(*i);
        if (const float* f = std::get_if<float>(&a))
            return *f;
        return std::nullopt;
    };
    // Two ints are compared before any conversion: as floats, 16777217 and 16777216 would be
    // equal.
    if (std::holds_alternative<int>(bound) && std::holds_alternative<int>(wanted))
        return std::get<int>(bound) == std::get<int>(wanted);
    if (const auto b = number(bound), w = number(wanted); b && w)
        return *b == *w;
    if (const auto* b = std::get_if<std::string>(&bound))
        if (const auto* w = std::get_if<std::string>(&wanted))
            return *b == *w;
    // An empty bound reference matches nothing, not even another empty one.
    if (const auto* b = std::get_if<Ref<SceneObject>>(&bound))
        if (const auto* w = std::get_if<Ref<SceneObject>>(&wanted))
            return b->get() && b->get() == w->get();
    return false;
}

// A null `arg` accepts a binding whatever its argument. Type and operation are compared by name,
// so the descriptors need not be the same objects.
bool bindsCall(const Event& event, const TypeInfo& type, const OperationInfo& op,
               const OpArg* arg) {
    for (const Binding& b : event.bindings()) {
        if (!b.component || !b.operation)
            continue;
        if (b.component->name != type.name || b.operation->name != op.name)
            continue;
        if (!arg || argEquals(b.arg, *arg))
            return true;
    }
    return false;
}

// Event fields may sit inside described records, so the walk follows them down.
bool fieldsBind(const std::vector<FieldInfo>& fields, void* owner, const TypeInfo& type,
                const OperationInfo& op, const OpArg* arg) {
    // `owner` has to be the component or record that `fields` describes, since the accessors work
    // on that untyped pointer; the recursion therefore passes f.record(owner) along with the
    // record's own fields.
    for (const FieldInfo& f : fields) {
        if (f.event) {
            if (const Event* e = f.event(owner); e && bindsCall(*e, type, op, arg))
                return true;
        } else if (f.record && f.recordFields) {
            if (fieldsBind(*f.recordFields, f.record(owner), type, op, arg))
                return true;
        }
    }
    return false;
}

// Reads a path form and, when `live`, finds its object in the running scene; otherwise
// only checks the form and its names against the registry and finds nothing.
class Finder {
  public:
    Finder(const ComponentRegistry& registry, bool live) : registry_(registry), live_(live) {}

    // For an object argument inside a path: each level reads its text again.
    Finder nested() const {
        // The outermost Finder has depth 0 and each object argument adds one, so eight nested
        // levels pass and a ninth throws. The mode is handed down, so a check never touches the
        // scene through an argument.
        if (depth_ == kMaxArgumentDepth)
            throw LookupError("object arguments nested more than " +
                              std::to_string(kMaxArgumentDepth) + " deep");
        Finder inner(registry_, live_);
        inner.depth_ = depth_ + 1;
        return inner;
    }

    SceneObject* find(std::string_view path) const {
        // head calls path.front(), which needs at least one character.
        if (path.empty())
            throw LookupError("an empty object path");
        std::size_t rest = 0;
        SceneObject* at = head(path, rest);
        return tail(at, path, rest);
    }

  private:
    // The object named by the form at the start of `path`; `rest` is where the tail starts.
    SceneObject* head(std::string_view path, std::size_t& rest) const {
        if (path.starts_with("//")) {
            // In //door/lamp the next slash is at 6, so the name is the four characters from 2 and
            // the tail starts at 6. Without a further slash, `rest` is the path's length and tail
            // has nothing to do.
            rest = std::min(path.find('/', 2), path.size());
            const std::string_view name = path.substr(2, rest - 2);
            if (name.empty())
                throw LookupError("expected //NAME, got " + inQuotes(path));
            if (!live_)
                return nullptr;
            SceneObject* o = firstWhere(
                [&](SceneObject& s) { return s.activeInHierarchy() && s.name() == name; });
            if (!o)
                throw LookupError("no active object named " + inQuotes(name));
            return o;
        }
        // Taken before the split at the first slash, because an argument may contain slashes
        // itself, as in !Door.open("a/b"). bound finds its own end and sets `rest`.
        if (path.front() == '!')
            return bound(path, rest);
        rest = std::min(path.find('/'), path.size());
        const std::string_view word = path.substr(0, rest);
        if (path.front() == '@')
            return byComponent(word.substr(1));
        if (path.front() == '#')
            return byTag(word.substr(1));
        if (!live_)
            return nullptr;

        const auto roots = Engine::current().roots();
        // An index is tried before names, so a root actually called [0] can't be reached by that
        // name. Unlike the //, # and ! forms, root lookups don't ask whether the object is active.
        if (const auto index = indexSegment(word)) {
            if (*index >= roots.size())
                throw LookupError("no root object [" + std::to_string(*index) + "] (there are " +
                                  std::to_string(roots.size()) + ")");
            return roots[*index];
        }
        // The first root of that name wins, and a later failure in tail doesn't come back to try
        // another with the same name.
        for (SceneObject* r : roots)
            if (r->name() == word)
                return r;
        throw LookupError("no object named " + inQuotes(word) + " at the scene's root");
    }

    SceneObject* tail(SceneObject* at, std::string_view path, std::size_t pos) const {
        while (pos < path.size()) {
            // path[pos] is '/'.
            const std::size_t end = std::min(path.find('/', pos + 1), path.size());
            const std::string_view seg = path.substr(pos + 1, end - pos - 1);
            // Catches doubled and trailing slashes: in hall/ the slash is at 4 and the end at 5,
            // which leaves an empty segment.
            if (seg.empty())
                throw LookupError("an empty name in " + inQuotes(path));
            pos = end;
            // When only checking, `at` is null and must not be followed; the loop goes on just to
            // test the remaining segments.
            if (!live_)
                continue;
            if (const auto index = indexSegment(seg)) {
                SceneObject* c = at->child(*index);
                if (!c)
                    throw LookupError(inQuotes(at->path()) + " has no child [" +
                                      std::to_string(*index) + "] (it has " +
                                      std::to_string(at->childCount()) + ")");
                at = c;
            } else {
                SceneObject* c = at->findChild(seg);
                if (!c)
                    throw LookupError("no object named " + inQuotes(seg) + " under " +
                                      inQuotes(at->path()));
                at = c;
            }
        }
        return at;
    }

    // @TYPE, @TYPE.FIELD, @TYPE.FIELD[I], @TYPE.RECORD.FIELD...
    SceneObject* byComponent(std::string_view form) const {
        const auto dot = form.find('.');
        const TypeInfo& type = typeNamed(registry_, form.substr(0, dot));
        std::optional<FieldPath> field;
        if (dot != std::string_view::npos) {
            try {
                field = FieldPath::parse(type, form.substr(dot + 1));
            } catch (const FieldPathError& e) {
                throw LookupError(e.what());
            }
            const std::string& shown = field->written();
            // `target` is set only on fields that refer to objects. An index on a field that isn't
            // an array was already refused by FieldPath::parse, so only the missing index is left
            // to test.
            if (!field->field().target)
                throw LookupError(inQuotes(shown) + " does not refer to an object");
            if (field->field().length && !field->index())
                throw LookupError(inQuotes(shown) + " is an array: give an index, e.g. [0]");
        }
        if (!live_)
            return nullptr;

        // Filled in by the lambda as a side effect; when the walk stops at a carrier, it holds
        // that object's component, which field->owner needs below.
        Component* component = nullptr;
        SceneObject* carrier = firstWhere([&](SceneObject& o) {
            component = type.find(o);
            return component != nullptr;
        });
        if (!carrier)
            throw LookupError("no object carries a " + type.name);
        if (!field)
            return carrier;
        void* owner = field->owner(*component);
        const std::size_t index = field->index().value_or(0);
        if (field->index()) {
            // The length is read from the component at each lookup, so the index is tested against
            // the array as it is now, before `target` uses it.
            const std::size_t n = field->field().length(owner);
            if (index >= n)
                throw LookupError(inQuotes(field->written()) + " has " + std::to_string(n) +
                                  " entries, no [" + std::to_string(index) + "]");
        }
        SceneObject* o = field->field().target(owner, index);
        // Only the first carrier in scene order is looked at. If its field is empty the lookup
        // fails, even if another carrier's field is set.
        if (!o)
            throw LookupError(inQuotes(form) + " refers to no object");
        return o;
    }

    // #TAG, #TAG[I]
    SceneObject* byTag(std::string_view form) const {
        // Not a structured binding: clang 14 cannot capture one in the lambda below.
        const auto split = splitIndex(form);
        const std::string_view tag = split.first;
        const auto index = split.second;
        if (tag.empty())
            throw LookupError("expected #TAG, got " + inQuotes(form));
        if (!live_)
            return nullptr;
        std::size_t seen = 0;
        const std::size_t wanted = index.value_or(0);
        SceneObject* o = firstWhere([&](SceneObject& s) {
            // The order of the tests matters: `seen` advances only for active objects with the
            // tag. With #lamp[2] the first two compare 0 and 1 with 2 and are passed over, and the
            // third is returned.
            return s.activeInHierarchy() && s.tag() == tag && seen++ == wanted;
        });
        if (o)
            return o;
        // After a miss, `seen` is the number of all active objects with the tag, so it can go
        // straight into the message.
        if (seen == 0)
            throw LookupError("no active object tagged " + inQuotes(tag));
        throw LookupError("only " + std::to_string(seen) + " active objects tagged " +
                          inQuotes(tag) + ", no [" + std::to_string(wanted) + "]");
    }

    // !TYPE.OP, !TYPE.OP(ARG)
    SceneObject* bound(std::string_view path, std::size_t& rest) const {
        std::size_t i = 1;
        while (i < path.size() && path[i] != '(' && path[i] != '/')
            ++i;
        const std::string_view call = path.substr(1, i - 1);
        std::optional<OpArg> arg;
        std::string argText;
        // In !Door.open(3)/lamp the name ends at 10 and the parenthesis closes at 12, so the
        // argument is 3 and the tail starts at 13. The argument is parsed when only checking too,
        // so mistakes inside it are found without a scene.
        if (i < path.size() && path[i] == '(') {
            const std::size_t close = closingParen(path, i);
            argText = std::string(path.substr(i + 1, close - i - 1));
            arg = parseArg(argText, *this);
            i = close + 1;
            if (i < path.size() && path[i] != '/')
                throw LookupError("expected '/' after the argument in " + inQuotes(path));
        }
        rest = i;
        const auto dot = call.find('.');
        // Both sides of the first dot need text: Door, .open and Door. are refused.
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == call.size())
            throw LookupError("expected !COMPONENT.OPERATION, got " + inQuotes(path.substr(0, i)));
        const TypeInfo& type = typeNamed(registry_, call.substr(0, dot));
        const OperationInfo* op = type.operation(call.substr(dot + 1));
        if (!op)
            throw LookupError(inQuotes(type.name) + " has no operation " +
                              inQuotes(call.substr(dot + 1)));
        if (!live_)
            return nullptr;
        SceneObject* o = firstWhere([&](SceneObject& s) {
            if (!s.activeInHierarchy())
                return false;
            for (const auto& c : s.components()) {
                // Components the registry has no type for are skipped, as their fields can't be
                // listed.
                const TypeInfo* t = registry_.typeOf(*c);
                if (t && fieldsBind(t->fields, t->self(*c), type, *op, arg ? &*arg : nullptr))
                    return true;
            }
            return false;
        });
        if (!o)
            throw LookupError("no active object binds " + std::string(call) +
                              (arg ? "(" + argText + ")" : ""));
        return o;
    }

    // `open` has to be the position of a '(', which brings the depth to 1 in the first round. In
    // (!Key.use(")")) the depth goes to 2, the quoted parenthesis is ignored, and the last one
    // brings it back to 0.
    static std::size_t closingParen(std::string_view path, std::size_t open) {
        int depth = 0;
        bool inString = false;
        for (std::size_t i = open; i < path.size(); ++i) {
            const char ch = path[i];
            if (inString) {
                // Steps over the escaped character, so \" doesn't end the string.
                if (ch == '\\')
                    ++i;
                else if (ch == '"')
                    inString = false;
            } else if (ch == '"') {
                inString = true;
            } else if (ch == '(') {
                ++depth;
            } else if (ch == ')' && --depth == 0) {
                return i;
            }
        }
        throw LookupError("no closing ')' in " + inQuotes(path));
    }

    const ComponentRegistry& registry_;
    bool live_;
    int depth_ = 0;
};

// The forms are tried in a fixed order: quoted string, int, float, then object path. An object
// whose name reads as a number therefore can't be given by that bare name.
OpArg parseArg(std::string_view text, const Finder& finder) {
    if (text.empty())
        throw LookupError("an empty argument: leave out the ()");
    if (text.front() == '"') {
        if (text.size() < 2 || text.back() != '"')
            throw LookupError("no closing quote in the argument " + cutShort(text, 100));
        std::string out;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            // A backslash yields the next character as it is, so \" gives a quote and \n the
            // letter n. Right before the closing quote there is nothing left to escape, and the
            // backslash itself is kept.
            if (text[i] == '\\' && i + 2 < text.size())
                ++i;
            out += text[i];
        }
        return out;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    int i = 0;
    // The whole text has to be consumed, so 1.5 goes on to the float step. So does 3000000000,
    // which is beyond an int's range.
    if (auto [p, ec] = std::from_chars(begin, end, i); ec == std::errc() && p == end)
        return i;
    // strtof, not from_chars: the web toolchain's library lacks the floating-point one.
    const std::string copy(text);
    char* stop = nullptr;
    const float f = std::strtof(copy.c_str(), &stop);
    // strtof also accepts words such as inf and nan; the test of the first character leaves those
    // to be read as object names.
    const bool numeric = !copy.empty() && (std::isdigit(static_cast<unsigned char>(copy[0])) ||
                                           copy[0] == '-' || copy[0] == '+' || copy[0] == '.');
    if (numeric && stop == copy.c_str() + copy.size()) {
        // strtof returns infinity for something like 1e50, which is reported here rather than
        // compared with bindings.
        if (!std::isfinite(f))
            throw LookupError("argument " + cutShort(copy, 100) +
                              " is beyond the range of a float");
        return f;
    }
    try {
        return Ref<SceneObject>(finder.nested().find(text));
    } catch (const LookupError& e) {
        throw LookupError("argument " + cutShort(text, 100) + ": " + e.what());
    }
}

}  // namespace

Checked<SceneObject*> ObjectLookup::find(std::string_view path) {
    try {
        // Tested first because the live search goes through Engine::current().
        if (!Engine::exists())
            throw LookupError("no scene is running");
        if (SceneObject* o = Finder(ComponentRegistry::instance(), true).find(path))
            return Checked<SceneObject*>::success(o);
        return Checked<SceneObject*>::failure("nothing has that path");
    } catch (const LookupError& e) {
        return Checked<SceneObject*>::failure(e.what());
    }
}

// Needs no running scene. nullopt means that the form is well made and its types, fields and
// operations are registered, not that an object is there.
std::optional<std::string> ObjectLookup::check(std::string_view path,
                                               const ComponentRegistry& registry) {
    try {
        Finder(registry, false).find(path);
        return std::nullopt;
    } catch (const LookupError& e) {
        return e.what();
    }
}

// Follows plain names from the given roots and returns null on a miss instead of a message.
// Prefixes and indexes have no meaning here: [0] is compared as a name.
SceneObject* ObjectLookup::findByNames(const std::vector<SceneObject*>& roots,
                                       std::string_view path) {
    if (path.empty())
        return nullptr;
    SceneObject* at = nullptr;
    std::size_t start = 0;
    while (true) {
        const auto slash = path.find('/', start);
        // For hall/door the first round takes four characters from 0 and the second starts at 5.
        // There `slash` is npos, and substr clamps the huge count to the end of the path.
        const std::string_view name = path.substr(start, slash - start);
        if (name.empty())
            return nullptr;
        if (!at) {
            for (SceneObject* r : roots)
                if (r && r->name() == name) {
                    at = r;
                    break;
                }
        } else {
            at = at->findChild(name);
        }
        if (!at)
            return nullptr;
        if (slash == std::string_view::npos)
            return at;
        start = slash + 1;
    }
}

}  // namespace gc
