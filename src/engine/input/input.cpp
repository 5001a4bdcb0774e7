/*
 * Gathers touches, keys and text into the state that the game reads for one frame. BeginFrame has
 * to run before the frame's events are reported, since it clears what lasts a single frame. An
 * ended touch stays in the list until the next BeginFrame, so readers can see its end.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

Input& Input::Current() {
    static Input input;
    return input;
}

void Input::BeginFrame() {
    // Ended touches must go before the loop below, which would turn them stationary and keep them
    // for good.
    std::erase_if(touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (auto& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    // Applied after the reset, so that the delayed end and its movement survive into this frame.
    for (const auto& ending : endingNextFrame) {
        if (auto* touch = Find(ending.fingerId)) {
            touch->deltaPosition = ending.position - touch->position;
            touch->position = ending.position;
            touch->phase = ending.phase;
        }
    }
    endingNextFrame.clear();
    pressed.fill(false);
    released.fill(false);
    text.clear();
}

Touch* Input::Find(std::int32_t fingerId) {
    for (auto& touch : touches)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}

const Touch* Input::FindTouch(std::int32_t fingerId) const {
    return const_cast<Input*>(this)->Find(fingerId);
}

void Input::TouchDown(std::int32_t fingerId, base::Vector2 position) {
    if (auto* touch = Find(fingerId)) {
        // A down without its up (a lost event): start the touch again.
        *touch = {fingerId, position, {}, TouchPhase::Began};
        return;
    }
    touches.push_back({fingerId, position, {}, TouchPhase::Began});
}

void Input::TouchMove(std::int32_t fingerId, base::Vector2 position) {
    auto* touch = Find(fingerId);
    if (!touch) return;
    // Several moves in one frame add up: from x 10 to 13 and then to 18 gives 3 + 5 = 8.
    touch->deltaPosition = touch->deltaPosition + (position - touch->position);
    touch->position = position;
    // A touch that began this frame stays began even if it moves, so the press is not hidden.
    if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
}

void Input::TouchUp(std::int32_t fingerId, base::Vector2 position, bool canceled) {
    auto* touch = Find(fingerId);
    if (!touch) return;
    const auto phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (touch->phase == TouchPhase::Began) {
        endingNextFrame.push_back({fingerId, position, {}, phase});
        return;
    }
    touch->deltaPosition = touch->deltaPosition + (position - touch->position);
    touch->position = position;
    touch->phase = phase;
}

void Input::KeyDown(Key key) {
    // A repeated down for a key already held is not a new press.
    if (!held[Index(key)]) pressed[Index(key)] = true;
    held[Index(key)] = true;
}

void Input::KeyUp(Key key) {
    if (held[Index(key)]) released[Index(key)] = true;
    held[Index(key)] = false;
}

float Input::GetAxis(std::string_view axis) const {
    const auto pair = [&](Key lessA, Key lessB, Key moreA, Key moreB) {
        // Each side counts once however many of its keys are held, and opposite sides cancel:
        // Right with D gives 1, Left with D gives 0.
        return float(GetKey(moreA) || GetKey(moreB)) - float(GetKey(lessA) || GetKey(lessB));
    };
    if (axis == "Horizontal") return pair(Key::Left, Key::A, Key::Right, Key::D);
    if (axis == "Vertical") return pair(Key::Down, Key::S, Key::Up, Key::W);
    return 0;
}

}  // namespace engine
