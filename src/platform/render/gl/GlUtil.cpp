/*
 * Turns GLSL text into linked programs and looks up their uniforms. Program::build compiles both
 * stages through compile(), links them and keeps only the program id; a failure carries the
 * driver's log back as the error. loc() then resolves names against that program and remembers the
 * answers.
 */
#include "platform/render/gl/GlUtil.h"

#include <vector>

namespace laga::gl {

namespace {

Result<GLuint> compile(GLenum type, std::string_view source) {
    const GLuint s = glCreateShader(type);
    const char* text = source.data();
    // The length is passed along because a string_view need not end in a null byte.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(s, 1, &text, &length);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so log.data() is a valid empty string when the driver has no
        // message.
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        return fail("{} shader: {}", type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    }
    return s;
}

}  // namespace

bool softwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string_view::npos ||
           name.find("softpipe") != std::string_view::npos ||
           name.find("swrast") != std::string_view::npos;
}

std::string withDefines(std::string_view source, std::string_view defines) {
    std::string out(source);
    const std::size_t line =
        source.rfind("#version", 0) == 0 ? source.find('\n') : std::string::npos;
    // GLSL wants #version before anything else, so the defines go on the line after it, or at the
    // very front when there is none.
    out.insert(line == std::string::npos ? 0 : line + 1, defines);
    return out;
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

Status Program::build(std::string_view vertexSource, std::string_view fragmentSource) {
    const Result<GLuint> vertex = compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex) return vertex.status();
    const Result<GLuint> fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        glDeleteShader(*vertex);
        return fragment.status();
    }
    const GLuint vs = *vertex;
    const GLuint fs = *fragment;
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        glDeleteProgram(id_);
        id_ = 0;
        return fail("link: {}", log.data());
    }
    return {};
}

GLint Program::loc(const char* name) {
    auto it = locations_.find(std::string_view(name));
    if (it != locations_.end()) return it->second;
    const GLint l = glGetUniformLocation(id_, name);
    // A missing name is remembered as -1 too, a location that glUniform calls silently ignore.
    locations_.emplace(name, l);
    return l;
}

}  // namespace laga::gl
