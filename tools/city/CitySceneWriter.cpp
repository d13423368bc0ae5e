#include "tools/city/CitySceneWriter.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

namespace city {

namespace {

using Json = nlohmann::ordered_json;

// Centimetres are plenty, and keep the file short and its numbers exact; whole numbers are
// written without a point.
Json cm(float v) {
    const double hundredths = std::round(static_cast<double>(v) * 100.0);
    if (std::fmod(hundredths, 100.0) == 0)
        return static_cast<long long>(hundredths / 100.0);
    return hundredths / 100.0;
}

// Whatever fits on a short line stays on one; longer objects take a line a key, and long
// lists of short entries a few entries a line.
void print(const Json& j, int depth, std::string& out) {
    constexpr std::size_t kLine = 110;
    constexpr int kPerLine = 8;
    const std::string compact = j.dump();
    if (compact.size() <= kLine || !j.is_structured()) {
        out += compact;
        return;
    }
    const std::string indent(static_cast<std::size_t>(depth + 1), ' ');
    const std::string closing(static_cast<std::size_t>(depth), ' ');
    if (j.is_object()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, value] : j.items()) {
            if (!first)
                out += ",\n";
            first = false;
            out += indent + Json(key).dump() + ": ";
            print(value, depth + 1, out);
        }
        out += "\n" + closing + "}";
        return;
    }
    const bool shortEntries =
        std::all_of(j.begin(), j.end(), [](const Json& e) { return e.dump().size() <= 40; });
    out += "[\n";
    int onLine = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (i > 0)
            out += shortEntries && onLine < kPerLine ? ", " : ",\n";
        if (!shortEntries || onLine == kPerLine || i == 0) {
            out += indent;
            onLine = 0;
        }
        if (shortEntries) {
            out += j[i].dump();
            ++onLine;
        } else {
            print(j[i], depth + 1, out);
        }
    }
    out += "\n" + closing + "]";
}

Json vec(glm::vec3 v) {
    return Json::array({cm(v.x), cm(v.y), cm(v.z)});
}

// A material of "" is left plain; a plane is drawn size.x by size.z, facing up (its height
// scales its normal, so it stays 1).
Json mesh(glm::vec3 size, glm::vec3 offset, glm::vec3 colour, const char* material = "",
          bool plane = false) {
    Json fields = Json::object();
    if (plane)
        fields["shape"] = "plane";
    fields["size"] = vec(size);
    if (offset != glm::vec3(0))
        fields["offset"] = vec(offset);
    fields["colour"] = vec(colour);
    if (*material)
        fields["material"] = material;
    return {{"type", "MeshRenderer"}, {"fields", fields}};
}

Json plane(glm::vec2 size, glm::vec3 offset, glm::vec3 colour, const char* material) {
    return mesh({size.x, 1, size.y}, offset, colour, material, true);
}

Json box(glm::vec3 size, glm::vec3 centre) {
    return {{"type", "BoxCollider"}, {"fields", {{"size", vec(size)}, {"center", vec(centre)}}}};
}

// A solid the rope holds on to, its base at the object's origin.
Json solid(const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec3 colour,
           const char* material = "") {
    const glm::vec3 middle(0, size.y / 2, 0);
    return {{"name", name},
            {"tag", "Building"},
            {"position", vec(at)},
            {"components", Json::array({mesh(size, middle, colour, material), box(size, middle)})}};
}

const char* materialOf(Facade f) {
    switch (f) {
        case Facade::Glass:
            return "glass";
        case Facade::Brick:
            return "brick";
        case Facade::Concrete:
            break;
    }
    return "concrete";
}

const glm::vec3 kRoofPiece{0.36f, 0.36f, 0.38f};

// Each setback a shade lighter, as if the sun caught the upper floors.
glm::vec3 tierColour(const Building& b, std::size_t tier) {
    return glm::min(b.colour * (1.0f + 0.06f * static_cast<float>(tier)), glm::vec3(1));
}

Json building(const Building& b, int number) {
    const Tier& base = b.tiers.front();
    const char* facade = materialOf(b.facade);
    Json out = solid("Building" + std::to_string(number), {b.centre.x, 0, b.centre.y},
                     {base.size.x, base.top, base.size.y}, b.colour, facade);
    Json children = Json::array();
    for (std::size_t i = 1; i < b.tiers.size(); ++i) {
        const Tier& t = b.tiers[i];
        children.push_back(solid("Tier" + std::to_string(i + 1), {0, t.bottom, 0},
                                 {t.size.x, t.top - t.bottom, t.size.y}, tierColour(b, i), facade));
    }
    for (std::size_t i = 0; i < b.roof.size(); ++i) {
        const RoofPiece& r = b.roof[i];
        children.push_back(solid("Roof" + std::to_string(i + 1),
                                 {r.centre.x, r.centre.y - r.size.y / 2, r.centre.z}, r.size,
                                 kRoofPiece));
    }
    if (!children.empty())
        out["children"] = children;
    return out;
}

Json props(const std::vector<Prop>& list) {
    Json fields = Json::object();
    const std::pair<PropKind, const char*> kinds[] = {{PropKind::Lamp, "lamps"},
                                                      {PropKind::Tree, "trees"},
                                                      {PropKind::Bench, "benches"},
                                                      {PropKind::Bin, "bins"},
                                                      {PropKind::Car, "cars"}};
    for (const auto& [kind, field] : kinds) {
        Json entries = Json::array();
        for (const Prop& p : list)
            if (p.kind == kind)
                entries.push_back(vec({p.at.x, p.at.y, p.heading}));
        if (!entries.empty())
            fields[field] = entries;
    }
    return {{"type", "StreetProps"}, {"fields", fields}};
}

const glm::vec3 kAsphalt{0.20f, 0.20f, 0.23f}, kPaving{0.52f, 0.51f, 0.50f},
    kLawn{0.24f, 0.42f, 0.22f}, kSquare{0.60f, 0.56f, 0.50f}, kQuay{0.42f, 0.40f, 0.38f},
    kSea{0.16f, 0.34f, 0.5f};
constexpr float kKerb = 0.1f;  // a pavement's height over the road
// The ground's: the rope's ray passes it.
constexpr int kGroundLayer = 9;
// Surfaces on the ground lie this far apart in height at least, so that the depth buffer tells
// them apart out to where the fog swallows them.
constexpr float kLayer = 0.04f;
constexpr float kRoadTop = 0.02f;
// The ground's top is only seen through gaps: drawn below everything laid on it, it never
// shows through the roads in the distance.
constexpr float kGroundDrawnBelow = 0.1f;

// A pavement's slab, drawn and solid: people stand on its top, cars ride up its kerb. What is
// solid reaches down into the ground, so that nothing pressed into the thin slab sinks through.
void addSlab(Json& components, glm::vec3 size, glm::vec3 centre, glm::vec3 colour) {
    constexpr float kIntoTheGround = 0.5f;
    components.push_back(mesh(size, centre, colour, "pavement"));
    components.push_back(
        box(size + glm::vec3(0, kIntoTheGround, 0), centre - glm::vec3(0, kIntoTheGround / 2, 0)));
}

Json blocks(const CityPlan& plan) {
    Json out = Json::array();
    for (const Block& b : plan.blocks()) {
        Json components = Json::array({{{"type", "StaticGeometry"}}});
        // The pavement round the lot, out to the kerbs.
        addSlab(components, {b.size.x + 10, kKerb, b.size.y + 10}, {0, kKerb / 2, 0}, kPaving);
        components.push_back(props(b.props));
        Json children = Json::array();
        for (std::size_t i = 0; i < b.buildings.size(); ++i)
            children.push_back(building(b.buildings[i], static_cast<int>(i) + 1));
        out.push_back({{"name", "Block_" + std::to_string(b.column) + "_" + std::to_string(b.row)},
                       {"layer", kGroundLayer},
                       {"position", vec({b.centre.x, 0, b.centre.y})},
                       {"components", components},
                       {"children", children}});
    }
    return out;
}

Json parks(const CityPlan& plan) {
    Json out = Json::array();
    int parks = 0, squares = 0;
    for (const Park& p : plan.parks()) {
        Json components = Json::array({{{"type", "StaticGeometry"}}});
        addSlab(components, {p.size.x + 10, kKerb, p.size.y + 10}, {0, kKerb / 2, 0}, kPaving);
        components.push_back(plane(p.size, {0, kKerb + kLayer, 0}, p.paved ? kSquare : kLawn,
                                   p.paved ? "paving" : "lawn"));
        components.push_back(props(p.props));
        const std::string name =
            p.paved ? "Square" + std::to_string(++squares) : "Park" + std::to_string(++parks);
        out.push_back({{"name", name},
                       {"layer", kGroundLayer},
                       {"position", vec({p.centre.x, 0, p.centre.y})},
                       {"components", components}});
    }
    return out;
}

// Each run is laid in pieces of a few lots, each drawn merged on its own, so that the pieces
// out of view, out of reach or behind the buildings are left out; they break on the same lines
// each way.
constexpr int kLotsAPiece = 4;

// The road of run `s` from street line `first` to `last`: from kerb to kerb between junctions
// the road with its markings; the junctions, bare, are laid by the north-south runs, so that no
// two pieces of road lie on each other, the run's last junction by its last piece.
Json streetPiece(const StreetRun& s, int first, int last, bool lastOfRun, int number) {
    const float middle = (CityPlan::lineAt(first) + CityPlan::lineAt(last)) / 2;
    const glm::vec3 at = s.alongZ ? glm::vec3(s.line, 0, middle) : glm::vec3(middle, 0, s.line);
    // Across the road in x, along it in z; the object turns an east-west run.
    const glm::vec3 up(0, kRoadTop, 0);
    Json components = Json::array({{{"type", "StaticGeometry"}}});
    for (int k = first; k < last; ++k) {
        const float from = CityPlan::lineAt(k) + CityPlan::roadWidth(k) / 2;
        const float to = CityPlan::lineAt(k + 1) - CityPlan::roadWidth(k + 1) / 2;
        components.push_back(plane({s.width, to - from},
                                   up + glm::vec3(0, 0, (from + to) / 2 - middle), kAsphalt,
                                   "road"));
    }
    if (s.alongZ)
        for (int k = first; k < last || (lastOfRun && k == last); ++k)
            components.push_back(plane({s.width, CityPlan::roadWidth(k)},
                                       up + glm::vec3(0, 0, CityPlan::lineAt(k) - middle), kAsphalt,
                                       "asphalt"));
    Json piece = {
        {"name", "Street" + std::to_string(number)}, {"tag", "Street"}, {"position", vec(at)}};
    if (!s.alongZ)
        piece["rotation"] = vec({0, 90, 0});
    piece["components"] = components;
    return piece;
}

Json streets(const CityPlan& plan) {
    Json out = Json::array();
    int number = 0;
    for (const StreetRun& s : plan.streets()) {
        const int first = CityPlan::lineNear(s.from), last = CityPlan::lineNear(s.to);
        for (int from = first; from < last;) {
            const int to = std::min(last, (from / kLotsAPiece + 1) * kLotsAPiece);
            out.push_back(streetPiece(s, from, to, to == last, ++number));
            from = to;
        }
    }
    return out;
}

// Paved from the outermost streets' kerbs out to the sea wall.
Json quay() {
    const float inner = CityPlan::kHalfSpan + CityPlan::roadWidth(0) / 2, outer = CityPlan::edge();
    const float wide = outer - inner, middle = (inner + outer) / 2;
    Json components = Json::array({{{"type", "StaticGeometry"}}});
    for (float side : {-1.0f, 1.0f}) {
        addSlab(components, {wide, kKerb, 2 * outer}, {side * middle, kKerb / 2, 0}, kQuay);
        addSlab(components, {2 * inner, kKerb, wide}, {0, kKerb / 2, side * middle}, kQuay);
    }
    return {{"name", "Quay"}, {"layer", kGroundLayer}, {"components", components}};
}

Json seaWall(const std::string& name, glm::vec3 at, bool turned, float length) {
    Json wall = {{"template", "Prefabs/SeaWall"}, {"name", name}, {"position", vec(at)}};
    if (turned)
        wall["rotation"] = vec({0, 90, 0});
    wall["set"] = {{"MeshRenderer.size", vec({1, 1.2f, length})},
                   {"BoxCollider.size", vec({1, 400, length})}};
    return wall;
}

Json sea() {
    return {{"name", "Sea"},
            {"position", vec({0, -0.8f, 0})},
            {"components", Json::array({plane({6000, 6000}, {0, 0, 0}, kSea, "water")})}};
}

Json laneGraph(const LaneGraph& g) {
    Json points = Json::array(), laneFrom = Json::array(), laneTo = Json::array(),
         turnFrom = Json::array(), turnTo = Json::array();
    for (const glm::vec3& p : g.points)
        points.push_back(vec(p));
    for (const auto& [a, b] : g.lanes) {
        laneFrom.push_back(a);
        laneTo.push_back(b);
    }
    for (const auto& [a, b] : g.turns) {
        turnFrom.push_back(a);
        turnTo.push_back(b);
    }
    return {{"type", "LaneGraph"},
            {"fields",
             {{"points", points},
              {"laneFrom", laneFrom},
              {"laneTo", laneTo},
              {"turnFrom", turnFrom},
              {"turnTo", turnTo}}}};
}

// Boxes as the lists a `DrawnBoxes` takes.
struct BoxLists {
    Json centres = Json::array(), sizes = Json::array(), colours = Json::array();

    void add(glm::vec3 centre, glm::vec3 size, glm::vec3 colour) {
        centres.push_back(vec(centre));
        sizes.push_back(vec(size));
        colours.push_back(vec(colour));
    }
    Json component() const {
        return {{"type", "DrawnBoxes"},
                {"fields", {{"centres", centres}, {"sizes", sizes}, {"colours", colours}}}};
    }
};

// A lot's pavement out to the kerbs, its top at the kerb's height.
void addPavement(BoxLists& boxes, glm::vec2 centre, glm::vec2 size) {
    boxes.add({centre.x, kKerb / 2, centre.y}, {size.x + 10, kKerb, size.y + 10}, kPaving);
}

void addBuilding(BoxLists& boxes, glm::vec2 lot, const Building& b) {
    const glm::vec3 at(lot.x + b.centre.x, 0, lot.y + b.centre.y);
    for (std::size_t i = 0; i < b.tiers.size(); ++i) {
        const Tier& t = b.tiers[i];
        boxes.add(at + glm::vec3(0, (t.bottom + t.top) / 2, 0),
                  {t.size.x, t.top - t.bottom, t.size.y}, tierColour(b, i));
    }
    for (const RoofPiece& r : b.roof)
        boxes.add(at + r.centre, r.size, kRoofPiece);
}

}  // namespace

std::string CitySceneWriter::skylineText() const {
    // Districts of a few lots each way, so that the view leaves out those behind it.
    constexpr int kDistrict = 4;
    constexpr int kDistricts = (CityPlan::kLots + kDistrict - 1) / kDistrict;
    std::vector<BoxLists> districts(kDistricts * kDistricts);
    const auto district = [&](int column, int row) -> BoxLists& {
        return districts[static_cast<std::size_t>(row / kDistrict * kDistricts +
                                                  column / kDistrict)];
    };
    // Seen from above, what stands higher is drawn first, so that what it hides is never shaded:
    // buildings before pavements, districts before the ground, the lawns before the road.
    for (const Block& b : plan_.blocks())
        for (const Building& building : b.buildings)
            addBuilding(district(b.column, b.row), b.centre, building);
    for (const Block& b : plan_.blocks())
        addPavement(district(b.column, b.row), b.centre, b.size);
    BoxLists ground;
    for (const Park& p : plan_.parks()) {
        ground.add({p.centre.x, kKerb + 0.01f, p.centre.y}, {p.size.x, 0.02f, p.size.y},
                   p.paved ? kSquare : kLawn);
        addPavement(ground, p.centre, p.size);
    }
    const float edge = CityPlan::edge(), streets = CityPlan::kHalfSpan + CityPlan::kAvenue / 2;
    ground.add({0, 0.01f, 0}, {2 * streets, 0.02f, 2 * streets}, kAsphalt);
    ground.add({0, -0.5f, 0}, {2 * edge, 1, 2 * edge}, kQuay);
    Json children = Json::array();
    const auto group = [](const std::string& name, const BoxLists& boxes) {
        return Json{{"name", name},
                    {"components", Json::array({{{"type", "StaticGeometry"}}, boxes.component()})}};
    };
    for (int row = 0; row < kDistricts; ++row)
        for (int column = 0; column < kDistricts; ++column)
            if (const BoxLists& boxes =
                    districts[static_cast<std::size_t>(row * kDistricts + column)];
                !boxes.centres.empty())
                children.push_back(
                    group("District_" + std::to_string(column) + "_" + std::to_string(row), boxes));
    children.push_back(group("Ground", ground));
    children.push_back(sea());
    const Json skyline = {{"name", "Skyline"}, {"children", children}};
    std::string out;
    print(skyline, 0, out);
    return out + "\n";
}

std::string CitySceneWriter::text() const {
    const float edge = CityPlan::edge();
    const float wallAt = edge + 0.5f, across = 2 * edge;
    Json ground = {
        {"name", "Ground"},
        {"layer", kGroundLayer},
        {"position", vec({0, -0.5f, 0})},
        {"components", Json::array({mesh({across, 1, across}, {0, -kGroundDrawnBelow, 0}, kQuay),
                                    box({across, 1, across}, {0, 0, 0})})}};
    Json children =
        Json::array({ground, seaWall("SeaWallEast", {wallAt, 0, 0}, false, across + 2),
                     seaWall("SeaWallWest", {-wallAt, 0, 0}, false, across + 2),
                     seaWall("SeaWallNorth", {0, 0, wallAt}, true, across + 2),
                     seaWall("SeaWallSouth", {0, 0, -wallAt}, true, across + 2), sea(), quay()});
    children.push_back({{"name", "Streets"}, {"children", streets(plan_)}});
    children.push_back({{"name", "Blocks"}, {"children", blocks(plan_)}});
    children.push_back({{"name", "Parks"}, {"children", parks(plan_)}});
    children.push_back(
        {{"name", "Traffic"}, {"components", Json::array({laneGraph(plan_.lanes())})}});
    const Json city = {{"name", "City"}, {"children", children}};
    std::string out;
    print(city, 0, out);
    return out + "\n";
}

}  // namespace city
