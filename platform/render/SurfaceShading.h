#pragma once

#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/media/MeshRenderer.h"

namespace gc {

// The light of the world: a low sun at dusk, the sky it lights and the haze that distant things
// fade into. The sky, the fog and the lit surfaces all read these, so that they hold together.
struct Atmosphere {
    glm::vec3 sunDirection;  // toward the sun, unit length
    glm::vec3 sunColour;
    glm::vec3 zenith, horizon, ground;  // the sky straight up, at the horizon, below it
    float fogStart, fogEnd;             // metres from the eye; nothing is seen past the end
    float litWindows;                   // the share of windows lit
};
const Atmosphere& dusk();

// GLSL shared by the programs that draw the world: the atmosphere's uniforms, the sky's colour
// in a direction, fog, and sun and sky light on a surface.
extern const std::string_view kAtmosphereGlsl;

// GLSL for what every drawn instance of a unit shape reads, where MeshAttribute puts it: its
// vertex's position, its world's columns and its colour with a capsule's stretch, and
// `viewProjection`, with instanceWorld() to put the columns together.
std::string instanceInputsGlsl();

// GLSL for the mesh program of one material: the shapes placed in the world (see
// MeshAttribute), and the material's pattern laid out on them from their look, lit by the
// atmosphere. Both stages need kAtmosphereGlsl before them.
std::string meshVertexGlsl(MeshMaterial drawn);
std::string meshFragmentGlsl(MeshMaterial drawn);

// The program that lays down the depths of what the mesh programs draw, and nothing else: its
// vertices land on exactly the same depths as theirs.
std::string depthVertexGlsl();
extern const std::string_view kDepthFragmentGlsl;

// Sets the atmosphere's uniforms of `program`, which must be in use; they hold from then on.
void setAtmosphere(unsigned program, const Atmosphere& atmosphere);

// Where a program that draws the world reads what changes each frame (-1 where it doesn't):
// found once, since looking a uniform up by name costs more than setting it.
struct ViewUniforms {
    int viewProjection = -1, eye = -1, seconds = -1;
};
ViewUniforms viewUniformsOf(unsigned program);
// The program they were found in must be in use.
void setView(const ViewUniforms& uniforms, const glm::mat4& viewProjection, const glm::vec3& eye,
             float seconds);

}  // namespace gc
