#pragma once

#include "engine/render/shader_library.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// GL takes an offset into the bound buffer where its signature says pointer.
inline const void* BufferOffset(std::size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the API's own convention
    return reinterpret_cast<const void*>(bytes);
}

/// A linked GL program made from a shader source, with its uniform locations looked up once.
/// Needs a current GL context; internal to the GL back end.
class GlProgram {
public:
    /// Throws base::Error carrying the compiler's or linker's log.
    explicit GlProgram(const ShaderSource& source);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Binds the program and sets the camera's mapping and every declared property: the
    /// material's value where it has one, the shader's fallback otherwise (element by element for
    /// arrays, whose declared fallback gives their length). Extra textures go to
    /// units 1 and up; their names are returned through `textures` for the caller to bind.
    void Use(const float view[4], const Material* material, std::vector<const Texture2D*>& textures) const;

private:
    struct Uniform {
        std::int32_t location;
        Material::Value fallback;
        std::string name;
        // An array's values as sent, sized once: the shader's length times the element's floats.
        mutable std::vector<float> staged;
    };
    template <class T>
    static void UploadArray(const Uniform& uniform, const Material::Value* set);
    std::uint32_t program = 0;
    std::int32_t viewLocation = -1;
    std::int32_t mainTexLocation = -1;
    std::vector<Uniform> uniforms;
};

}  // namespace engine
