/*
 * Drives a free camera and a sun from the keyboard, reading the input afresh each update. OnStart
 * sets the field of view and takes over the cursor; OnUpdate turns the sun, then adjusts the field
 * of view, then chooses a speed and moves its own object. The sun and the camera are optional: an
 * empty handle skips only its own part.
 */
#include "host/presentation/camera/flythrough.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace host {
namespace {

using engine::Input;
using engine::Key;

constexpr float sunStep = 0.1f;  // degrees a frame
constexpr float fovStep = 0.3f;  // degrees a frame

}  // namespace

void Flythrough::OnStart() {
    if (auto* camera = mycamera.TryGet()) camera->fieldOfView = defaultFov;
    auto& input = Input::Current();
    input.cursorConfined = true;
    input.cursorVisible = false;
    if (auto* object = sun.TryGet()) baseSunTransform = object->GetTransform().Rotation();
}

void Flythrough::TurnSun() {
    auto* object = sun.TryGet();
    if (!object) return;
    const auto& input = Input::Current();
    auto& transform = object->GetTransform();
    // Turning about a world axis puts the turn before the current rotation.
    const auto turn = [&](float x, float y) {
        transform.SetRotation(base::Quaternion::Euler(x, y, 0) * transform.Rotation());
    };
    // Keys are tested one by one, so E and Q held together cancel out, and E with X turns about
    // both axes.
    if (input.GetKey(Key::E)) turn(0, sunStep);
    if (input.GetKey(Key::Q)) turn(0, -sunStep);
    if (input.GetKey(Key::Z)) turn(-sunStep, 0);
    if (input.GetKey(Key::X)) turn(sunStep, 0);
    if (input.GetKeyDown(Key::T)) transform.SetRotation(base::Quaternion::Euler(sunX, sunY, sunZ));
}

void Flythrough::OnUpdate() {
    const auto& input = Input::Current();
    TurnSun();

    if (auto* camera = mycamera.TryGet()) {
        if (input.GetKey(Key::V)) camera->fieldOfView -= fovStep;
        if (input.GetKey(Key::B)) camera->fieldOfView += fovStep;
        if (input.GetKeyDown(Key::N)) camera->fieldOfView = defaultFov;
    }

    // Chosen anew every update; left Shift wins when left Alt is held too.
    moveSpeed = input.GetKey(Key::LeftShift) ? runSpeed : input.GetKey(Key::LeftAlt) ? dashSpeed : baseSpeed;

    auto& transform = GetTransform();
    const auto rotation = transform.Rotation();
    const base::Vector3 forward = rotation.Rotate({0, 0, 1}), right = rotation.Rotate({1, 0, 0}),
                        up = rotation.Rotate({0, 1, 0});
    // With both axes at 1, a speed of 0.07 becomes about 0.047 along each, a combined step of
    // about 0.066.
    const float v = input.GetAxis("Vertical"), h = input.GetAxis("Horizontal");
    // Diagonal moves would otherwise be faster than straight ones.
    const float speed = v != 0 && h != 0 ? moveSpeed / 1.5f : moveSpeed;
    auto position = transform.Position();
    position = position + forward * (speed * v);
    position = position + right * (speed * h);
    // Rising and sinking scale with the same speed: at 0.07, space adds 0.0049 units a frame and
    // left Control takes away 0.0042.
    if (input.GetKey(Key::Space)) position = position + up * (speed * 0.07f);
    if (input.GetKey(Key::LeftControl)) position = position - up * (speed * 0.06f);
    transform.SetPosition(position);
}

}  // namespace host
