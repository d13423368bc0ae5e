#include "platform/render/Renderer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/effects/MotionBlur.h"
#include "platform/render/AdView.h"
#include "platform/render/Frustum.h"
#include "platform/render/RadarView.h"
#include "platform/render/SceneView.h"
#include "platform/render/Shader.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/SurfaceShading.h"
#include "platform/render/VertexLayout.h"
#include "platform/ui/UiSystem.h"

namespace gc {

namespace {

// A world matrix, a colour and a capsule's stretch, and the look (SceneMesh::look).
constexpr int kInstanceFloats = 24;

// One triangle covering the screen, drawn from three vertices without a buffer: corners
// (-1,-1), (3,-1), (-1,3).
constexpr std::string_view kScreenTriangle = R"(
vec2 screenCorner() {
    return vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
}
)";

// The sky is drawn from each pixel's view direction, so its horizon meets the ground's wherever
// the camera points. It lies on the far plane and is drawn after the world, so only the pixels
// nothing covers are shaded for it.
constexpr std::string_view kSkyVertex = R"(
uniform mat4 inverseViewProjection;
out vec3 direction;
void main() {
    vec2 corner = screenCorner();
    vec4 far = inverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 near = inverseViewProjection * vec4(corner, -1.0, 1.0);
    direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr std::string_view kSkyFragment = R"(
in vec3 direction;
out vec4 fragColour;
void main() {
    vec3 d = normalize(direction);
    float sun = smoothstep(0.9994, 0.9997, dot(d, sunDirection));
    fragColour = vec4(skyColour(d) + sunColour * sun, 1.0);
}
)";

// The last frame's world laid over this one: what moved leaves a fading trail.
constexpr std::string_view kBlurVertex = R"(
void main() {
    gl_Position = vec4(screenCorner(), 0.0, 1.0);
}
)";

constexpr std::string_view kBlurFragment = R"(
uniform sampler2D history;
uniform vec2 viewport;
uniform float amount;
out vec4 fragColour;
void main() {
    fragColour = vec4(texture(history, gl_FragCoord.xy / viewport).rgb, amount);
}
)";

// A soft disc on the unit plane: dark in the middle, gone at its rim, and thinned by the fog
// as the ground it lies on is.
constexpr std::string_view kShadowVertex = R"(
out vec2 across;
out float darkness;
out vec3 worldPosition;
void main() {
    vec4 p = instanceWorld() * vec4(position, 1.0);
    across = position.xz * 2.0;
    darkness = colourAndStretch.w;
    worldPosition = p.xyz;
    gl_Position = viewProjection * p;
}
)";

constexpr std::string_view kShadowFragment = R"(
in vec2 across;
in float darkness;
in vec3 worldPosition;
out vec4 fragColour;
void main() {
    float clear = fogAmount(length(worldPosition - eye));
    float a = darkness * (1.0 - smoothstep(0.25, 1.0, length(across))) * (1.0 - clear);
    fragColour = vec4(0.0, 0.0, 0.0, a);
}
)";

int meshSlot(UnitMesh shape, int detail) {
    return static_cast<int>(shape) * kShapeDetails + (isRound(shape) ? detail : 0);
}

}  // namespace

Checked<std::unique_ptr<Renderer>> Renderer::create(const RendererSettings& settings) {
    using Made = Checked<std::unique_ptr<Renderer>>;
    std::unique_ptr<Renderer> r(new Renderer());
    std::string why;
    if (!r->init(settings, &why))
        return Made::failure(why);
    return Made::success(std::move(r));
}

bool Renderer::init(const RendererSettings& settings, std::string* error) {
    text_ = TextRenderer::create(settings.fontFile, error);
    if (!text_)
        return false;
    ui_ = UiRenderer::create(*text_, error);
    if (!ui_)
        return false;
    for (int m = 0; m < kMeshMaterialCount; ++m) {
        const auto material = static_cast<MeshMaterial>(m);
        const std::string vertex = meshVertexGlsl(material), fragment = meshFragmentGlsl(material);
        meshPrograms_[m] =
            buildProgram({kAtmosphereGlsl, vertex}, {kAtmosphereGlsl, fragment}, error);
        if (!meshPrograms_[m])
            return false;
    }
    depthProgram_ = buildProgram({depthVertexGlsl()}, {kDepthFragmentGlsl}, error);
    if (!depthProgram_)
        return false;
    const std::string instanceInputs = instanceInputsGlsl();
    shadowProgram_ =
        buildProgram({instanceInputs, kShadowVertex}, {kAtmosphereGlsl, kShadowFragment}, error);
    if (!shadowProgram_)
        return false;
    skyProgram_ =
        buildProgram({kScreenTriangle, kSkyVertex}, {kAtmosphereGlsl, kSkyFragment}, error);
    if (!skyProgram_)
        return false;
    std::vector<unsigned> world(std::begin(meshPrograms_), std::end(meshPrograms_));
    world.insert(world.end(), {depthProgram_, shadowProgram_, skyProgram_});
    for (const unsigned program : world) {
        glUseProgram(program);
        setAtmosphere(program, dusk());
        worldPrograms_.emplace_back(program, viewUniformsOf(program));
    }
    blurProgram_ = buildProgram({kScreenTriangle, kBlurVertex}, {kBlurFragment}, error);
    if (!blurProgram_)
        return false;
    // The sky's triangle comes from the vertex index alone, but a core context still wants an
    // array object bound.
    glGenVertexArrays(1, &skyVao_);

    // Each shape's array reads its instances from the one buffer, refilled per shape. Flat
    // shapes have one detail; their other slots stay empty.
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(kMeshSlots, shapeVao_);
    glGenBuffers(kMeshSlots, shapeVbo_);
    glGenBuffers(kMeshSlots, shapeIbo_);
    for (int shape = 0; shape < kUnitMeshCount; ++shape)
        for (int detail = 0; detail < kShapeDetails; ++detail) {
            const int slot = meshSlot(static_cast<UnitMesh>(shape), detail);
            if (slot != shape * kShapeDetails + detail)
                continue;
            const ShapeMesh mesh = shapeMesh(static_cast<UnitMesh>(shape), detail);
            shapeIndices_[slot] = static_cast<int>(mesh.indices.size());
            glBindVertexArray(shapeVao_[slot]);
            glBindBuffer(GL_ARRAY_BUFFER, shapeVbo_[slot]);
            glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(float),
                         mesh.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shapeIbo_[slot]);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(std::uint16_t),
                         mesh.indices.data(), GL_STATIC_DRAW);
            constexpr int kStride = ShapeMesh::kFloatsPerVertex;
            floatAttribute(kPosition, 3, kStride, 0);
            floatAttribute(kNormal, 3, kStride, 3);
            floatAttribute(kEnd, 1, kStride, 6);
            floatAttribute(kSurface, 3, kStride, 0);
            floatAttribute(kFace, 3, kStride, 3);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // The world's four columns, then the colour and stretch, then the look.
            for (unsigned i = 0; i < 6; ++i) {
                floatAttribute(kWorld + i, 4, kInstanceFloats, 4 * static_cast<int>(i));
                glVertexAttribDivisor(kWorld + i, 1);
            }
        }

    glBindVertexArray(0);
    return true;
}

Renderer::~Renderer() {
    glDeleteBuffers(kMeshSlots, shapeIbo_);
    glDeleteBuffers(kMeshSlots, shapeVbo_);
    glDeleteVertexArrays(kMeshSlots, shapeVao_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteTextures(1, &history_);
    glDeleteProgram(blurProgram_);
    for (const unsigned program : meshPrograms_)
        glDeleteProgram(program);
    glDeleteProgram(shadowProgram_);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(skyProgram_);
}

void Renderer::drawFrame(const Engine& engine, glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    const glm::vec3& clear = dusk().horizon;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (viewport.x <= 0 || viewport.y <= 0)
        return;
    drawWorld(engine, viewport);
    blurWorld(viewport);
    // The radar sits under the canvases, so a panel that opens covers it.
    std::vector<UiDrawItem> overlay = radarDrawItems(engine, viewport);
    if (UiSystem* ui = UiSystem::current()) {
        ui->layOut();
        const std::vector<UiDrawItem> canvases = uiDrawList(*ui);
        overlay.insert(overlay.end(), canvases.begin(), canvases.end());
    }
    ui_->draw(overlay, viewport);
    drawLabels(engine, viewport);
    // The ads SDK's views lie over the whole game, as they would over a phone's app.
    ui_->draw(adDrawItems(viewport), viewport);
}

void Renderer::drawWorld(const Engine& engine, glm::ivec2 viewport) {
    const ViewPoint view =
        viewPoint(static_cast<float>(viewport.x) / static_cast<float>(viewport.y));
    const glm::mat4& viewProjection = view.viewProjection;
    const glm::vec3& eye = view.eye;

    // Kept short of a float's precision for the swell of the sea.
    const auto seconds = static_cast<float>(std::fmod(Time::time(), 3600.0));
    glEnable(GL_DEPTH_TEST);
    // Equal passes: the city's colour meets the depths its depth pass laid down, and the sky
    // lies on the far plane.
    glDepthFunc(GL_LEQUAL);
    for (const auto& [program, uniforms] : worldPrograms_) {
        glUseProgram(program);
        setView(uniforms, viewProjection, eye, seconds);
    }

    drawMeshes(engine, view, static_cast<float>(viewport.y));

    // Where the depth is still the cleared far plane, nothing was drawn.
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "inverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);

    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::blurWorld(glm::ivec2 viewport) {
    const Camera* camera = Camera::active();
    const MotionBlur* blur = camera ? camera->object().getComponent<MotionBlur>() : nullptr;
    if (!blur || !blur->enabled() || !(blur->amount > 0)) {
        historyValid_ = false;
        return;
    }
    if (!history_ || historySize_ != viewport) {
        if (!history_)
            glGenTextures(1, &history_);
        glBindTexture(GL_TEXTURE_2D, history_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, viewport.x, viewport.y, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        historySize_ = viewport;
        historyValid_ = false;
    }
    glBindTexture(GL_TEXTURE_2D, history_);
    if (historyValid_) {
        // Short of 1, so that a trail always fades.
        const float amount = std::clamp(blur->amount, 0.0f, 1.0f) * 0.85f;
        glUseProgram(blurProgram_);
        glUniform1i(glGetUniformLocation(blurProgram_, "history"), 0);
        glUniform2f(glGetUniformLocation(blurProgram_, "viewport"), static_cast<float>(viewport.x),
                    static_cast<float>(viewport.y));
        glUniform1f(glGetUniformLocation(blurProgram_, "amount"), amount);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, viewport.x, viewport.y);
    historyValid_ = true;
}

void Renderer::drawMeshes(const Engine& engine, const ViewPoint& view, float viewportHeight) {
    // Instances grouped by material, shape and detail; colour rides with each instance, so one
    // draw each. What spans more than the view reaches (the ground slab and the sea under the
    // city, the walls round it) lies behind or under the city wherever the two meet, so it is
    // drawn apart, after the city, where the city's depths turn most of it away unshaded.
    enum Layer { kStanding, kUnderlying, kLayers };
    std::vector<float> instances[kLayers][kMeshMaterialCount][kMeshSlots];
    const Frustum frustum(view.viewProjection);
    const Camera* camera = Camera::active();
    for (const SceneMesh& m :
         sceneMeshes(engine, view.turn, camera ? camera->leftOut() : nullptr)) {
        const float radius = m.radius();
        // Past the draw distance the fog has swallowed it, as it has the city there.
        if (!frustum.sees(m.centre(), radius) ||
            glm::distance(view.eye, m.centre()) - radius > StaticBatches::kDrawDistance)
            continue;
        const int detail =
            isRound(m.shape)
                ? detailForPixels(view.pixelsAcross(m.centre(), radius, viewportHeight))
                : 0;
        const Layer layer = radius > StaticBatches::kDrawDistance ? kUnderlying : kStanding;
        std::vector<float>& out =
            instances[layer][static_cast<int>(m.material)][meshSlot(m.shape, detail)];
        const float* world = glm::value_ptr(m.world);
        out.insert(out.end(), world, world + 16);
        const glm::vec4 look = m.look();
        out.insert(out.end(),
                   {m.colour.r, m.colour.g, m.colour.b, m.stretch, look.x, look.y, look.z, look.w});
    }
    // The shapes are closed and wound outward, so their far sides need no work.
    glEnable(GL_CULL_FACE);
    glFrontFace(view.mirrored() ? GL_CW : GL_CCW);
    const auto drawInstances = [&](Layer layer) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (int material = 0; material < kMeshMaterialCount; ++material) {
            glUseProgram(meshPrograms_[material]);
            for (int slot = 0; slot < kMeshSlots; ++slot) {
                const std::vector<float>& batch = instances[layer][material][slot];
                if (batch.empty())
                    continue;
                glBufferData(GL_ARRAY_BUFFER, batch.size() * sizeof(float), batch.data(),
                             GL_STREAM_DRAW);
                glBindVertexArray(shapeVao_[slot]);
                glDrawElementsInstanced(GL_TRIANGLES, shapeIndices_[slot], GL_UNSIGNED_SHORT,
                                        nullptr,
                                        static_cast<GLsizei>(batch.size() / kInstanceFloats));
            }
        }
    };
    // Software GL starts shading what it was sent only at a flush; flushed a material at a
    // time, its threads shade while the rest is still being sent, rather than all at the end.
    // What moves goes in between the buildings' depths and the city's colours: the buildings
    // hide what stands behind them, and people and cars in front of the street hide it before
    // it is shaded.
    staticSent_ = statics_.draw(
        engine, view, frustum, [this] { glUseProgram(depthProgram_); },
        [this](MeshMaterial material) {
            glFlush();
            glUseProgram(meshPrograms_[static_cast<int>(material)]);
        },
        [&] { drawInstances(kStanding); });
    glFlush();
    drawInstances(kUnderlying);
    glDisable(GL_CULL_FACE);
    glFlush();
    drawShadows(engine, frustum);
}

void Renderer::drawShadows(const Engine& engine, const Frustum& frustum) {
    std::vector<float> spots;
    for (const GroundSpot& spot : groundSpots(engine)) {
        const glm::vec3 centre(spot.world[3]);
        const float radius = 0.5f * std::max(glm::length(glm::vec3(spot.world[0])),
                                             glm::length(glm::vec3(spot.world[2])));
        if (!frustum.sees(centre, radius))
            continue;
        const float* world = glm::value_ptr(spot.world);
        spots.insert(spots.end(), world, world + 16);
        spots.insert(spots.end(), {0, 0, 0, spot.darkness, 1, 1, 1, 0});
    }
    if (spots.empty())
        return;
    // Laid over what is drawn, darkening it; they write no depth, so they never hide anything.
    glUseProgram(shadowProgram_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBufferData(GL_ARRAY_BUFFER, spots.size() * sizeof(float), spots.data(), GL_STREAM_DRAW);
    const int slot = meshSlot(UnitMesh::Plane, 0);
    glBindVertexArray(shapeVao_[slot]);
    glDrawElementsInstanced(GL_TRIANGLES, shapeIndices_[slot], GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(spots.size() / kInstanceFloats));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::drawLabels(const Engine& engine, glm::ivec2 viewport) {
    constexpr float kMargin = 16, kGap = 4;
    const glm::vec4 nameColour(0.80f, 0.77f, 0.90f, 0.75f), textColour(1.0f, 0.97f, 0.9f, 1.0f);
    const glm::vec4 shadow(0.0f, 0.0f, 0.0f, 0.7f);
    const glm::vec2 drop(1.0f, 1.0f);
    float y = kMargin;
    for (const LabelLine& label : visibleLabels(engine)) {
        if (y > static_cast<float>(viewport.y))
            break;
        const float size = std::clamp(label.fontSize, 8.0f, 96.0f);
        const std::string name = label.objectName + "  ";
        text_->add(name, glm::vec2(kMargin, y) + drop, size, shadow);
        const float nameWidth = text_->add(name, {kMargin, y}, size, nameColour).x;
        text_->add(label.text, glm::vec2(kMargin + nameWidth, y) + drop, size, shadow);
        const glm::vec2 shown = text_->add(label.text, {kMargin + nameWidth, y}, size, textColour);
        y += std::max(shown.y, text_->lineHeight(size)) + kGap;
    }
    text_->flush(viewport);
}

}  // namespace gc
