#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/SceneView.h"
#include "platform/render/Shader.h"
#include "platform/ui/UiSystem.h"

namespace gc {

namespace {

// Fog ends where the grid does, so the ground fades into the sky instead of stopping. Worked
// out per fragment: a grid line's ends are both far away, its middle may be close.
constexpr const char* kFog = R"(
uniform vec3 fogColour;
uniform vec3 eye;
vec3 fogged(vec3 colour, vec3 worldPosition) {
    float away = length(worldPosition - eye);
    return mix(colour, fogColour, clamp((away - 60.0) / 440.0, 0.0, 1.0));
}
)";

// The sky is drawn from each pixel's view direction, so its horizon meets the ground's wherever
// the camera points.
const std::string kSkyVertex = R"(
uniform mat4 inverseViewProjection;
out vec3 direction;
void main() {
    // One triangle covering the screen: corners (-1,-1), (3,-1), (-1,3).
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = inverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 near = inverseViewProjection * vec4(corner, -1.0, 1.0);
    direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const std::string kSkyFragment = R"(
in vec3 direction;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 ground;
out vec4 fragColour;
void main() {
    float up = normalize(direction).y;
    vec3 c = up >= 0.0 ? mix(horizon, zenith, smoothstep(0.0, 0.22, up))
                       : mix(horizon, ground, smoothstep(0.0, 0.15, -up));
    fragColour = vec4(c, 1.0);
}
)";

const std::string kBoxVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 world0;
layout(location = 3) in vec4 world1;
layout(location = 4) in vec4 world2;
layout(location = 5) in vec4 world3;
layout(location = 6) in vec3 colour;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec3 baseColour;
out vec3 worldPosition;
void main() {
    mat4 world = mat4(world0, world1, world2, world3);
    vec4 p = world * vec4(position, 1.0);
    worldNormal = mat3(world) * normal;
    baseColour = colour;
    worldPosition = p.xyz;
    gl_Position = viewProjection * p;
}
)";

const std::string kBoxFragment = std::string(kFog) + R"(
in vec3 worldNormal;
in vec3 baseColour;
in vec3 worldPosition;
out vec4 fragColour;
void main() {
    vec3 n = normalize(worldNormal);
    // A low sun behind the camera's left, and a little sky light from above.
    float sun = max(dot(n, normalize(vec3(-0.5, 0.6, -0.6))), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = baseColour * (0.25 + 0.25 * sky + 0.7 * sun);
    fragColour = vec4(fogged(lit, worldPosition), 1.0);
}
)";

const std::string kGridVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 colour;
uniform mat4 viewProjection;
out vec3 lineColour;
out vec3 worldPosition;
void main() {
    lineColour = colour;
    worldPosition = position;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const std::string kGridFragment = std::string(kFog) + R"(
in vec3 lineColour;
in vec3 worldPosition;
out vec4 fragColour;
void main() {
    fragColour = vec4(fogged(lineColour, worldPosition), 1.0);
}
)";

// A box 1 m wide and 2 m tall standing on its object's position, about a person's size.
std::vector<float> cubeVertices() {
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<float> out;
    for (const auto& f : faces) {
        const glm::vec3 n(f[0], f[1], f[2]);
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            const glm::vec3 c = corners[i] * 0.5f;
            const glm::vec3 p(c.x, (c.y + 0.5f) * 2.0f, c.z);
            out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
    }
    return out;
}

// Lines every 10 m across 1 km, every 100 m brighter, as a city's blocks.
std::vector<float> gridVertices() {
    constexpr int kHalf = 500, kStep = 10;
    const glm::vec3 minor(0.30f, 0.26f, 0.36f), major(0.55f, 0.45f, 0.55f);
    std::vector<float> out;
    for (int i = -kHalf; i <= kHalf; i += kStep) {
        const glm::vec3 c = i % 100 == 0 ? major : minor;
        const float a = static_cast<float>(i), h = static_cast<float>(kHalf);
        for (const glm::vec3& p :
             {glm::vec3(a, 0, -h), glm::vec3(a, 0, h), glm::vec3(-h, 0, a), glm::vec3(h, 0, a)})
            out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b});
    }
    return out;
}

void floatAttribute(GLuint index, int count, int stride, int offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride * sizeof(float),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
}

// Position and normal, three floats each; the array object stays bound for more attributes.
void uploadMesh(const std::vector<float>& vertices, unsigned* vao, unsigned* vbo) {
    glGenVertexArrays(1, vao);
    glBindVertexArray(*vao);
    glGenBuffers(1, vbo);
    glBindBuffer(GL_ARRAY_BUFFER, *vbo);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data(), GL_STATIC_DRAW);
    floatAttribute(0, 3, 6, 0);
    floatAttribute(1, 3, 6, 3);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(const RendererSettings& settings, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->init(settings, error))
        return nullptr;
    return r;
}

bool Renderer::init(const RendererSettings& settings, std::string* error) {
    text_ = TextRenderer::create(settings.fontFile, error);
    if (!text_)
        return false;
    ui_ = UiRenderer::create(*text_, error);
    if (!ui_)
        return false;
    boxProgram_ = buildProgram(kBoxVertex, kBoxFragment, error);
    if (!boxProgram_)
        return false;
    gridProgram_ = buildProgram(kGridVertex, kGridFragment, error);
    if (!gridProgram_)
        return false;
    skyProgram_ = buildProgram(kSkyVertex, kSkyFragment, error);
    if (!skyProgram_)
        return false;
    // The sky's triangle comes from the vertex index alone, but a core context still wants an
    // array object bound.
    glGenVertexArrays(1, &skyVao_);

    const std::vector<float> cube = cubeVertices();
    uploadMesh(cube, &boxVao_, &cubeVbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int i = 0; i < 5; ++i) {
        floatAttribute(2 + i, i < 4 ? 4 : 3, 19, 4 * i);
        glVertexAttribDivisor(2 + i, 1);
    }

    const std::vector<float> grid = gridVertices();
    gridVertices_ = static_cast<int>(grid.size() / 6);
    uploadMesh(grid, &gridVao_, &gridVbo_);
    glBindVertexArray(0);
    return true;
}

Renderer::~Renderer() {
    const GLuint buffers[] = {cubeVbo_, instanceVbo_, gridVbo_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {boxVao_, gridVao_, skyVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteProgram(boxProgram_);
    glDeleteProgram(gridProgram_);
    glDeleteProgram(skyProgram_);
}

void Renderer::drawFrame(const Engine& engine, glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(kDusk.r, kDusk.g, kDusk.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (viewport.x <= 0 || viewport.y <= 0)
        return;
    drawWorld(engine, viewport);
    if (const UiSystem* ui = UiSystem::current())
        ui_->draw(uiDrawList(*ui), viewport);
    drawLabels(engine, viewport);
}

void Renderer::drawWorld(const Engine& engine, glm::ivec2 viewport) {
    const ViewPoint view =
        viewPoint(static_cast<float>(viewport.x) / static_cast<float>(viewport.y));
    const glm::mat4& viewProjection = view.viewProjection;
    const glm::vec3& eye = view.eye;

    glUseProgram(skyProgram_);
    glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "inverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3fv(glGetUniformLocation(skyProgram_, "zenith"), 1, glm::value_ptr(kZenith));
    glUniform3fv(glGetUniformLocation(skyProgram_, "horizon"), 1, glm::value_ptr(kDusk));
    glUniform3fv(glGetUniformLocation(skyProgram_, "ground"), 1, glm::value_ptr(kGround));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    for (GLuint program : {gridProgram_, boxProgram_}) {
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform3fv(glGetUniformLocation(program, "eye"), 1, glm::value_ptr(eye));
        glUniform3fv(glGetUniformLocation(program, "fogColour"), 1, glm::value_ptr(kDusk));
    }

    glUseProgram(gridProgram_);
    glBindVertexArray(gridVao_);
    glDrawArrays(GL_LINES, 0, gridVertices_);

    const std::vector<SceneBox> boxes = sceneBoxes(engine);
    if (!boxes.empty()) {
        std::vector<float> instances;
        instances.reserve(boxes.size() * 19);
        for (const SceneBox& b : boxes) {
            const float* m = glm::value_ptr(b.world);
            instances.insert(instances.end(), m, m + 16);
            instances.insert(instances.end(), {b.colour.r, b.colour.g, b.colour.b});
        }
        glUseProgram(boxProgram_);
        glBindVertexArray(boxVao_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, instances.size() * sizeof(float), instances.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 36, static_cast<GLsizei>(boxes.size()));
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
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
