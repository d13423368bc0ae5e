#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/TextFormat.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldPath.h"

namespace gc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Deeper nesting is refused rather than risking the stack on a hostile file.
constexpr int kMaxDepth = 200;
constexpr int kMaxJsonDepth = 500;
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
    const Source* from = nullptr;
    std::string fromPath;  // where the instance stands in `from`
};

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

std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    return s;
}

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

std::string indexLabel(const std::string& parent, std::size_t i) {
    return joinPath(parent, "[" + std::to_string(i) + "]");
}

// The start of a value's text, written only as far as `max`: the value may be huge or deep.
void preview(const json& j, std::string& out, std::size_t max) {
    if (out.size() > max)
        return;
    if (j.is_array() || j.is_object()) {
        out += j.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= max; ++it) {
            if (!first)
                out += ',';
            first = false;
            if (j.is_object()) {
                preview(it.key(), out, max);
                out += ':';
            }
            preview(it.value(), out, max);
        }
        out += j.is_array() ? ']' : '}';
    } else if (j.is_string()) {
        // Cut before quoting; replace whatever a cut leaves of a character.
        const std::string& text = j.get_ref<const std::string&>();
        out += json(text.substr(0, max + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        out += j.dump();
    }
}

// A value as the author wrote it, cut short for an error line.
std::string shown(const json& j) {
    constexpr std::size_t kMax = 40;
    std::string s;
    preview(j, s, kMax);
    return cutShort(s, kMax);
}

// Refused while the file is read: nesting that deep only comes from a broken or hostile
// file, and of a key written twice one value would be lost without a word.
struct JsonShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks the text once before it is parsed; the parser's own callback would take time that
// grows with the square of an array's length.
class ShapeCheck : public nlohmann::json_sax<json> {
  public:
    std::size_t values() const { return values_; }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        open();
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (!keys_.back().insert(k).second)
            throw JsonShapeError("the key " + shown(k) + " is written twice in one object");
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        open();
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    // The parser proper says what is wrong.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool value() {
        ++values_;
        return true;
    }
    void open() {
        value();
        if (++depth_ > kMaxJsonDepth)
            throw JsonShapeError("nested more than " + std::to_string(kMaxJsonDepth) +
                                 " levels deep");
    }

    std::size_t values_ = 0;
    int depth_ = 0;
    std::vector<std::set<std::string>> keys_;  // of each object still open
};

// A file's root and how many values it holds.
struct ParsedFile {
    json root;
    std::size_t values = 0;
};

ParsedFile parseChecked(std::istream& in) {
    const std::string text(std::istreambuf_iterator<char>(in), {});
    ShapeCheck check;
    json::sax_parse(text, &check);
    return {json::parse(text), check.values()};
}

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos)
            return out;
        start = slash + 1;
    }
}

// nlohmann prefixes its messages with an id authors have no use for.
std::string parseMessage(const json::exception& e) {
    std::string_view what = e.what();
    const auto close = what.find("] ");
    if (what.starts_with("[json.exception.") && close != std::string_view::npos)
        what.remove_prefix(close + 2);
    return std::string(what);
}

// Short enough for any file system, and for the error lines that name the file.
constexpr std::size_t kMaxTemplatePath = 255;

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
        if (segments[0] != "." && segments[0] != "..") {
            if (!roots_)
                throw missing("no running scene to look in");
            at = nullptr;
            for (SceneObject* r : *roots_)
                if (r->name() == segments[0]) {
                    at = r;
                    break;
                }
            if (!at)
                throw missing("nothing named " + inQuotes(segments[0]) + " at the scene's root");
            i = 1;
        }
        for (; i < segments.size(); ++i) {
            const std::string_view s = segments[i];
            if (s.empty())
                throw missing("an empty name in the path");
            if (s == ".")
                continue;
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

void checkKeys(const json& node, std::initializer_list<std::string_view> allowed, const Source& src,
               const std::string& where, std::string_view component = {}) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            fail(src, where, component, {},
                 "unknown key " + inQuotes(it.key()) + " (expected " + keyList(allowed) + ")");
}

glm::vec3 readVec3(const json& j, const Source& src, const std::string& where,
                   std::string_view key) {
    try {
        return readFloat3(j);
    } catch (const FieldError& e) {
        fail(src, where, {}, key, std::string(e.what()) + ", got " + shown(j));
    }
}

// The name an object is known by; refused when a path could not reach it.
std::string readName(const json& j, const Source& src, const std::string& where) {
    if (!j.is_string())
        fail(src, where, {}, "name", "expected a string, got " + shown(j));
    std::string name = j.get<std::string>();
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

    const Source& addSource(std::string kind, std::string file, const Source* from,
                            std::string fromPath) {
        sources_.push_back({std::move(kind), std::move(file), from, std::move(fromPath)});
        return sources_.back();
    }

    fs::path templateFile(const std::string& templatePath) const {
        return contentDir_ / "templates" / (templatePath + ".json");
    }

    ParsedFile readFile(const fs::path& file, const Source& src) const {
        std::error_code ec;
        if (!fs::exists(file, ec))
            fail(src, {}, {}, {}, "no such file");
        if (!fs::is_regular_file(file, ec))
            fail(src, {}, {}, {}, "not a file");
        std::ifstream in(file, std::ios::binary);
        if (!in)
            fail(src, {}, {}, {}, "cannot be read");
        try {
            return parseChecked(in);
        } catch (const json::exception& e) {
            fail(src, {}, {}, {}, parseMessage(e));
        } catch (const JsonShapeError& e) {
            fail(src, {}, {}, {}, e.what());
        }
    }

    // The template file, parsed once per session.
    const ParsedFile& templateDoc(const std::string& templatePath, const Source& src) {
        auto it = templates_.find(templatePath);
        if (it == templates_.end())
            it = templates_.emplace(templatePath, readFile(templateFile(templatePath), src)).first;
        return it->second;
    }

    // The root name an instance will have, or "" when it can't be told without failing.
    std::string peekName(const json& node, int depth) {
        if (!node.is_object() || depth > kMaxDepth)
            return {};
        if (const auto it = node.find("name"); it != node.end() && it->is_string())
            return it->get<std::string>();
        const auto t = node.find("template");
        if (t == node.end() || !t->is_string() || !validTemplatePath(t->get<std::string>()))
            return {};
        const std::string templatePath = t->get<std::string>();
        if (std::find(expanding_.begin(), expanding_.end(), templatePath) != expanding_.end())
            return {};
        if (!templates_.contains(templatePath)) {
            const Source quiet{"template", templateFile(templatePath).string(), nullptr, ""};
            try {
                templateDoc(templatePath, quiet);
            } catch (const SceneLoadError&) {
                return {};
            }
        }
        expanding_.push_back(templatePath);
        std::string name = peekName(templates_.at(templatePath).root, depth + 1);
        expanding_.pop_back();
        return name;
    }

    // The template, built, with `site` (nullptr at run time) as the file that asked for it.
    std::unique_ptr<SceneObject> expand(const std::string& templatePath, const Source* site,
                                        const std::string& sitePath, int depth) {
        const Source& tsrc =
            addSource("template", templateFile(templatePath).string(), site, sitePath);
        if (std::find(expanding_.begin(), expanding_.end(), templatePath) != expanding_.end()) {
            std::string chain;
            for (const auto& t : expanding_)
                chain += t + " -> ";
            fail(site ? *site : tsrc, sitePath, {}, {}, "template cycle: " + chain + templatePath);
        }
        const ParsedFile& file = templateDoc(templatePath, tsrc);
        expanding_.push_back(templatePath);
        charge(file.values, site ? *site : tsrc, sitePath);
        auto root = object(file.root, tsrc, "", "", depth + 1);
        expanding_.pop_back();
        return root;
    }

    std::unique_ptr<SceneObject> object(const json& node, const Source& src,
                                        const std::string& parentPath, const std::string& label,
                                        int depth) {
        if (depth > kMaxDepth)
            fail(src, label, {}, {},
                 "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        if (!node.is_object())
            fail(src, label, {}, {}, "expected an object {\"name\": ...}, got " + shown(node));
        if (node.contains("template"))
            return instance(node, src, parentPath, label, depth);

        const auto nameIt = node.find("name");
        if (nameIt == node.end())
            fail(src, label, {}, {}, "missing \"name\"");
        const std::string name = readName(*nameIt, src, label);
        const std::string path = joinPath(parentPath, name);
        checkKeys(node, kObjectKeys, src, path);

        if (++objects_ > kMaxObjects)
            fail(src, path, {}, {}, beyondLimit(kMaxObjects, "objects"));
        auto obj = std::make_unique<SceneObject>(name);
        applyPlacement(*obj, node, src, path);
        if (const auto it = node.find("components"); it != node.end())
            components(*obj, *it, src, path);
        if (const auto it = node.find("children"); it != node.end())
            children(*obj, *it, src, path, depth);
        return obj;
    }

    void readFields(const std::vector<SceneObject*>* roots) {
        for (const PendingRead& r : reads_) {
            const ReadContext ctx(*r.object, roots);
            std::string what;
            try {
                r.info->read(r.owner, *r.value, ctx);
                continue;
            } catch (const FieldError& e) {
                what = e.what();
                if (what.starts_with("expected") && r.value->is_primitive())
                    what += ", got " + shown(*r.value);
            } catch (const std::exception& e) {
                what = e.what();
            }
            fail(*r.source, r.path, r.component, r.field, what);
        }
    }

    // Every file's values are read once for each time it is put in.
    void charge(std::size_t values, const Source& src, const std::string& where) {
        values_ += values;
        if (values_ > kMaxValues)
            fail(src, where, {}, {}, beyondLimit(kMaxValues, "values to read"));
    }

  private:
    std::string beyondLimit(std::size_t limit, const char* what) const {
        std::string line = "more than " + std::to_string(limit) + " " + what;
        if (expanding_.empty())
            return line + " in the scene";
        line += " from the templates ";
        for (const auto& t : expanding_)
            line += (&t == &expanding_.front() ? "" : " -> ") + t;
        return line;
    }

    struct PendingRead {
        SceneObject* object;
        void* owner;
        const FieldInfo* info;
        const json* value;
        const Source* source;
        std::string path;  // in the source file
        std::string component;
        std::string field;
    };

    std::unique_ptr<SceneObject> instance(const json& node, const Source& src,
                                          const std::string& parentPath, const std::string& label,
                                          int depth) {
        const json& tj = node["template"];
        if (!tj.is_string() || !validTemplatePath(tj.get<std::string>()))
            fail(src, label, {}, "template",
                 "expected a template path such as \"Prefabs/Enemy\", got " + shown(tj));
        const std::string templatePath = tj.get<std::string>();

        std::string name;
        if (const auto it = node.find("name"); it != node.end())
            name = readName(*it, src, label);
        // Named in error lines before the template is built, so peek at its root's name.
        const std::string known = name.empty() ? peekName(node, 0) : name;
        const std::string where = known.empty() ? label : joinPath(parentPath, known);
        checkKeys(node, kInstanceKeys, src, where);

        auto root = expand(templatePath, &src, where, depth);
        if (!name.empty())
            root->setName(name);
        const std::string path = joinPath(parentPath, root->name());
        applyPlacement(*root, node, src, path);
        if (const auto it = node.find("children"); it != node.end())
            children(*root, *it, src, path, depth);
        if (const auto it = node.find("set"); it != node.end())
            overrides(*root, *it, src, path);
        return root;
    }

    void applyPlacement(SceneObject& obj, const json& node, const Source& src,
                        const std::string& path) {
        if (const auto it = node.find("tag"); it != node.end()) {
            if (!it->is_string())
                fail(src, path, {}, "tag", "expected a string, got " + shown(*it));
            obj.setTag(it->get<std::string>());
        }
        if (const auto it = node.find("layer"); it != node.end()) {
            const bool inRange = it->is_number_unsigned()
                                     ? it->get<std::uint64_t>() <= std::uint64_t{kMaxLayer}
                                     : it->is_number_integer() && it->get<std::int64_t>() >= 0 &&
                                           it->get<std::int64_t>() <= kMaxLayer;
            if (!inRange)
                fail(src, path, {}, "layer",
                     "expected an int from 0 to " + std::to_string(kMaxLayer) + ", got " +
                         shown(*it));
            obj.setLayer(it->get<int>());
        }
        if (const auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean())
                fail(src, path, {}, "active", "expected true or false, got " + shown(*it));
            obj.setActive(it->get<bool>());
        }
        Transform& t = obj.transform();
        if (const auto it = node.find("position"); it != node.end())
            t.setLocalPosition(readVec3(*it, src, path, "position"));
        if (const auto it = node.find("rotation"); it != node.end())
            t.setLocalEulerAngles(readVec3(*it, src, path, "rotation"));
        if (const auto it = node.find("scale"); it != node.end())
            t.setLocalScale(readVec3(*it, src, path, "scale"));
    }

    void components(SceneObject& obj, const json& list, const Source& src,
                    const std::string& path) {
        if (!list.is_array())
            fail(src, path, {}, "components", "expected an array, got " + shown(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            const std::string label = "components[" + std::to_string(i) + "]";
            if (!entry.is_object())
                fail(src, path, label, {},
                     "expected {\"type\": ..., \"fields\": {...}}, got " + shown(entry));
            const auto typeIt = entry.find("type");
            if (typeIt == entry.end())
                fail(src, path, label, {}, "missing \"type\"");
            if (!typeIt->is_string())
                fail(src, path, label, "type", "expected a string, got " + shown(*typeIt));
            const std::string typeName = typeIt->get<std::string>();
            const TypeInfo* type = ComponentRegistry::instance().find(typeName);
            if (!type)
                fail(src, path, {}, {}, "unknown component type " + inQuotes(typeName));
            checkKeys(entry, kComponentKeys, src, path, typeName);

            Component& c = type->add(obj);
            if (const auto it = entry.find("enabled"); it != entry.end()) {
                if (!it->is_boolean())
                    fail(src, path, typeName, "enabled",
                         "expected true or false, got " + shown(*it));
                c.setEnabled(it->get<bool>());
            }
            const auto fieldsIt = entry.find("fields");
            if (fieldsIt == entry.end())
                continue;
            if (!fieldsIt->is_object())
                fail(src, path, typeName, "fields",
                     "expected {\"field\": value, ...}, got " + shown(*fieldsIt));
            void* owner = type->self(c);
            for (auto it = fieldsIt->begin(); it != fieldsIt->end(); ++it) {
                const FieldInfo* f = type->field(it.key());
                if (!f)
                    fail(src, path, typeName, it.key(), "no such field in " + typeName);
                if (!f->sceneSet)
                    fail(src, path, typeName, it.key(),
                         "the component keeps this state itself; a scene file may not set it");
                reads_.push_back({&obj, owner, f, &it.value(), &src, path, typeName, it.key()});
            }
        }
    }

    void children(SceneObject& obj, const json& list, const Source& src, const std::string& path,
                  int depth) {
        if (!list.is_array())
            fail(src, path, {}, "children", "expected an array, got " + shown(list));
        for (std::size_t i = 0; i < list.size(); ++i)
            obj.addChild(object(list[i], src, path, indexLabel(path, i), depth + 1));
    }

    // "set": {"Child/Sub:Type.field.sub": VALUE}, applied after the template's own values.
    void overrides(SceneObject& root, const json& set, const Source& src, const std::string& path) {
        if (!set.is_object())
            fail(src, path, {}, "set",
                 "expected {\"Component.field\": value, ...}, got " + shown(set));
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string& key = it.key();
            const auto bad = [&](const std::string& where, std::string_view component,
                                 const std::string& why) {
                fail(src, where, component, {}, "set " + inQuotes(key) + ": " + why);
            };
            const auto colon = key.rfind(':');
            const std::string objectPart = colon == std::string::npos ? "" : key.substr(0, colon);
            const std::string setting = colon == std::string::npos ? key : key.substr(colon + 1);
            const auto dot = setting.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == setting.size())
                bad(path, {}, "expected \"Component.field\" or \"Child/Path:Component.field\"");

            SceneObject* target = &root;
            if (!objectPart.empty()) {
                for (std::string_view seg : splitPath(objectPart)) {
                    SceneObject* next = seg.empty() ? nullptr : target->findChild(seg);
                    if (!next)
                        bad(path, {},
                            "nothing named " + inQuotes(seg) + " under " +
                                inQuotes(target == &root ? path : target->path()));
                    target = next;
                }
            }
            const std::string targetPath = objectPart.empty() ? path : joinPath(path, objectPart);
            const std::string typeName = setting.substr(0, dot);
            const TypeInfo* type = ComponentRegistry::instance().find(typeName);
            if (!type)
                bad(targetPath, {}, "unknown component type " + inQuotes(typeName));
            Component* c = type->find(*target);
            if (!c)
                bad(targetPath, typeName, "the object carries no " + typeName);

            const std::string fieldName = setting.substr(dot + 1);
            std::optional<FieldPath> field;
            try {
                field = FieldPath::parse(*type, fieldName);
            } catch (const FieldPathError& e) {
                bad(targetPath, typeName, e.what());
            }
            if (field->index())
                bad(targetPath, typeName, "set takes a whole field, not one entry of it");
            for (const FieldInfo* step : field->steps())
                if (!step->sceneSet)
                    bad(targetPath, typeName,
                        inQuotes(step->name) + " is state the component keeps; it may not be set");
            void* owner = field->owner(*c);
            const FieldInfo* f = &field->field();
            reads_.push_back(
                {target, owner, f, &it.value(), &src, targetPath, typeName, fieldName});
        }
    }

    fs::path contentDir_;
    std::deque<Source> sources_;
    std::map<std::string, ParsedFile> templates_;
    std::vector<std::string> expanding_;
    std::vector<PendingRead> reads_;
    std::size_t objects_ = 0;
    std::size_t values_ = 0;
};

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

std::unique_ptr<Scene> SceneLoader::loadScene(const std::string& name) const {
    if (!validTemplatePath(name))
        throw SceneLoadError("scene " + inQuotes(name) +
                             ": expected a scene name such as \"menu\"");
    return loadSceneFile(contentDir_ / "scenes" / (name + ".json"), name);
}

std::unique_ptr<Scene> SceneLoader::loadSceneFile(const std::filesystem::path& file,
                                                  const std::string& name) const {
    Builder b(contentDir_);
    const Source& src = b.addSource("scene", file.string(), nullptr, "");
    try {
        const ParsedFile parsed = b.readFile(file, src);
        b.charge(parsed.values, src, {});
        const json& doc = parsed.root;
        if (!doc.is_object())
            fail(src, {}, {}, {}, "expected {\"objects\": [...]}, got " + shown(doc));
        checkKeys(doc, {"objects"}, src, {});
        const auto objects = doc.find("objects");
        if (objects == doc.end())
            fail(src, {}, {}, {}, "missing \"objects\"");
        if (!objects->is_array())
            fail(src, {}, {}, "objects", "expected an array, got " + shown(*objects));

        auto scene = std::make_unique<Scene>(name);
        std::vector<SceneObject*> roots;
        for (std::size_t i = 0; i < objects->size(); ++i)
            roots.push_back(
                &scene->addRoot(b.object((*objects)[i], src, "", indexLabel("", i), 0)));
        b.readFields(&roots);
        return scene;
    } catch (const SceneLoadError&) {
        throw;
    } catch (const std::exception& e) {
        fail(src, {}, {}, {}, e.what());
    }
}

SceneObject& SceneLoader::spawn(const std::string& templatePath) const {
    return Engine::current().addObject(instantiate(templatePath));
}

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
        b.readFields(Engine::exists() ? &live : nullptr);
        return root;
    } catch (const SceneLoadError&) {
        throw;
    } catch (const std::exception& e) {
        throw SceneLoadError(oneLine("template " + templatePath + ": " + e.what()));
    }
}

}  // namespace gc
