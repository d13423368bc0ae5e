/*
 * Holds the GLSL for the mesh and depth programs, together with the code that feeds their
 * uniforms. The C++ side writes the parts that depend on enum values and attribute locations, and
 * joins them to fixed text. kAtmosphereGlsl is not joined in here: both mesh stages call its
 * functions, so it has to be put in front of them when the program is built. After linking,
 * setAtmosphere sends the light and fog, and setView sends what changes with the camera and the
 * clock. Uniforms are matched by name, so a rename in the GLSL needs the same rename in the
 * lookups.
 */
#include "platform/render/SurfaceShading.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/media/MeshRenderer.h"
#include "platform/render/Gl.h"
#include "platform/render/VertexLayout.h"

namespace gc {

// The static is built on the first call, and the reference stays good for the rest of the run.
// Values are given by position and must follow the order of Atmosphere's fields. The direction
// points toward the sun, so surfaces facing it get a positive dot product; it is normalised
// because the shaders use that product as a cosine and raise it to high powers, which would
// magnify any error in length.
const Atmosphere& dusk() {
    // The sun low in the south-west, under a violet sky that glows rose at the horizon.
    static const Atmosphere a{glm::normalize(glm::vec3(-0.55f, 0.26f, -0.79f)),
                              {0.92f, 0.60f, 0.42f},
                              {0.09f, 0.08f, 0.22f},
                              {0.56f, 0.36f, 0.40f},
                              {0.27f, 0.20f, 0.26f},
                              40,
                              500,
                              0.2f};
    return a;
}

// Directions and normals passed to these functions must have unit length. skyColour goes from the
// horizon's colour to the zenith's as d.y rises from 0 to 1 / 2.2, about 0.45, and the clamp keeps
// the horizon's colour for anything lower. Straight toward the sun the low colour gains 0.45 of
// sunColour. fogAmount turns a linear 0.5 into 0.75 and still ends at exactly 1. sunAndSky gives a
// surface facing up lightAbove, one facing down lightBelow, and a wall half of each, before the
// sun is added.
const std::string_view kAtmosphereGlsl = R"(
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec2 fogRamp;  // fog's rise per metre, and where it starts from
uniform vec3 eye;
uniform float seconds;
uniform float litWindows;
uniform vec3 lightAbove;
uniform vec3 lightBelow;

// The sun's glow spreads along the horizon, strongest toward it. Below the horizon the sky is
// only seen past the sea's far edge, where it must meet the fogged sea.
vec3 skyColour(vec3 d) {
    float toSun = max(dot(d, sunDirection), 0.0);
    float t2 = toSun * toSun;
    float t8 = t2 * t2 * t2 * t2;
    vec3 low = horizon + sunColour * (0.10 * toSun + 0.35 * t8);
    return mix(low, zenith, clamp(d.y * 2.2, 0.0, 1.0));
}

// Reaches 1 at the far end, where the sky's own colour takes over, so that nothing shows an
// edge where drawing stops; it rises fast at first, as a city's haze does.
float fogAmount(float away) {
    float f = clamp(away * fogRamp.x + fogRamp.y, 0.0, 1.0);
    return f * (2.0 - f);
}

// The sun, and the sky's light from above with a dimmer bounce from the ground below, on a
// surface facing n.
vec3 sunAndSky(vec3 n) {
    float sun = max(dot(n, sunDirection), 0.0);
    return mix(lightBelow, lightAbove, 0.5 + 0.5 * n.y) + sunColour * sun;
}
)";

namespace {

// The materials' numbers, shared by both stages, and the one this program draws, which
// leaves the others' code out of it.
std::string materialConstants(MeshMaterial drawn) {
    // The GLSL bodies compare against these names, so a material must be entered here before a
    // shader can mention it. The numbers come from the enum itself, so reordering it needs no
    // change in the GLSL.
    const std::pair<const char*, MeshMaterial> names[] = {
        {"kPlain", MeshMaterial::Plain},       {"kGlass", MeshMaterial::Glass},
        {"kBrick", MeshMaterial::Brick},       {"kConcrete", MeshMaterial::Concrete},
        {"kRoad", MeshMaterial::Road},         {"kAsphalt", MeshMaterial::Asphalt},
        {"kPavement", MeshMaterial::Pavement}, {"kLawn", MeshMaterial::Lawn},
        {"kPaving", MeshMaterial::Paving},     {"kWater", MeshMaterial::Water}};
    std::string out;
    for (const auto& [name, material] : names)
        out += std::string("const int ") + name + " = " +
               std::to_string(static_cast<int>(material)) + ";\n";
    // For Brick, kDrawn gets the same number as kBrick, so "material == kBrick" is true at compile
    // time and the other materials' branches can be dropped. The price is one program for each
    // material.
    return out + "const int kDrawn = " + std::to_string(static_cast<int>(drawn)) + ";\n";
}

// Location 1 and "vec3 normal" would give "layout(location = 1) in vec3 normal;". Fixing the
// locations in the text lets one vertex array serve both the depth and the mesh programs, since
// StaticBatches sets its arrays up by the same constants without asking a program.
std::string attribute(unsigned location, const std::string& declaration) {
    return "layout(location = " + std::to_string(location) + ") in " + declaration + ";\n";
}

// Where a shape's vertex lies in the world. The city's depths are laid down by one program and
// met by another, so both place their vertices by this, invariant, to agree to the bit.
const std::string_view kPlacedVertexGlsl = R"(
invariant gl_Position;
vec4 placedVertex() {
    return instanceWorld() * vec4(position + vec3(0.0, end * colourAndStretch.w, 0.0), 1.0);
}
)";

// A facade's bays and floors are laid out per vertex: both are straight across a face, so the
// pixels between take them as they are, and the fragments only cut the windows out.
const std::string_view kVertexGlsl = R"(
out vec3 worldNormal;
out vec3 worldPosition;
out vec3 surface;
out vec2 cell;
// A shape is one colour, and each triangle lies on one shape.
flat out vec3 baseColour;
flat out vec4 look;
flat out float face;
flat out vec3 faceLight;
// The height of the box's top: the same all over its face.
flat out float top;

const float kShopFloor = 4.4;

void main() {
    vec4 p = placedVertex();
    worldNormal = mat3(instanceWorld()) * normal;
    faceLight = sunAndSky(normalize(worldNormal));
    baseColour = colourAndStretch.rgb;
    worldPosition = p.xyz;
    surface = unitPosition * shapeLook.xyz;
    look = shapeLook;
    top = p.y - surface.y + 0.5 * shapeLook.y;
    // 0 on a top or bottom, else the side's axis (1 z, 2 x) with the sign it faces.
    face = abs(unitNormal.y) > 0.5 ? 0.0
         : abs(unitNormal.z) > 0.5 ? sign(unitNormal.z) : 2.0 * sign(unitNormal.x);
    cell = vec2(0.0);
    int material = kDrawn;
    if (material == kGlass || material == kBrick || material == kConcrete) {
        float bay = material == kGlass ? 1.5 : material == kBrick ? 3.2 : 1.8;
        float storey = material == kGlass ? 3.8 : material == kBrick ? 3.3 : 3.5;
        bool alongX = abs(face) < 1.5;
        float width = max(alongX ? shapeLook.x : shapeLook.z, 0.01);
        float bays = max(1.0, floor(width / bay));
        cell = vec2(((alongX ? surface.x : surface.z) / width + 0.5) * bays,
                    (p.y - kShopFloor) / storey);
    }
    gl_Position = viewProjection * p;
}
)";

// main keeps three sums apart: albedo is multiplied by the light, reflected is added unlit, and
// lights is added after the fog, keeping 0.3 of its strength where fog is complete. In facade,
// window is the pane's share of the pixel: the wall keeps 1 - window, and the pane is divided
// between glass and lamp by lit, so the shares add up. A window is lit when its hash is at most
// share; with litWindows 0.2, share runs from 0.08 to 0.32 as variation goes from 0 to 1. From w
// 0.5 to 1.5 crowding swaps that yes or no for share itself, so the average brightness holds.
const std::string_view kFragmentGlsl = R"(
in vec3 worldNormal;
in vec3 worldPosition;
in vec3 surface;
in vec2 cell;
flat in vec3 baseColour;
flat in vec4 look;
flat in float face;
flat in vec3 faceLight;
flat in float top;
out vec4 fragColour;

const float kShopFloor = 4.4;

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float hash13(vec3 p3) {
    p3 = fract(p3 * 0.1031);
    p3 += dot(p3, p3.zyx + 31.32);
    return fract((p3.x + p3.y) * p3.z);
}

// Past one cell of a pattern a pixel (w, the cells a pixel spans), it is shown as its average,
// which keeps far facades and roads from shimmering.
float crowding(float w) {
    return clamp(w - 0.5, 0.0, 1.0);
}

// A patch of its own shade in 0..1 for each cell of 1, evened out once cells crowd.
float patches(vec2 p) {
    vec2 w = fwidth(p);
    return mix(hash12(floor(p)), 0.5, crowding(max(w.x, w.y)));
}

// The share of a pixel w wide (iw its inverse, shared by the lines of one pixel: a division
// costs software GL several multiplications) that a line |x| < h covers.
float line(float x, float w, float iw, float h) {
    return clamp((min(x + 0.5 * w, h) - max(x - 0.5 * w, -h)) * iw, 0.0, 1.0);
}

// The same for the stretch lo..hi of each period of 1 of x, w in periods.
float band(float x, float w, float iw, float lo, float hi) {
    float h = 0.5 * (hi - lo);
    float d = fract(x - 0.5 * (lo + hi) + 0.5) - 0.5;
    return mix(line(d, w, iw, h), hi - lo, crowding(w));
}

// A building's front: windows cut in the bays and floors laid out per vertex, shop windows at
// street level, a parapet without windows at the top; on its top, a gravel roof inside a
// rim. The panes mirror the sky; at dusk some are lit from inside. Software GL shades a roof's
// pixels through the front's code too, so both share one cell, one fwidth and one hash.
void facade(int material, float variation, vec3 view, inout vec3 albedo, inout vec3 reflected,
            inout vec3 lights) {
    bool roof = face == 0.0;
    float y = worldPosition.y;
    bool shop = y < kShopFloor && top - look.y < 0.5;
    float sill = 0.32, head = 0.86, pane = 0.96;
    if (material == kGlass) {
        sill = 0.22; head = 0.97; pane = 0.93;
    } else if (material == kBrick) {
        sill = 0.3; head = 0.8; pane = 0.42;
    }
    vec2 at = cell;
    if (shop) {
        at.y = y / kShopFloor;
        sill = 0.1; head = 0.78; pane = 0.86;
    }
    if (roof)
        at = worldPosition.xz * 1.3;
    vec2 w = max(fwidth(at), vec2(1e-4));
    float h = hash13(vec3(floor(at), variation * 997.0 + face));
    if (roof) {
        float rim = min(0.5 * look.x - abs(surface.x), 0.5 * look.z - abs(surface.z));
        albedo *= rim < 0.4 ? 0.9 : 0.62 + 0.06 * mix(h, 0.5, crowding(max(w.x, w.y)));
        return;
    }
    vec2 iw = 1.0 / w;
    float window = band(at.x, w.x, iw.x, 0.5 - 0.5 * pane, 0.5 + 0.5 * pane) *
                   band(at.y, w.y, iw.y, sill, head);
    window *= step(y, top - 0.9);

    vec3 sky = mix(horizon, zenith, smoothstep(0.0, 0.6, abs(view.y)));
    vec3 glass = mix(vec3(0.03, 0.04, 0.07), sky, material == kGlass ? 0.5 : 0.3);
    if (material == kGlass)
        glass *= 0.6 + 0.6 * baseColour;

    float share = shop ? 0.5 : litWindows * (0.4 + 1.2 * variation);
    float lit = mix(step(h, share), share, crowding(max(w.x, w.y)));
    vec3 lamp = fract(h * 13.7) > 0.7 ? vec3(0.80, 0.88, 1.0) : vec3(1.0, 0.72, 0.40);
    lamp *= 0.6 + 0.35 * fract(h * 71.3);

    albedo *= (1.0 - window) * (material == kGlass ? 0.7 : 1.0);
    reflected += window * (1.0 - lit) * glass;
    lights += window * lit * lamp;
}

// wide: the pixel's width in metres, where the caller has it already.
vec3 asphalt(float wide) {
    vec2 p = worldPosition.xz * 1.4;
    float shade = mix(hash12(floor(p)), 0.5, crowding(1.4 * wide));
    return baseColour * (0.94 + 0.12 * shade);
}

vec3 asphalt() {
    vec2 w = fwidth(worldPosition.xz);
    return asphalt(max(w.x, w.y));
}

// Lanes run along z from junction to junction, across x: a broken centre line, or a double
// one and lane lines on a road wide enough for two lanes each way; edge lines past the lanes;
// a crossing at each end and a stop line where traffic arrives, on its right. Software GL
// shades every marking at every pixel whatever a branch says, so they are summed, not chosen.
vec3 road() {
    float x = surface.x, along = surface.z, ax = abs(x);
    float wx = max(fwidth(x), 1e-4), wz = max(fwidth(along), 1e-4);
    float ix = 1.0 / wx, iz = 1.0 / wz;
    bool twoWay = look.x > 16.0;
    float lanes = twoWay ? 2.0 : 1.0;
    float end = 0.5 * look.z - abs(along);
    float dash = band(along * (1.0 / 9.0), wz * (1.0 / 9.0), 9.0 * iz, 0.0, 0.35);
    float open = step(5.6, end);
    float white = line(end - 2.75, wz, iz, 1.75) *
                  band(x * (1.0 / 1.1), wx * (1.0 / 1.1), 1.1 * ix, 0.0, 0.5);
    white += line(end - 5.2, wz, iz, 0.2) * step(x * along, 0.0) * step(ax, 3.5 * lanes);
    // The edge lines, and the dashes between lanes or down the middle of a narrow road.
    white += open * (line(ax - 3.5 * lanes, wx, ix, 0.07) +
                     dash * line(twoWay ? ax - 3.5 : ax, wx, ix, 0.07));
    float yellow = twoWay ? open * line(ax - 0.18, wx, ix, 0.07) : 0.0;
    // A road lies along its box's axes, so its pixel's width is the asphalt's too.
    vec3 c = mix(asphalt(max(wx, wz)), vec3(0.82, 0.80, 0.72), clamp(white, 0.0, 1.0));
    return mix(c, vec3(0.85, 0.66, 0.22), yellow);
}

// Slabs `size` across on the ground, each its own shade; a kerb of lighter stone at the edge.
vec3 slabs(float size) {
    float rim = min(0.5 * look.x - abs(surface.x), 0.5 * look.z - abs(surface.z));
    if (face != 0.0 || rim < 0.3)
        return baseColour * 1.2;
    vec2 p = worldPosition.xz / size;
    vec2 w = max(fwidth(p), vec2(1e-4));
    vec2 iw = 1.0 / w;
    float slab = band(p.x, w.x, iw.x, 0.03, 0.97) * band(p.y, w.y, iw.y, 0.03, 0.97);
    float shade = 0.9 + 0.2 * mix(hash12(floor(p)), 0.5, crowding(max(w.x, w.y)));
    return baseColour * mix(0.8, shade, slab);
}

vec3 lawn() {
    vec2 p = worldPosition.xz;
    float w = max(fwidth(p.x), 1e-4) * 0.2;
    float stripe = band(p.x * 0.2, w, 1.0 / w, 0.0, 0.5);
    return baseColour * (0.8 + 0.3 * patches(p * 0.7)) * (0.93 + 0.1 * stripe);
}

// A sine's shape to within a few hundredths, for a fraction of what sin() costs software GL.
vec4 swell(vec4 x) {
    vec4 t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;
    return 4.0 * t * (1.0 - abs(t));
}

// Slow crossing swells that mirror the sky, brighter at a glance, and the sun's glitter.
vec3 water(vec3 view) {
    vec2 p = worldPosition.xz;
    vec4 s = swell(vec4(p.x * 0.21, (p.x + p.y) * 0.37, p.y * 0.19, (p.x - p.y) * 0.31) +
                   seconds * vec4(1.1, 1.7, -0.9, -1.3));
    vec3 n = normalize(vec3(0.05 * s.x + 0.04 * s.y, 1.0, 0.05 * s.z + 0.04 * s.w));
    vec3 r = reflect(view, n);
    float glance = 1.0 - max(dot(-view, n), 0.0);
    float g2 = glance * glance;
    float fresnel = 0.04 + 0.96 * g2 * g2 * glance;
    vec3 deep = baseColour * (0.25 + 0.3 * horizon);
    // The 80th power by squaring: pow() is a logarithm and an exponential a pixel.
    float g = max(dot(r, sunDirection), 0.0);
    float g4 = g * g;
    g4 *= g4;
    float g16 = g4 * g4;
    g16 *= g16;
    float g64 = g16 * g16;
    g64 *= g64;
    return mix(deep, skyColour(vec3(r.x, abs(r.y), r.z)), fresnel) + sunColour * (g64 * g16);
}

void main() {
    vec3 away = worldPosition - eye;
    float square = max(dot(away, away), 1e-6);
    float inverse = inversesqrt(square);
    float range = square * inverse;
    vec3 view = away * inverse;
    int material = kDrawn;
    float variation = fract(look.w);
    vec3 albedo = baseColour, reflected = vec3(0.0), lights = vec3(0.0);
    if (material == kWater) {
        albedo = vec3(0.0);
        reflected = water(view);
    } else if (material == kGlass || material == kBrick || material == kConcrete) {
        facade(material, variation, view, albedo, reflected, lights);
    } else if (material == kRoad) {
        albedo = road();
    } else if (material == kAsphalt) {
        albedo = asphalt();
    } else if (material == kPavement) {
        albedo = slabs(1.2);
    } else if (material == kPaving) {
        albedo = slabs(2.4);
    } else if (material == kLawn) {
        albedo = lawn();
    }
    // A plain shape may be round, so it is lit pixel by pixel; the patterned materials lie on
    // flat faces, each lit the same all across.
    vec3 light = material == kPlain ? sunAndSky(normalize(worldNormal)) : faceLight;
    vec3 c = albedo * light + reflected;
    // Lit windows carry further through the haze than what they light.
    float fog = fogAmount(range);
    fragColour = vec4(mix(c, skyColour(view), fog) + lights * (1.0 - 0.7 * fog), 1.0);
}
)";

}  // namespace

// Declares what placing a vertex needs, for the depth and mesh programs alike. colourAndStretch
// carries the colour in rgb and the capsule's stretch in w. Merged meshes supply three floats for
// it, so GL fills w with 1; their end is the constant 0, which cancels the stretch.
std::string instanceInputsGlsl() {
    std::string out = attribute(kPosition, "vec3 position");
    // An attribute location holds at most a vec4, so the matrix arrives as four columns at kWorld
    // to kWorld + 3. They are declared as world0 to world3, the names instanceWorld puts back
    // together.
    for (unsigned column = 0; column < 4; ++column)
        out += attribute(kWorld + column, "vec4 world" + std::to_string(column));
    return out + attribute(kColour, "vec4 colourAndStretch") + R"(uniform mat4 viewProjection;
mat4 instanceWorld() {
    return mat4(world0, world1, world2, world3);
}
)";
}

// GLSL needs names declared before use, which sets the order: constants and inputs first, then
// placedVertex, which reads position, end and instanceWorld, and main last. main also calls
// sunAndSky, so kAtmosphereGlsl must come before this text.
std::string meshVertexGlsl(MeshMaterial drawn) {
    // In the facade layout the bays are rounded down to a whole number and stretched to fill the
    // wall, so that no window is cut at a corner. A glass wall 20 wide has 20 / 1.5 = 13.3, so 13
    // bays, and cell.x runs from 0 to 13 across it; a wall narrower than one bay still gets one.
    // Floors are counted up from the shop floor at 4.4 and are not fitted to the height, so the
    // top one may be partial.
    return materialConstants(drawn) + instanceInputsGlsl() + attribute(kNormal, "vec3 normal") +
           attribute(kEnd, "float end") + attribute(kLook, "vec4 shapeLook") +
           attribute(kSurface, "vec3 unitPosition") + attribute(kFace, "vec3 unitNormal") +
           std::string(kPlacedVertexGlsl) + std::string(kVertexGlsl);
}

// Use the same material as for the vertex stage. The two would still link if they differed, but
// cell is laid out for the vertex stage's material: with Plain there it stays 0, and a facade here
// would have no windows to cut. skyColour, fogAmount and several uniforms come from
// kAtmosphereGlsl, which must stand in front.
std::string meshFragmentGlsl(MeshMaterial drawn) {
    return materialConstants(drawn) + std::string(kFragmentGlsl);
}

// Takes just the inputs placedVertex reads, end included, and no normal or look. The position must
// be computed by the same expression as in the mesh program's main: the colour pass meets these
// depths with GL_LEQUAL, and a difference in the last bit would leave holes in the facades. A
// change to how vertices are placed therefore belongs in placedVertex, where both programs get it.
std::string depthVertexGlsl() {
    return instanceInputsGlsl() + attribute(kEnd, "float end") + std::string(kPlacedVertexGlsl) +
           "void main() {\n    gl_Position = viewProjection * placedVertex();\n}\n";
}

// Depth comes from gl_Position without any help from the fragment stage. No colour is output, so
// what would reach a colour buffer is undefined; StaticBatches masks colour writes while this
// program draws.
const std::string_view kDepthFragmentGlsl = "void main() {}\n";

// The program must already be in use: locations are looked up in the one passed in, but glUniform
// calls write to the current one. A uniform that a material's program doesn't use has location -1,
// which GL ignores, so the same call serves all of the materials.
void setAtmosphere(unsigned program, const Atmosphere& a) {
    const auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    glUniform3fv(at("sunDirection"), 1, glm::value_ptr(a.sunDirection));
    glUniform3fv(at("sunColour"), 1, glm::value_ptr(a.sunColour));
    glUniform3fv(at("zenith"), 1, glm::value_ptr(a.zenith));
    glUniform3fv(at("horizon"), 1, glm::value_ptr(a.horizon));
    // Folds the division into the CPU's side, leaving the shader one multiplication and one
    // addition. From 40 to 500 the rise is 1 / 460 and the offset -40 / 460, so a distance of 270
    // gives 230 / 460 = 0.5, and anything nearer than 40 is negative and clamped to 0. fogEnd must
    // be greater than fogStart.
    const float fogRise = 1.0f / (a.fogEnd - a.fogStart);
    glUniform2f(at("fogRamp"), fogRise, -a.fogStart * fogRise);
    glUniform1f(at("litWindows"), a.litWindows);
    // The light is the same for the whole frame, so it is mixed here once instead of at each
    // vertex or pixel. The added constants keep surfaces turned from the sun from going black.
    // With a zenith red of 0.09 and a horizon red of 0.56, the red from above is 0.9 * 0.2545 +
    // 0.3, about 0.53.
    const glm::vec3 above = 0.9f * glm::mix(a.zenith, a.horizon, 0.35f) + 0.3f;
    const glm::vec3 below = 0.8f * a.ground + 0.2f * a.horizon + 0.1f;
    glUniform3fv(at("lightAbove"), 1, glm::value_ptr(above));
    glUniform3fv(at("lightBelow"), 1, glm::value_ptr(below));
}

// Locations stay fixed until the program is linked again, so they can be looked up once and kept
// for setView. In the depth program eye and seconds don't exist and come back as -1.
ViewUniforms viewUniformsOf(unsigned program) {
    return {glGetUniformLocation(program, "viewProjection"), glGetUniformLocation(program, "eye"),
            glGetUniformLocation(program, "seconds")};
}

// Writes to the program in use, which must be the one the locations came from. The depth and mesh
// programs of one frame need the same viewProjection, or their depths won't match. eye is what
// view directions and fog distances are measured from, and seconds moves the water's swells.
void setView(const ViewUniforms& uniforms, const glm::mat4& viewProjection, const glm::vec3& eye,
             float seconds) {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL expects them.
    glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uniforms.eye, 1, glm::value_ptr(eye));
    glUniform1f(uniforms.seconds, seconds);
}

}  // namespace gc
