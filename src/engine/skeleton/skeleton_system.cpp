/*
 * Advances the registered skeletons during the Animation stage of the frame. Sources are held as
 * plain pointers, so each must call Remove before it dies. Add ignores a source already listed.
 */
#include "engine/skeleton/skeleton_system.h"

#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_player.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

SkeletonSystem* current = nullptr;

}  // namespace

SkeletonSystem::~SkeletonSystem() {
    if (current == this) current = nullptr;
}

SkeletonSystem& SkeletonSystem::Current() {
    return FrameHookSystem(current, FrameStage::Animation, [](SkeletonSystem& system, Runtime& runtime) {
        system.Update(runtime.DeltaTime());
    });
}

SkeletonSystem* SkeletonSystem::Existing() {
    return current;
}

void SkeletonSystem::Add(SkeletonSource& source) {
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void SkeletonSystem::Remove(SkeletonSource& source) {
    const auto found = std::find(sources.begin(), sources.end(), &source);
    if (found == sources.end()) return;
    // Erasing now would shift later sources under the running loop and skip one, so the entry is
    // nulled and swept up after it.
    if (updating) {
        *found = nullptr;
        holes = true;
    } else {
        sources.erase(found);
    }
}

void SkeletonSystem::Update(float seconds) {
    updating = true;
    // Sources added during the loop wait for the next frame. Indexing stays valid even if
    // push_back moves the list.
    const std::size_t count = sources.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* source = sources[i];
        if (!source || source->SourceComponent().IsDestroying()) continue;
        try {
            source->AdvanceSkeleton(seconds);
        } catch (const std::exception& e) {
            // One failing skeleton is logged and the rest still advance.
            base::log::Error("{} (skeleton): {}", source->SourceComponent().Owner().Name(), e.what());
        }
    }
    updating = false;
    if (holes) {
        std::erase(sources, nullptr);
        holes = false;
    }
}

}  // namespace engine
