#pragma once

#include "engine/tween/tween.h"

#include <vector>

namespace engine {

/// A timeline of tweens and callbacks, itself a tween: it loops, eases its whole time (linear
/// by default) and nests in other sequences. It is built before it starts; what it holds is
/// then driven by it alone.
class Sequence final : public Tween {
public:
    Sequence() : Tween(TweenKind::Sequence, 0) { ease.ease = Ease::Linear; }

    /// Places `child` so that it starts `at` seconds in (after its own delay). Throws
    /// ArgumentError for a started sequence, a started, nested or endless child, or itself.
    void Insert(float at, Tween& child);
    void Append(Tween& child) { Insert(duration, child); }
    /// Moves everything later by the child's length and places it first.
    void Prepend(Tween& child);
    /// Starts together with the last tween placed.
    void Join(Tween& child) { Insert(lastStart, child); }
    void InsertCallback(float at, TweenCallback callback);
    void AppendCallback(TweenCallback callback) { InsertCallback(duration, std::move(callback)); }
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);

    const std::vector<Tween*>& Children() const { return children; }

protected:
    void Startup() override {}
    void Apply(float position, float progress, int loopIndex) override;
    void OnLoopStart() override;
    void OnRewind() override;

private:
    struct Item {
        float start = 0, end = 0;
        Tween* tween = nullptr;  // else a callback
        TweenCallback callback;
    };
    void CheckOpen() const;
    void Place(Item item);
    void Shift(float by);
    /// Shows the timeline moving from `from` to `to` (either way): what lies between runs,
    /// in time order, and every callback passed fires.
    void RenderSpan(float from, float to);

    std::vector<Item> items;  // by start; equal starts in the order placed
    std::vector<Tween*> children;
    float lastStart = 0;
    float shown = -1;  // the time last shown; before the start after a rewind
};

}  // namespace engine
