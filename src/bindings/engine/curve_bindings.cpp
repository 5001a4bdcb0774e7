/*
 * Gives Lua scripts keyframed curves, their keys and four-number vectors. Free functions adapt the
 * engine types to script habits: optional arguments are filled with zero, curves are created in
 * shared pointers, and key numbers are shifted between the script's count from 1 and the engine's
 * count from 0. BindCurves then lists these adapters under the names scripts use.
 */
#include "bindings/engine/engine_bindings.h"
#include "engine/animation/curve.h"
#include "engine/render/material.h"

#include <optional>

namespace bindings {
namespace {

using engine::Curve;
using engine::CurveKey;
using engine::Vector4;

// Components left out become 0, so Vector4(1, 2) in a script gives (1, 2, 0, 0).
Vector4 MakeVector4(std::optional<float> x, std::optional<float> y, std::optional<float> z,
                    std::optional<float> w) {
    return {x.value_or(0), y.value_or(0), z.value_or(0), w.value_or(0)};
}

// Time and value are required; a tangent left out is 0, which makes the curve flat on that side of
// the key.
CurveKey MakeKey(float time, float value, std::optional<float> inTangent, std::optional<float> outTangent) {
    return {time, value, inTangent.value_or(0), outTangent.value_or(0)};
}

// Without a key list the curve starts empty, and keys can be added later through AddKey.
std::shared_ptr<Curve> MakeCurve(const std::optional<std::vector<CurveKey>>& keys) {
    return std::make_shared<Curve>(keys.value_or(std::vector<CurveKey>{}));
}
std::shared_ptr<Curve> Linear(float t0, float v0, float t1, float v1) {
    return std::make_shared<Curve>(Curve::Linear(t0, v0, t1, v1));
}
std::shared_ptr<Curve> EaseInOut(float t0, float v0, float t1, float v1) {
    return std::make_shared<Curve>(Curve::EaseInOut(t0, v0, t1, v1));
}
// Scripts count keys from 1, like every list they see. Any index below 1 stays out of range
// rather than wrap past the smallest integer.
int KeyIndex(std::int32_t index) {
    // Index 1 becomes 0, the first key; 0 and the smallest 32-bit integer both become -1.
    return index < 1 ? -1 : index - 1;
}
CurveKey KeyAt(Curve& curve, std::int32_t index) {
    return curve.Key(KeyIndex(index));
}
// The engine's position is shifted back to the script's count, so the result can go straight to
// GetKey or RemoveKey: a key placed at engine position 2 is reported as 3.
std::int32_t AddKey(Curve& curve, CurveKey key) {
    return curve.AddKey(key) + 1;
}
void RemoveKey(Curve& curve, std::int32_t index) {
    curve.RemoveKey(KeyIndex(index));
}
std::int32_t KeyCount(Curve& curve) {
    return curve.KeyCount();
}
float Evaluate(Curve& curve, float time) {
    return curve.Evaluate(time);
}

}  // namespace

void BindCurves(lua::Namespace& engine) {
    engine.Class<Vector4>("Vector4")
        .Constructor<&MakeVector4>()
        .Field<&Vector4::x>("x")
        .Field<&Vector4::y>("y")
        .Field<&Vector4::z>("z")
        .Field<&Vector4::w>("w");
    engine.Class<CurveKey>("CurveKey").Constructor<&MakeKey>().Fields();
    engine.Class<Curve>("Curve")
        .Constructor<&MakeCurve>()
        .Static<&Linear>("Linear")
        .Static<&EaseInOut>("EaseInOut")
        .Method<&Evaluate>("Evaluate")
        .Method<&AddKey>("AddKey")
        .Method<&RemoveKey>("RemoveKey")
        .Method<&KeyAt>("GetKey")
        .Property<&KeyCount>("length");
}

}  // namespace bindings
