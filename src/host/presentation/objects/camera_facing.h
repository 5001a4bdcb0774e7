#pragma once

#include "base/enum_range.h"
#include "base/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_event.h"

#include <cstdint>
#include <tuple>

namespace engine {
class Material;
}

namespace host {

enum class AxialType : std::int32_t { Axial_X = 0, Axial_Y = 1, Axial_Z = 2 };

/// Turns its object to face the way the main camera looks, with one Euler axis held at `Angle`
/// degrees. The main camera is the object named "Main Camera"; without one nothing turns.
class BillBoard : public engine::Component {
public:
    REELHOST_OBJECT(BillBoard, engine::Component)

    AxialType Axial = AxialType::Axial_Z;
    std::int32_t Angle = 0;

    /// Runs after the updates, just before the frame is drawn.
    void OnLateUpdate() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::LateUpdate); }

    static auto Fields() {
        return std::tuple{base::Field{"Axial", &BillBoard::Axial}, base::Field{"Angle", &BillBoard::Angle}};
    }

private:
    engine::Handle<engine::Transform> camera;
};

/// Feeds a looping time to its material's "_CustomTime", counting 0 to `resetInterval` seconds of
/// scaled time and starting again.
class SimpleUVAnimation : public engine::Component {
public:
    REELHOST_OBJECT(SimpleUVAnimation, engine::Component)

    engine::Handle<engine::Material> material;
    float resetInterval = 10;
    float customTime = 0;

    void OnUpdate() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::Update); }

    static auto Fields() {
        return std::tuple{base::Field{"resetInterval", &SimpleUVAnimation::resetInterval}};
    }
};

/// Fits its UI root to the screen when it starts, taking the root's own size as the design size.
class AuttoMatchRoot : public engine::Component {
public:
    REELHOST_OBJECT(AuttoMatchRoot, engine::Component)

    engine::Handle<engine::Transform> uiRoot;

    void OnCreate() override;
    void OnStart() override;
};

/// An event that carries one float, for listeners wired in templates or by the scripts; nothing
/// in the host raises it.
class TransformExpandEvent : public engine::FloatEvent {};

}  // namespace host

template <>
struct base::EnumRange<host::AxialType> {
    static constexpr auto first = host::AxialType::Axial_X;
    static constexpr auto last = host::AxialType::Axial_Z;
};
