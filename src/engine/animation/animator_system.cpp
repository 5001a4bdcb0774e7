/*
 * Steps the listed animators in each animation stage by the runtime's delta time, then reports a
 * changed pose once for the whole pass. The list holds bare pointers, so an animator must be
 * removed before it is destroyed. Add refuses duplicates, so that none is stepped twice in a pass.
 */
#include "engine/animation/animator_system.h"

#include "base/log.h"
#include "engine/animation/animated_property.h"
#include "engine/animation/animator.h"
#include "engine/app/runtime.h"

#include <algorithm>

namespace engine {
namespace {

AnimatorSystem* current = nullptr;

}  // namespace

AnimatorSystem::~AnimatorSystem() {
    if (current == this) current = nullptr;
}

AnimatorSystem& AnimatorSystem::Current() {
    return FrameHookSystem(current, FrameStage::Animation, [](AnimatorSystem& system, Runtime& runtime) {
        system.Update(runtime.DeltaTime());
    });
}

AnimatorSystem* AnimatorSystem::Existing() {
    return current;
}

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators.begin(), animators.end(), &animator) == animators.end())
        animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    const auto found = std::find(animators.begin(), animators.end(), &animator);
    if (found == animators.end()) return;
    // During a pass the list keeps its shape; the hole is closed after it.
    if (updating) {
        *found = nullptr;
        holes = true;
    } else {
        animators.erase(found);
    }
}

void AnimatorSystem::Update(float seconds) {
    updating = true;
    bool changed = false;
    // Indexes and a count taken up front, since Add may grow the vector and move its storage
    // during a step. An animator removed and added again meanwhile gets a slot past `count`.
    const std::size_t count = animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators[i];
        if (!animator || animator->IsDestroying()) continue;
        try {
            // Advance stands first: with the operands swapped, `||` would skip every animator
            // after the first that changed something.
            changed = animator->Advance(seconds) || changed;
        } catch (const std::exception& e) {
            base::log::Error("{} (Animator): {}", animator->Owner().Name(), e.what());
        }
    }
    updating = false;
    if (holes) {
        std::erase(animators, nullptr);
        holes = false;
    }
    if (changed) AnimatedProperties::NotifyChanged();
}

}  // namespace engine
