#pragma once

#include "base/delegate.h"
#include "engine/scene/object.h"

#include <cstdint>

namespace engine {

/// What a loop does when it ends: start over, run backwards, or start over from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

/// Which clock drives a tween: game time, which the time scale slows or stops, or real time.
enum class UpdateType { Scaled, Unscaled };

/// What the tween facility logs about misuse (a dead tween's target, a nested tween controlled).
enum class TweenLogLevel { Verbose, Default, ErrorsOnly };

enum class TweenKind { Tweener, Sequence };

using TweenCallback = base::Delegate<void()>;

/// Names one slot of the tween facility. A slot is reused with a new generation, so a handle of
/// a dead tween never reaches its successor.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(TweenId, TweenId) = default;
    bool IsNull() const { return index == 0; }
};

/// What a tween works on, for killing, pausing or completing every tween of one thing at once.
/// An engine object is held by id, so that the facility can tell when it is destroyed; any other
/// thing is an opaque key that is only compared.
struct TweenTarget {
    ObjectId object;
    const void* key = nullptr;

    static TweenTarget Of(const Object& object) { return {object.Id(), nullptr}; }
    static TweenTarget Key(const void* key) { return {{}, key}; }

    friend bool operator==(const TweenTarget&, const TweenTarget&) = default;
};

}  // namespace engine
