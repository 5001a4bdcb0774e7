#include "engine/render/gl_program.h"

#include "base/error.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture_2d.h"

#include <GLES3/gl3.h>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::size_t(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, std::string_view source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const auto log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw base::Error("shader " + name + " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const ShaderSource& source) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, ShaderLibrary::VertexSource(), source.name);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, source.fragment, source.name);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const auto log = InfoLog(program, true);
        glDeleteProgram(program);
        throw base::Error("shader " + source.name + " does not link: " + log);
    }
    viewLocation = glGetUniformLocation(program, "uView");
    mainTexLocation = glGetUniformLocation(program, "_MainTex");
    for (const auto& property : source.properties)
        uniforms.push_back(
            {glGetUniformLocation(program, property.name.c_str()), property.fallback, property.name});
}

GlProgram::~GlProgram() {
    glDeleteProgram(program);
}

void GlProgram::Use(const float view[4], const Material* material,
                    std::vector<const Texture2D*>& textures) const {
    glUseProgram(program);
    glUniform4fv(viewLocation, 1, view);
    glUniform1i(mainTexLocation, 0);
    textures.clear();
    for (const auto& uniform : uniforms) {
        if (uniform.location < 0) continue;
        const auto* set = material ? material->Find(uniform.name) : nullptr;
        if (!set) set = ShaderLibrary::FindGlobal(uniform.name);
        // A value of another kind than the shader declares is ignored rather than misread.
        const auto& value = set && set->index() == uniform.fallback.index() ? *set : uniform.fallback;
        if (const auto* number = std::get_if<float>(&value)) {
            glUniform1f(uniform.location, *number);
        } else if (const auto* color = std::get_if<base::Color>(&value)) {
            glUniform4f(uniform.location, color->r, color->g, color->b, color->a);
        } else if (const auto* vector = std::get_if<Vector4>(&value)) {
            glUniform4f(uniform.location, vector->x, vector->y, vector->z, vector->w);
        } else if (const auto* texture = std::get_if<Handle<Texture2D>>(&value)) {
            textures.push_back(texture->TryGet());
            glUniform1i(uniform.location, static_cast<GLint>(textures.size()));
        }
    }
}

}  // namespace engine
