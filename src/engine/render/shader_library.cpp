/*
 * Holds the process-wide tables of fragment shaders and global property values that drawing looks
 * up by name. Both tables are searched linearly, and a second entry under a known name overwrites
 * the first, so names stay unique. The shader table fills itself with the built-in shaders on
 * first use, and registering a shader also moves a revision number on.
 */
#include "engine/render/shader_library.h"

#include <deque>

namespace engine {
namespace {

// Every fragment shader starts alike; the body after it does the work.
constexpr std::string_view kPrelude = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
// Rec. 601 weights, as the artists' tools show grey.
float Luminance(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec4 BaseColor() { return texture(_MainTex, vUv) * vColor * _Color; }
)";

// Joins the shared prelude and a shader's body. The prelude has to come first because GLSL ES
// accepts the #version directive only at the very start of the source.
ShaderSource Make(std::string name, std::string_view body, std::vector<ShaderProperty> extra = {}) {
    // Each shader made here gets _Color with a white fallback, which leaves the product in
    // BaseColor() unchanged; the shader's own properties follow it.
    std::vector<ShaderProperty> properties{{"_Color", base::Color{1, 1, 1, 1}}};
    properties.insert(properties.end(), extra.begin(), extra.end());
    return {std::move(name), std::string(kPrelude) + std::string(body), std::move(properties)};
}

// A deque keeps references to its elements valid when one is appended, so pointers handed out by
// Find survive later registrations. In the automatic mode of UI/ScanLine, the x offset falls from
// 1 towards -1 and then jumps back: at speed 1, a _Time of 0.5 gives 0.5 and 1.5 gives -0.5. A
// speed of 0 holds it at 1.
std::deque<ShaderSource>& Shaders() {
    static std::deque<ShaderSource> shaders{
        Make("Default", "void main() { fragColor = BaseColor(); }\n"),
        Make("UI/Grey", R"(void main() {
    vec4 c = BaseColor();
    fragColor = vec4(vec3(Luminance(c.rgb)), c.a);
}
)"),
        Make("UI/GreyStrength", R"(uniform float _Strength;
void main() {
    vec4 c = BaseColor();
    fragColor = vec4(mix(c.rgb, vec3(Luminance(c.rgb)), clamp(_Strength, 0.0, 1.0)), c.a);
}
)",
             {{"_Strength", 1.0f}}),
        Make("UI/GreyTint", R"(uniform vec4 _TintColor;
void main() {
    vec4 c = BaseColor();
    fragColor = vec4(vec3(Luminance(c.rgb)) * _TintColor.rgb, c.a * _TintColor.a);
}
)",
             {{"_TintColor", base::Color{1, 1, 1, 1}}}),
        // The mask is sampled clamped, so a band that leaves 0..1 shows the mask's edge texels:
        // masks keep their edges transparent and the highlight is gone between sweeps.
        Make("UI/ScanLine", R"(uniform sampler2D _MaskImage;
uniform vec4 _MaskImage_ST;
uniform float _UseAuto;
uniform float _ScanlineSpeed;
uniform float _Time;
void main() {
    vec4 c = BaseColor();
    vec2 offset = _MaskImage_ST.zw;
    if (_UseAuto > 0.5) offset.x = 1.0 - mod(_Time * abs(_ScanlineSpeed), 2.0);
    vec4 m = texture(_MaskImage, vUv * _MaskImage_ST.xy + offset);
    fragColor = vec4(c.rgb + m.rgb * m.a * c.a, c.a);
}
)",
             {{"_MaskImage", Handle<Texture2D>()},
              {"_MaskImage_ST", Vector4{1, 1, 0, 0}},
              {"_UseAuto", 0.0f},
              {"_ScanlineSpeed", 1.0f},
              {"_Time", 0.0f}}),
    };
    return shaders;
}

}  // namespace

const ShaderSource* ShaderLibrary::Find(std::string_view name) {
    for (const auto& shader : Shaders())
        if (shader.name == name) return &shader;
    return nullptr;
}

static std::uint64_t revision = 1;

std::uint64_t ShaderLibrary::Revision() {
    return revision;
}

void ShaderLibrary::Register(ShaderSource source) {
    // Counts replacements as well as additions, since a program compiled from the old source is
    // out of date either way.
    ++revision;
    for (auto& shader : Shaders())
        if (shader.name == source.name) {
            // Assigning in place keeps the element's address, so a pointer obtained earlier from
            // Find now sees the new source and properties.
            shader = std::move(source);
            return;
        }
    Shaders().push_back(std::move(source));
}

// Unlike the shaders, these sit in a vector: adding a new name may move the entries, so a pointer
// from FindGlobal should not be kept across a SetGlobal.
static std::vector<std::pair<std::string, Material::Value>>& Globals() {
    static std::vector<std::pair<std::string, Material::Value>> globals;
    return globals;
}

void ShaderLibrary::SetGlobal(std::string_view name, Material::Value value) {
    for (auto& [key, existing] : Globals())
        if (key == name) {
            // Only the value is replaced, so no new key string is built for a name that is already
            // present.
            existing = std::move(value);
            return;
        }
    Globals().emplace_back(std::string(name), std::move(value));
}

const Material::Value* ShaderLibrary::FindGlobal(std::string_view name) {
    for (const auto& [key, value] : Globals())
        if (key == name) return &value;
    return nullptr;
}

std::string_view ShaderLibrary::VertexSource() {
    return R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
// Maps the camera's window onto clip space: scale in xy, offset in zw.
uniform vec4 uView;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * uView.xy + uView.zw, 0.0, 1.0);
}
)";
}

}  // namespace engine
