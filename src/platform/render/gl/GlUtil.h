#pragma once
// Small OpenGL helpers of the backend: shader programs, uniform lookups, what the driver is.

#include <epoxy/gl.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Result.h"
#include "platform/render/Mat4.h"

namespace laga::gl {

/// True when the current context draws on the CPU (Mesa's llvmpipe, softpipe, swrast): every
/// pixel's shading costs CPU time there, so the backend keeps the costly parts lean.
bool softwareRenderer();

/// `source` with `defines` (lines of "#define NAME VALUE") put after its "#version" line.
std::string withDefines(std::string_view source, std::string_view defines);

/// A linked shader program with cached uniform locations.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Compiles and links; on failure, the driver's message.
    Status build(std::string_view vertexSource, std::string_view fragmentSource);
    void use() const { glUseProgram(id_); }
    [[nodiscard]] GLuint id() const { return id_; }

    /// Location of uniform `name` (-1 when the program has none of that name).
    GLint loc(const char* name);
    void set(const char* name, const Mat4& m) {
        glUniformMatrix4fv(loc(name), 1, GL_FALSE, m.m.data());
    }
    void set(const char* name, Vec3 v) { glUniform3f(loc(name), v.x, v.y, v.z); }
    void set(const char* name, float v) { glUniform1f(loc(name), v); }
    void set(const char* name, int v) { glUniform1i(loc(name), v); }
    void set(const char* name, float x, float y, float z, float w) {
        glUniform4f(loc(name), x, y, z, w);
    }
    void setMat3(const char* name, const float* m) {
        glUniformMatrix3fv(loc(name), 1, GL_FALSE, m);
    }

private:
    /// Looks names up without making a string each time (uniforms are set every draw).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace laga::gl
