/*
 * Builds a GL program from shader text: the dialect's header goes before the joined pieces, each
 * stage is compiled, and the two are linked. A step that fails deletes what was created so far,
 * writes one line to error and returns 0, so the caller owns nothing but the program it gets back.
 */
#include "platform/render/Shader.h"

#include "platform/render/Gl.h"

namespace gc {

namespace {

std::string shaderSource(ShaderParts body, GlslDialect dialect) {
    // #version must stand before all other code, so the pieces can't bring their own. ES fragment
    // shaders have no default precision for float and wouldn't compile without that line.
    std::string out = dialect == GlslDialect::Desktop330
                          ? "#version 330 core\n"
                          : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    for (std::string_view part : body)
        out += part;
    return out;
}

std::string infoLog(GLuint id, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null, which lands in the string and is stripped below unless
    // a line break cut it off first.
    std::string log(length > 0 ? length : 0, '\0');
    if (length > 0)
        program ? glGetProgramInfoLog(id, length, nullptr, log.data())
                : glGetShaderInfoLog(id, length, nullptr, log.data());
    const auto end = log.find_first_of("\r\n");
    if (end != std::string::npos)
        log.resize(end);
    while (!log.empty() && log.back() == '\0')
        log.pop_back();
    return log;
}

GLuint compile(GLenum stage, ShaderParts body, GlslDialect dialect, std::string* error) {
    const std::string source = shaderSource(body, dialect);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

unsigned buildProgram(ShaderParts vertex, ShaderParts fragment, std::string* error,
                      GlslDialect dialect) {
    // The first stage to fail ends the build, so its message isn't overwritten; on success error
    // is left untouched.
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, dialect, error);
    if (!vs)
        return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, dialect, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are just marked here; they are freed when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    *error = "shader program: " + infoLog(program, true);
    glDeleteProgram(program);
    return 0;
}

}  // namespace gc
