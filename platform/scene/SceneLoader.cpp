/*
 * Turns JSON scene and template files under a content directory into trees of SceneObject with
 * their components attached. Loading runs in two passes within one Builder: the first walks the
 * JSON, expands templates recursively, creates objects and components and queues the field values;
 * the second reads the queue, so a field may refer to an object that stands later in the file.
 * Queue entries point at sources and paths the Builder owns, so it has to live until readFields
 * returns. Counters shared by nested templates bound the work. Errors found in a file go through
 * fail, which throws one line naming the file chain, object, component and field.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/TextFormat.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldPath.h"
#include "platform/scene/JsonTree.h"

namespace gc {
namespace {

namespace fs = std::filesystem;

// Deeper nesting is refused rather than risking the stack on a hostile file.
constexpr int kMaxDepth = 200;
// Far beyond any scene of the game; templates that instantiate each other many times over
// reach it in a fraction of a second instead of building billions of objects.
constexpr std::size_t kMaxObjects = 100'000;
// The same for what instances carry besides objects: components, field values.
constexpr std::size_t kMaxValues = 1'000'000;
// Layers are bits of a 32-bit mask.
constexpr int kMaxLayer = 31;

// A file that content came from and, for a template, the instance that brought it in.
struct Source {
    std::string kind;  // "scene" or "template"
    std::string file;
    // Links each source to the file that asked for it, outwards. Null for a scene file and for a
    // template instantiated at run time, which ends the chain.
    const Source* from = nullptr;
    std::string fromPath;  // where the instance stands in `from`
};

// Walks the `from` links from the inside out. For template B used at "X" in template A, itself
// used at "Y" in scene S, the result is: template B (instance "X" in template A, instance "Y" in
// scene S).
std::string describeSource(const Source& s) {
    std::string out = s.kind + " " + s.file;
    if (!s.from)
        return out;
    out += " (";
    for (const Source* at = &s; at->from; at = at->from) {
        if (at != &s)
            out += ", ";
        out += "instance \"" + at->fromPath + "\" in " + at->from->kind + " " + at->from->file;
    }
    return out + ")";
}

// Keeps an error to a single line whatever the names and messages in it contain; "\r\n" becomes
// two spaces.
std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    return s;
}

// Builds "source: object: component: field: what", leaving out the empty parts, so callers pass {}
// for whatever isn't known yet. It always throws, and callers rely on that: code after a failed
// check uses the checked value without another test.
[[noreturn]] void fail(const Source& src, std::string_view object, std::string_view component,
                       std::string_view field, std::string_view what) {
    std::string line = describeSource(src);
    // Names and paths come from the file, at any length.
    for (std::string_view part : {object, component, field})
        if (!part.empty())
            line += ": " + cutShort(part, 300);
    if (!what.empty())
        line += ": " + std::string(what);
    throw SceneLoadError(oneLine(std::move(line)));
}

std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Stands in for a child whose name isn't known yet: ("Menu", 2) gives "Menu/[2]", and ("", 0)
// gives "[0]".
std::string indexLabel(const std::string& parent, std::size_t i) {
    return joinPath(parent, "[" + std::to_string(i) + "]");
}

// Keeps empty segments so that callers can refuse them: "A//B" gives "A", "", "B", and "A/" gives
// "A", "". The result has at least one entry, even for an empty path, so segments[0] may be read
// without a check. The views point into `path` and are valid no longer than its text.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // On the last segment `slash` is npos, and substr with that count takes the rest of the
        // text.
        out.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos)
            return out;
        start = slash + 1;
    }
}

// Short enough for any file system, and for the error lines that name the file.
constexpr std::size_t kMaxTemplatePath = 255;

// Accepts '/'-joined names such as "Prefabs/Enemy" and refuses a leading '/', a backslash, and
// empty, "." or ".." segments, as the text is appended to a content folder to form a file name.
// Scene names go through the same check. The test for empty has to come first, because front()
// needs a character.
bool validTemplatePath(std::string_view p) {
    if (p.empty() || p.size() > kMaxTemplatePath || p.front() == '/' ||
        p.find('\\') != std::string_view::npos)
        return false;
    for (std::string_view seg : splitPath(p))
        if (seg.empty() || seg == "." || seg == "..")
            return false;
    return true;
}

// Reference paths as fields give them: relative to the carrier, or from the roots.
class ReadContext : public FieldContext {
  public:
    // `roots` may be null, meaning there is no scene to search; paths starting with "." or ".."
    // still work then. An empty list is different: the lookup runs and reports that no root has
    // the name.
    ReadContext(SceneObject& carrier, const std::vector<SceneObject*>* roots)
        : carrier_(carrier), roots_(roots) {}

    SceneObject* object(std::string_view path) const override {
        if (path.empty())
            throw FieldError("expected an object path");
        const auto segments = splitPath(path);
        const auto missing = [&](const std::string& why) {
            return FieldError("no object at " + inQuotes(path) + ": " + why);
        };
        SceneObject* at = &carrier_;
        std::size_t i = 0;
        // A first segment of "." or ".." starts at the carrier, any other at a root. For a carrier
        // Room/Lamp, "../Door" goes up to Room and down to Door, while "Room/Door" finds the root
        // Room first and then its child Door.
        if (segments[0] != "." && segments[0] != "..") {
            if (!roots_)
                throw missing("no running scene to look in");
            at = nullptr;
            // With several roots of the same name, the first in the list wins.
            for (SceneObject* r : *roots_)
                if (r->name() == segments[0]) {
                    at = r;
                    break;
                }
            if (!at)
                throw missing("nothing named " + inQuotes(segments[0]) + " at the scene's root");
            // The root used up the first segment. For relative paths `i` stays 0, so the loop
            // below handles the leading "." or ".." itself.
            i = 1;
        }
        for (; i < segments.size(); ++i) {
            const std::string_view s = segments[i];
            if (s.empty())
                throw missing("an empty name in the path");
            if (s == ".")
                continue;
            // Steps up are allowed anywhere in the path, but not past an object without a parent.
            if (s == "..") {
                if (!at->parent())
                    throw missing(inQuotes(at->path()) + " has no parent");
                at = at->parent();
                continue;
            }
            SceneObject* next = at->findChild(s);
            if (!next)
                throw missing("nothing named " + inQuotes(s) + " under " + inQuotes(at->path()));
            at = next;
        }
        return at;
    }

  private:
    SceneObject& carrier_;
    const std::vector<SceneObject*>* roots_;
};

const std::initializer_list<std::string_view> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
// An instance has no "components" key: what its template carries is changed through "set". As
// object() hands any node with "template" to instance(), a node with both "template" and
// "components" is refused as having an unknown key.
const std::initializer_list<std::string_view> kInstanceKeys = {
    "template", "name",     "tag",   "layer", "active",
    "position", "rotation", "scale", "set",   "children"};
const std::initializer_list<std::string_view> kComponentKeys = {"type", "enabled", "fields"};

std::string keyList(std::initializer_list<std::string_view> keys) {
    std::string out;
    for (std::string_view k : keys) {
        if (!out.empty())
            out += ", ";
        out += k;
    }
    return out;
}

// Refusing unknown keys makes a misspelt one such as "postion" an error instead of a value that is
// silently ignored. The message lists the accepted keys.
void checkKeys(const JsonValue& node, std::initializer_list<std::string_view> allowed,
               const Source& src, const std::string& where, std::string_view component = {}) {
    for (const JsonValue entry : node)
        if (std::find(allowed.begin(), allowed.end(), entry.key()) == allowed.end())
            fail(src, where, component, {},
                 "unknown key " + inQuotes(entry.key()) + " (expected " + keyList(allowed) + ")");
}

glm::vec3 readVec3(const JsonValue& j, const Source& src, const std::string& where,
                   std::string_view key) {
    try {
        return readFloat3(j);
    } catch (const FieldError& e) {
        // Adds the place in the file to an error that knows only the value. As fail doesn't
        // return, no value is needed after the catch.
        fail(src, where, {}, key, std::string(e.what()) + ", got " + j.shown());
    }
}

// The name an object is known by; refused when a path could not reach it.
std::string readName(const JsonValue& j, const Source& src, const std::string& where) {
    if (!j.isString())
        fail(src, where, {}, "name", "expected a string, got " + j.shown());
    std::string name(j.string());
    if (name.empty())
        fail(src, where, {}, "name", "may not be empty");
    if (name.find('/') != std::string::npos)
        fail(src, where, {}, "name", "may not contain '/', got " + inQuotes(name));
    return name;
}

// One scene session: pass 1 builds the objects and notes every field value, pass 2
// reads them once every object and component exists.
class Builder {
  public:
    explicit Builder(const fs::path& contentDir) : contentDir_(contentDir) {}

    // The returned reference stays good while more sources are added, because a deque doesn't move
    // its elements on push_back. Later sources and pending reads keep pointers to it.
    const Source& addSource(std::string kind, std::string file, const Source* from,
                            std::string fromPath) {
        sources_.push_back({std::move(kind), std::move(file), from, std::move(fromPath)});
        return sources_.back();
    }

    fs::path templateFile(const std::string& templatePath) const {
        return contentDir_ / "templates" / (templatePath + ".json");
    }

    JsonTree readFile(const fs::path& file, const Source& src) const {
        // The error_code overloads report file system trouble through `ec` rather than by
        // throwing, so each case gets its own message here.
        std::error_code ec;
        if (!fs::exists(file, ec))
            fail(src, {}, {}, {}, "no such file");
        if (!fs::is_regular_file(file, ec))
            fail(src, {}, {}, {}, "not a file");
        const std::uintmax_t size = fs::file_size(file, ec);
        if (ec)
            fail(src, {}, {}, {}, "cannot be read");
        // Refused before it is read: the file may be of any size.
        if (size > JsonTree::kMaxTextSize)
            fail(src, {}, {}, {},
                 "larger than " + std::to_string(JsonTree::kMaxTextSize >> 20) + " MB");
        std::string text(static_cast<std::size_t>(size), '\0');
        std::ifstream in(file, std::ios::binary);
        if (!in)
            fail(src, {}, {}, {}, "cannot be read");
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Cuts the buffer to what was really read, in case the file shrank after its size was
        // taken; otherwise trailing zero bytes would reach the parser.
        text.resize(static_cast<std::size_t>(in.gcount()));
        try {
            return JsonTree::parse(text, kMaxValues);
        } catch (const JsonError& e) {
            fail(src, {}, {}, {}, e.what());
        }
    }

    // The template file, parsed once per session.
    const JsonTree& templateDoc(const std::string& templatePath, const Source& src) {
        auto it = templates_.find(templatePath);
        if (it == templates_.end())
            it = templates_.emplace(templatePath, readFile(templateFile(templatePath), src)).first;
        return it->second;
    }

    // The root name an instance will have, or "" when it can't be told without failing.
    std::string peekName(const JsonValue& node, int depth) {
        if (!node.isObject() || depth > kMaxDepth)
            return {};
        // The node's own name wins over the template's, just as it does in instance().
        if (const auto name = node.find("name"); name && name->isString())
            return std::string(name->string());
        const auto t = node.find("template");
        if (!t || !t->isString() || !validTemplatePath(t->string()))
            return {};
        const std::string templatePath(t->string());
        // Templates whose roots are instances of each other would recurse here without end. Giving
        // up with "" leaves it to expand to report the cycle.
        if (std::find(expanding_.begin(), expanding_.end(), templatePath) != expanding_.end())
            return {};
        if (!templates_.contains(templatePath)) {
            // A failure while peeking is swallowed: expand soon reads the same file again and
            // reports the error with the full chain of instances.
            const Source quiet{"template", templateFile(templatePath).string(), nullptr, ""};
            try {
                templateDoc(templatePath, quiet);
            } catch (const SceneLoadError&) {
                return {};
            }
        }
        // Marks the template as open during the recursion, since its root may itself be an unnamed
        // instance. The push and pop must stay paired, as expand uses the same stack.
        expanding_.push_back(templatePath);
        std::string name = peekName(templates_.at(templatePath).root(), depth + 1);
        expanding_.pop_back();
        return name;
    }

    // The template, built, with `site` (nullptr at run time) as the file that asked for it.
    std::unique_ptr<SceneObject> expand(const std::string& templatePath, const Source* site,
                                        const std::string& sitePath, int depth) {
        // Added before any check, so that errors in the template file can name it and, through
        // `site`, the instance that asked for it.
        const Source& tsrc =
            addSource("template", templateFile(templatePath).string(), site, sitePath);
        // A template that is still open further out can't be finished. With A and B open, a
        // request for A gives "A -> B -> A".
        if (std::find(expanding_.begin(), expanding_.end(), templatePath) != expanding_.end()) {
            std::string chain;
            for (const auto& t : expanding_)
                chain += t + " -> ";
            fail(site ? *site : tsrc, sitePath, {}, {}, "template cycle: " + chain + templatePath);
        }
        const JsonTree& file = templateDoc(templatePath, tsrc);
        expanding_.push_back(templatePath);
        // Charged for each use, though the file is parsed once: a template of 1,000 values reaches
        // the limit of 1,000,000 with its 1,000th use and fails on the 1,001st. It comes after the
        // push so that the message can name the open templates, and before the build so that no
        // objects are made first.
        charge(file.values(), site ? *site : tsrc, sitePath);
        // Paths start afresh at the template's root, because error lines give them within the
        // template file. The depth carries on from the instance, so nesting through templates
        // counts towards the same limit.
        auto root = object(file.root(), tsrc, "", "", depth + 1);
        expanding_.pop_back();
        return root;
    }

    // Builds one node and everything below it. `label` names the node by index in error lines
    // until its name has been read; from then on `path` does.
    std::unique_ptr<SceneObject> object(const JsonValue& node, const Source& src,
                                        const std::string& parentPath, const std::string& label,
                                        int depth) {
        // Checked before anything else, as this is the recursion's stop. Scene roots have depth 0,
        // so depth 200 passes and 201 fails.
        if (depth > kMaxDepth)
            fail(src, label, {}, {},
                 "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        if (!node.isObject())
            fail(src, label, {}, {}, "expected an object {\"name\": ...}, got " + node.shown());
        // Has to come before the key check, since instances accept a different set of keys.
        if (const auto t = node.find("template"))
            return instance(node, *t, src, parentPath, label, depth);

        const auto nameValue = node.find("name");
        if (!nameValue)
            fail(src, label, {}, {}, "missing \"name\"");
        const std::string name = readName(*nameValue, src, label);
        // Kept in the Builder because the field reads queued by components() store its address and
        // use it after this call has returned.
        const std::string& path = keep(joinPath(parentPath, name));
        checkKeys(node, kObjectKeys, src, path);

        // Instances need no count of their own: their objects come through here too, by way of
        // expand. Object 100,000 passes and the next one fails.
        if (++objects_ > kMaxObjects)
            fail(src, path, {}, {}, beyondLimit(kMaxObjects, "objects"));
        auto obj = std::make_unique<SceneObject>(name);
        applyPlacement(*obj, node, src, path);
        if (const auto list = node.find("components"))
            components(*obj, *list, src, path);
        if (const auto list = node.find("children"))
            children(*obj, *list, src, path, depth);
        return obj;
    }

    // The second pass. It must run after every object is attached and renamed, as fields may look
    // objects up by path. Values are read in the order they were queued, which puts an instance's
    // "set" values after those of its template.
    void readFields(const std::vector<SceneObject*>* roots) {
        for (const PendingRead& r : reads_) {
            // Relative paths start at the object carrying the component, so the context is made
            // anew for each read.
            const ReadContext ctx(*r.object, roots);
            std::string what;
            try {
                r.info->read(r.owner, r.value, ctx);
                continue;
            } catch (const FieldError& e) {
                what = e.what();
                // Shows the offending value for type mismatches, but only for primitives, as an
                // array or object could make the line very long.
                if (what.starts_with("expected") && r.value.isPrimitive())
                    what += ", got " + r.value.shown();
            } catch (const std::exception& e) {
                what = e.what();
            }
            fail(*r.source, *r.path, r.component, r.field, what);
        }
    }

    // Every file's values are read once for each time it is put in.
    void charge(std::size_t values, const Source& src, const std::string& where) {
        values_ += values;
        if (values_ > kMaxValues)
            fail(src, where, {}, {}, beyondLimit(kMaxValues, "values to read"));
    }

  private:
    // Gives, for example, "more than 100000 objects from the templates A -> B" while templates are
    // open, which shows the nesting where the limit was hit.
    std::string beyondLimit(std::size_t limit, const char* what) const {
        std::string line = "more than " + std::to_string(limit) + " " + what;
        if (expanding_.empty())
            return line + " in the scene";
        line += " from the templates ";
        // Compares addresses rather than text to leave the arrow out before the first entry.
        for (const auto& t : expanding_)
            line += (&t == &expanding_.front() ? "" : " -> ") + t;
        return line;
    }

    // One field value waiting for the second pass. It owns none of what it points at: the object
    // and component belong to the tree being built, `source` and `path` to the Builder's deques.
    struct PendingRead {
        SceneObject* object;
        // Where `info` writes the value: the component itself for a plain field, or whatever
        // FieldPath gives as the owner for a "set" path.
        void* owner;
        const FieldInfo* info;
        JsonValue value;
        const Source* source;
        // Only for error lines; most loads show none, so none is copied for each field.
        const std::string* path;  // in the source file
        std::string_view component;
        std::string_view field;
    };

    // A path that pending reads refer to, kept until they are read.
    const std::string& keep(std::string path) { return paths_.emplace_back(std::move(path)); }

    // Builds the template first and then lays the instance's own keys over it: name, placement,
    // extra children and finally "set".
    std::unique_ptr<SceneObject> instance(const JsonValue& node, const JsonValue& tj,
                                          const Source& src, const std::string& parentPath,
                                          const std::string& label, int depth) {
        if (!tj.isString() || !validTemplatePath(tj.string()))
            fail(src, label, {}, "template",
                 "expected a template path such as \"Prefabs/Enemy\", got " + tj.shown());
        const std::string templatePath(tj.string());

        // Empty means that no name was given, since readName refuses an empty one.
        std::string name;
        if (const auto given = node.find("name"))
            name = readName(*given, src, label);
        // Named in error lines before the template is built, so peek at its root's name.
        const std::string known = name.empty() ? peekName(node, 0) : name;
        const std::string where = known.empty() ? label : joinPath(parentPath, known);
        checkKeys(node, kInstanceKeys, src, where);

        auto root = expand(templatePath, &src, where, depth);
        // Renamed before the path is formed, and before the second pass, so that references find
        // the object under its new name.
        if (!name.empty())
            root->setName(name);
        const std::string& path = keep(joinPath(parentPath, root->name()));
        applyPlacement(*root, node, src, path);
        // These join the children the template already has. They are added before "set" is
        // applied, so "set" can reach them as well.
        if (const auto list = node.find("children"))
            children(*root, *list, src, path, depth);
        if (const auto set = node.find("set"))
            overrides(*root, *set, src, path);
        return root;
    }

    // Only the keys present are applied. A new object keeps its defaults for the others, and an
    // instance keeps what its template gave it, so {"template": ..., "layer": 3} changes the layer
    // alone.
    void applyPlacement(SceneObject& obj, const JsonValue& node, const Source& src,
                        const std::string& path) {
        if (const auto tag = node.find("tag")) {
            if (!tag->isString())
                fail(src, path, {}, "tag", "expected a string, got " + tag->shown());
            obj.setTag(std::string(tag->string()));
        }
        if (const auto layer = node.find("layer")) {
            // An unsigned one is beyond any signed 64-bit int already.
            const bool inRange = layer->isInteger() && !layer->isUnsigned() &&
                                 layer->integer() >= 0 && layer->integer() <= kMaxLayer;
            if (!inRange)
                fail(src, path, {}, "layer",
                     "expected an int from 0 to " + std::to_string(kMaxLayer) + ", got " +
                         layer->shown());
            obj.setLayer(static_cast<int>(layer->integer()));
        }
        if (const auto active = node.find("active")) {
            if (!active->isBoolean())
                fail(src, path, {}, "active", "expected true or false, got " + active->shown());
            obj.setActive(active->boolean());
        }
        Transform& t = obj.transform();
        if (const auto v = node.find("position"))
            t.setLocalPosition(readVec3(*v, src, path, "position"));
        if (const auto v = node.find("rotation"))
            t.setLocalEulerAngles(readVec3(*v, src, path, "rotation"));
        if (const auto v = node.find("scale"))
            t.setLocalScale(readVec3(*v, src, path, "scale"));
    }

    // Adds the components in file order and queues their field values. `path` must come from
    // keep() and `src` from addSource(), as both addresses go into the queue.
    void components(SceneObject& obj, const JsonValue& list, const Source& src,
                    const std::string& path) {
        if (!list.isArray())
            fail(src, path, {}, "components", "expected an array, got " + list.shown());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const JsonValue entry = list[i];
            // Used in error lines until the entry's type is known; the type name takes over after
            // that.
            const auto label = [i] { return "components[" + std::to_string(i) + "]"; };
            if (!entry.isObject())
                fail(src, path, label(), {},
                     "expected {\"type\": ..., \"fields\": {...}}, got " + entry.shown());
            const auto typeValue = entry.find("type");
            if (!typeValue)
                fail(src, path, label(), {}, "missing \"type\"");
            if (!typeValue->isString())
                fail(src, path, label(), "type", "expected a string, got " + typeValue->shown());
            const TypeInfo* type = ComponentRegistry::instance().find(typeValue->string());
            if (!type)
                fail(src, path, {}, {}, "unknown component type " + inQuotes(typeValue->string()));
            const std::string& typeName = type->name;
            checkKeys(entry, kComponentKeys, src, path, typeName);

            // The component is made right away but its fields are only queued, because a reference
            // may name an object or component that doesn't exist yet. "enabled" refers to nothing
            // else, so it is set at once.
            Component& c = type->add(obj);
            if (const auto enabled = entry.find("enabled")) {
                if (!enabled->isBoolean())
                    fail(src, path, typeName, "enabled",
                         "expected true or false, got " + enabled->shown());
                c.setEnabled(enabled->boolean());
            }
            const auto fields = entry.find("fields");
            if (!fields)
                continue;
            if (!fields->isObject())
                fail(src, path, typeName, "fields",
                     "expected {\"field\": value, ...}, got " + fields->shown());
            void* owner = type->self(c);
            for (const JsonValue value : *fields) {
                const FieldInfo* f = type->field(value.key());
                if (!f)
                    fail(src, path, typeName, value.key(), "no such field in " + typeName);
                if (!f->sceneSet)
                    fail(src, path, typeName, value.key(),
                         "the component keeps this state itself; a scene file may not set it");
                reads_.push_back({&obj, owner, f, value, &src, &path, typeName, value.key()});
            }
        }
    }

    void children(SceneObject& obj, const JsonValue& list, const Source& src,
                  const std::string& path, int depth) {
        if (!list.isArray())
            fail(src, path, {}, "children", "expected an array, got " + list.shown());
        // Each child is fully built, with its own subtree, before it is handed to the parent,
        // which keeps the file's order.
        for (std::size_t i = 0; i < list.size(); ++i)
            obj.addChild(object(list[i], src, path, indexLabel(path, i), depth + 1));
    }

    // "set": {"Child/Sub:Type.field.sub": VALUE}, applied after the template's own values.
    void overrides(SceneObject& root, const JsonValue& set, const Source& src,
                   const std::string& path) {
        if (!set.isObject())
            fail(src, path, {}, "set",
                 "expected {\"Component.field\": value, ...}, got " + set.shown());
        for (const JsonValue value : set) {
            const std::string_view key = value.key();
            const auto bad = [&](const std::string& where, std::string_view component,
                                 const std::string& why) {
                // Throws through fail, so the code after a call to bad may take the pointer it
                // tested as not null.
                fail(src, where, component, {}, "set " + inQuotes(key) + ": " + why);
            };
            // "Arm/Hand:Light.color.r" splits at the last ':' into the object path "Arm/Hand" and
            // "Light.color.r", whose first '.' parts the type "Light" from the field path
            // "color.r". Without a ':' the setting applies to the instance's root. An object name
            // may therefore contain ':' or '.', provided the ':' before the type is written.
            const auto colon = key.rfind(':');
            const std::string_view objectPart =
                colon == std::string_view::npos ? "" : key.substr(0, colon);
            const std::string_view setting =
                colon == std::string_view::npos ? key : key.substr(colon + 1);
            const auto dot = setting.find('.');
            if (dot == std::string_view::npos || dot == 0 || dot + 1 == setting.size())
                bad(path, {}, "expected \"Component.field\" or \"Child/Path:Component.field\"");

            SceneObject* target = &root;
            if (!objectPart.empty()) {
                // Walks down by child names from the instance's root; unlike reference fields,
                // this gives "." and ".." no special meaning.
                for (std::string_view seg : splitPath(objectPart)) {
                    SceneObject* next = seg.empty() ? nullptr : target->findChild(seg);
                    if (!next)
                        bad(path, {},
                            "nothing named " + inQuotes(seg) + " under " +
                                inQuotes(target == &root ? path : target->path()));
                    target = next;
                }
            }
            // The longer path is kept for the same reason as in object(): the queued read refers
            // to it later.
            const std::string& targetPath =
                objectPart.empty() ? path : keep(joinPath(path, std::string(objectPart)));
            const std::string_view typeName = setting.substr(0, dot);
            const TypeInfo* type = ComponentRegistry::instance().find(typeName);
            if (!type)
                bad(targetPath, {}, "unknown component type " + inQuotes(typeName));
            // "set" changes components that are already there; it doesn't add one.
            Component* c = type->find(*target);
            if (!c)
                bad(targetPath, typeName, "the object carries no " + type->name);

            const std::string_view fieldName = setting.substr(dot + 1);
            // Optional so that it can be declared outside the try block and still be used after
            // it.
            std::optional<FieldPath> field;
            try {
                field = FieldPath::parse(*type, fieldName);
            } catch (const FieldPathError& e) {
                bad(targetPath, typeName, e.what());
            }
            if (field->index())
                bad(targetPath, typeName, "set takes a whole field, not one entry of it");
            // Each step on the way is checked, not just the last, so a path can't reach into state
            // the component keeps for itself.
            for (const FieldInfo* step : field->steps())
                if (!step->sceneSet)
                    bad(targetPath, typeName,
                        inQuotes(step->name) + " is state the component keeps; it may not be set");
            void* owner = field->owner(*c);
            const FieldInfo* f = &field->field();
            // Goes into the same queue as the template's own values, which expand has already put
            // there. If the template gives a field 3 and "set" gives it 5, 3 is read first and
            // then 5. With nested instances the outermost "set" is read last.
            reads_.push_back({target, owner, f, value, &src, &targetPath, type->name, fieldName});
        }
    }

    fs::path contentDir_;
    // A deque, because `from` links and pending reads hold addresses of its elements; a vector
    // would move them as it grows.
    std::deque<Source> sources_;
    std::map<std::string, JsonTree> templates_;
    // Templates open at the moment, outermost first. It serves the cycle checks and the chains in
    // error lines.
    std::vector<std::string> expanding_;
    std::vector<PendingRead> reads_;
    std::deque<std::string> paths_;
    // Both counters run for the whole session and are never reset, so the limits hold for a scene
    // together with all its templates.
    std::size_t objects_ = 0;
    std::size_t values_ = 0;
};

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

// The name is a path under "scenes" without the extension: "menu" loads scenes/menu.json, and '/'
// may lead into subfolders.
std::unique_ptr<Scene> SceneLoader::loadScene(const std::string& name) const {
    if (!validTemplatePath(name))
        throw SceneLoadError("scene " + inQuotes(name) +
                             ": expected a scene name such as \"menu\"");
    return loadSceneFile(contentDir_ / "scenes" / (name + ".json"), name);
}

// Takes `file` as it stands, without the name check of loadScene; `name` only names the Scene.
// Templates are still looked up in the content directory.
std::unique_ptr<Scene> SceneLoader::loadSceneFile(const std::filesystem::path& file,
                                                  const std::string& name) const {
    Builder b(contentDir_);
    const Source& src = b.addSource("scene", file.string(), nullptr, "");
    try {
        // Has to stay in scope until readFields is done, since queued reads hold values from this
        // document.
        const JsonTree parsed = b.readFile(file, src);
        b.charge(parsed.values(), src, {});
        const JsonValue doc = parsed.root();
        if (!doc.isObject())
            fail(src, {}, {}, {}, "expected {\"objects\": [...]}, got " + doc.shown());
        checkKeys(doc, {"objects"}, src, {});
        const auto objects = doc.find("objects");
        if (!objects)
            fail(src, {}, {}, {}, "missing \"objects\"");
        if (!objects->isArray())
            fail(src, {}, {}, "objects", "expected an array, got " + objects->shown());

        auto scene = std::make_unique<Scene>(name);
        std::vector<SceneObject*> roots;
        for (std::size_t i = 0; i < objects->size(); ++i)
            roots.push_back(
                &scene->addRoot(b.object((*objects)[i], src, "", indexLabel("", i), 0)));
        // Only now do all roots exist, so a field of the first root can refer to the last. If a
        // read throws, the unfinished scene is destroyed and the caller gets none of it.
        b.readFields(&roots);
        return scene;
    } catch (const SceneLoadError&) {
        // Already a complete line with its source, so it passes unchanged; the handler below puts
        // other exceptions into the same form.
        throw;
    } catch (const std::exception& e) {
        fail(src, {}, {}, {}, e.what());
    }
}

// The object joins the running scene only once it is fully built and its fields are read; if
// instantiate throws, nothing is added.
SceneObject& SceneLoader::spawn(const std::string& templatePath) const {
    return Engine::current().addObject(instantiate(templatePath));
}

// Returns a tree that the caller owns and that isn't part of any scene yet. While its fields are
// read its root has no parent, so ".." can't climb out of the template. Paths from a root are
// looked up among the running scene's roots, not in the new tree.
std::unique_ptr<SceneObject> SceneLoader::instantiate(const std::string& templatePath) const {
    Builder b(contentDir_);
    if (!validTemplatePath(templatePath))
        throw SceneLoadError("template " + inQuotes(templatePath) +
                             ": expected a template path such as \"Prefabs/Enemy\"");
    try {
        auto root = b.expand(templatePath, nullptr, "", 0);
        std::vector<SceneObject*> live;
        if (Engine::exists())
            live = Engine::current().roots();
        // Without an engine the roots are null, so a field that names a path from a root fails,
        // while relative ones still resolve.
        b.readFields(Engine::exists() ? &live : nullptr);
        return root;
    } catch (const SceneLoadError&) {
        throw;
    } catch (const std::exception& e) {
        throw SceneLoadError(oneLine("template " + templatePath + ": " + e.what()));
    }
}

}  // namespace gc
