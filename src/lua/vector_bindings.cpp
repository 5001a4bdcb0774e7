#include "base/vector.h"
#include "lua/environment.h"

namespace lua {
namespace {

using base::Color;
using base::Quaternion;
using base::Vector2;
using base::Vector3;
using base::Vector4;

Vector2 MakeVector2(std::optional<float> x, std::optional<float> y) {
    return {x.value_or(0), y.value_or(0)};
}

Vector3 MakeVector3(std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {x.value_or(0), y.value_or(0), z.value_or(0)};
}

Vector4 MakeVector4(std::optional<float> x, std::optional<float> y, std::optional<float> z,
                    std::optional<float> w) {
    return {x.value_or(0), y.value_or(0), z.value_or(0), w.value_or(0)};
}

Quaternion MakeQuaternion(std::optional<float> x, std::optional<float> y, std::optional<float> z,
                          std::optional<float> w) {
    return {x.value_or(0), y.value_or(0), z.value_or(0), w.value_or(1)};
}

Color MakeColor(std::optional<float> r, std::optional<float> g, std::optional<float> b,
                std::optional<float> a) {
    return {r.value_or(0), g.value_or(0), b.value_or(0), a.value_or(1)};
}

template <class V>
V Add(V a, V b) {
    return a + b;
}
template <class V>
V Subtract(V a, V b) {
    return a - b;
}
template <class V>
V Scale(V a, float s) {
    return a * s;
}
template <class V>
V ScaleFirst(float s, V a) {
    return a * s;
}
template <class V>
V Divide(V a, float s) {
    return a / s;
}
template <class V>
V Negate(V a) {
    return -a;
}
Quaternion Compose(Quaternion a, Quaternion b) {
    return a * b;
}
Vector3 Rotate(Quaternion q, Vector3 v) {
    return q.Rotate(v);
}

template <class V, class Builder>
void BindArithmetic(Builder&& builder) {
    builder.template MetaMethod<&Add<V>>("__add")
        .template MetaMethod<&Subtract<V>>("__sub")
        .template MetaMethod<&Scale<V>, &ScaleFirst<V>>("__mul")
        .template MetaMethod<&Divide<V>>("__div")
        .template MetaMethod<&Negate<V>>("__unm");
}

}  // namespace

void BindVectors(NamespaceTable& engine) {
    engine.Class<Vector2>("Vector2")
        .Field<&Vector2::x>("x")
        .Field<&Vector2::y>("y")
        .Constructor<&MakeVector2>()
        .Property<&Vector2::Magnitude>("magnitude");
    BindArithmetic<Vector2>(engine.Class<Vector2>("Vector2"));

    engine.Class<Vector3>("Vector3")
        .Field<&Vector3::x>("x")
        .Field<&Vector3::y>("y")
        .Field<&Vector3::z>("z")
        .Constructor<&MakeVector3>()
        .Property<&Vector3::Magnitude>("magnitude")
        .Static<&Vector3::Dot>("Dot")
        .Static<&Vector3::Cross>("Cross");
    BindArithmetic<Vector3>(engine.Class<Vector3>("Vector3"));

    engine.Class<Vector4>("Vector4")
        .Field<&Vector4::x>("x")
        .Field<&Vector4::y>("y")
        .Field<&Vector4::z>("z")
        .Field<&Vector4::w>("w")
        .Constructor<&MakeVector4>();

    engine.Class<Quaternion>("Quaternion")
        .Field<&Quaternion::x>("x")
        .Field<&Quaternion::y>("y")
        .Field<&Quaternion::z>("z")
        .Field<&Quaternion::w>("w")
        .Constructor<&MakeQuaternion>()
        .Static<&Quaternion::Euler>("Euler")
        .Method<&Quaternion::Inverse>("Inverse")
        .Property<&Quaternion::EulerAngles>("eulerAngles")
        .MetaMethod<&Compose, &Rotate>("__mul");

    engine.Class<Color>("Color")
        .Field<&Color::r>("r")
        .Field<&Color::g>("g")
        .Field<&Color::b>("b")
        .Field<&Color::a>("a")
        .Constructor<&MakeColor>();
}

}  // namespace lua
