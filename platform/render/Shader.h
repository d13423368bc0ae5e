#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace gc {

// Our shaders are written in what GLSL 3.30 core and GLSL ES 3.00 share; the loader puts
// the dialect's own first lines in front.
enum class GlslDialect { Desktop330, Es300 };

// The dialect of the context the window opens: WebGL2's in the browser.
#ifdef __EMSCRIPTEN__
constexpr GlslDialect kContextGlsl = GlslDialect::Es300;
#else
constexpr GlslDialect kContextGlsl = GlslDialect::Desktop330;
#endif

// A shader's body in pieces joined in order: functions shared between shaders, then its own.
using ShaderParts = std::initializer_list<std::string_view>;

// A linked program from a vertex and a fragment shader body; 0 with `error` set (the
// compiler's log, first line of it) when either doesn't compile or link. Needs a current
// OpenGL context.
unsigned buildProgram(ShaderParts vertex, ShaderParts fragment, std::string* error,
                      GlslDialect dialect = kContextGlsl);

}  // namespace gc
