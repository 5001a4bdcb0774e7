/*
 * Compiles and links one shader with the shared vertex stage, and sets its uniforms before a draw.
 * The constructor looks up each declared property once and stores its location, default and, for
 * arrays, a staging buffer. Use then resolves every property from the material, the globals or the
 * default, sends the numbers, and hands the textures back for the caller to bind.
 */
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
    // The reported length counts the closing zero and may be 0, so the buffer holds at least one
    // character. Trailing zeros and newlines are trimmed afterwards.
    std::string log(std::size_t(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, std::string_view source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed explicitly because a string view need not end in a zero.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the shader is deleted. On failure nothing is left for the
        // caller to free.
        const auto log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw base::Error("shader " + name + " does not compile: " + log);
    }
    return shader;
}

// The floats of one array element, in the order GL reads a vec4.
std::size_t Floats(float) {
    return 1;
}
std::size_t Floats(const base::Color&) {
    return 4;
}
std::size_t Floats(const Vector4&) {
    return 4;
}
void Store(float* to, float value) {
    to[0] = value;
}
void Store(float* to, const base::Color& c) {
    to[0] = c.r, to[1] = c.g, to[2] = c.b, to[3] = c.a;
}
void Store(float* to, const Vector4& v) {
    to[0] = v.x, to[1] = v.y, to[2] = v.z, to[3] = v.w;
}

// The number of floats an array property needs for staging: three colours take 3 * 4 = 12. Single
// values and textures need none, as they are sent directly.
std::size_t StagedSize(const Material::Value& fallback) {
    return std::visit(
        [](const auto& value) -> std::size_t {
            using T = std::decay_t<decltype(value)>;
            if constexpr (requires { value.size(); }) {
                return value.size() * Floats(typename T::value_type{});
            } else {
                return 0;
            }
        },
        fallback);
}

}  // namespace

template <class T>
void GlProgram::UploadArray(const Uniform& uniform, const Material::Value* set) {
    // The default fixes both type and length. A shorter given array is completed from it and a
    // longer one is cut: with four defaults and two given values, elements 2 and 3 keep their
    // defaults. An array of another type is ignored as a whole. The default must hold this element
    // type, or the access throws; Use checks that first.
    const auto& fallback = std::get<std::vector<T>>(uniform.fallback);
    if (fallback.empty()) return;
    const auto* given = set ? std::get_if<std::vector<T>>(set) : nullptr;
    const auto width = Floats(T{});
    for (std::size_t i = 0; i < fallback.size(); ++i)
        Store(uniform.staged.data() + i * width, given && i < given->size() ? (*given)[i] : fallback[i]);
    const auto count = static_cast<GLsizei>(fallback.size());
    if (width == 1)
        glUniform1fv(uniform.location, count, uniform.staged.data());
    else
        glUniform4fv(uniform.location, count, uniform.staged.data());
}

GlProgram::GlProgram(const ShaderSource& source) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, ShaderLibrary::VertexSource(), source.name);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, source.fragment, source.name);
    } catch (...) {
        // The destructor does not run when a constructor throws, so each failing path frees what
        // it has made.
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away with the program.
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
        uniforms.push_back({glGetUniformLocation(program, property.name.c_str()), property.fallback,
                            property.name, std::vector<float>(StagedSize(property.fallback))});
}

GlProgram::~GlProgram() {
    glDeleteProgram(program);
}

// Makes the program current and sets all its uniforms. On return, the caller must bind textures[i]
// to unit i + 1; null entries keep their place so that later units do not shift.
void GlProgram::Use(const float view[4], const Material* material,
                    std::vector<const Texture2D*>& textures) const {
    glUseProgram(program);
    glUniform4fv(viewLocation, 1, view);
    glUniform1i(mainTexLocation, 0);
    textures.clear();
    for (const auto& uniform : uniforms) {
        if (uniform.location < 0) continue;
        const auto* set = material ? material->Find(uniform.name) : nullptr;
        // A material's value hides the global of the same name even when its kind is wrong; the
        // shader's default is used then.
        if (!set) set = ShaderLibrary::FindGlobal(uniform.name);
        if (std::holds_alternative<Material::FloatArray>(uniform.fallback)) {
            UploadArray<float>(uniform, set);
            continue;
        }
        if (std::holds_alternative<Material::ColorArray>(uniform.fallback)) {
            UploadArray<base::Color>(uniform, set);
            continue;
        }
        if (std::holds_alternative<Material::VectorArray>(uniform.fallback)) {
            UploadArray<Vector4>(uniform, set);
            continue;
        }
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
            // The size is taken after the push, so the first extra texture gets unit 1 and unit 0
            // stays with _MainTex.
            glUniform1i(uniform.location, static_cast<GLint>(textures.size()));
        }
    }
}

}  // namespace engine
