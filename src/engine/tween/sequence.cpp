/*
 * Builds a timeline of tweens and callbacks and drives it as one tween. The placing methods record
 * items with start and end times in a list sorted by start, and stretch the duration to cover
 * them. Once running, Apply turns the loop position into a timeline time, and RenderSpan moves the
 * items from the time last shown to the new one, forwards or backwards. Placing has to be finished
 * before the start, since the list must not change while RenderSpan walks it.
 */
#include "engine/tween/sequence.h"

#include "base/error.h"
#include "engine/tween/tween_system.h"

#include <algorithm>

namespace engine {

void Sequence::CheckOpen() const {
    if (IsStarted()) throw base::ArgumentError("a sequence cannot change once it has started");
    if (IsNested()) throw base::ArgumentError("a nested sequence cannot change");
}

void Sequence::Place(Item item) {
    duration = std::max(duration, item.end);
    const auto after = std::upper_bound(items.begin(), items.end(), item.start,
                                        [](float start, const Item& other) { return start < other.start; });
    items.insert(after, std::move(item));
}

void Sequence::Insert(float at, Tween& child) {
    CheckOpen();
    if (&child == this) throw base::ArgumentError("a sequence cannot hold itself");
    if (child.IsKilled()) throw base::ArgumentError("a dead tween cannot join a sequence");
    if (child.IsNested()) throw base::ArgumentError("the tween is in a sequence already");
    if (child.IsStarted()) throw base::ArgumentError("a started tween cannot join a sequence");
    if (child.IsEndless()) throw base::ArgumentError("an endless tween cannot join a sequence");
    at = std::max(at, 0.0f);
    child.parent = this;
    system->OnNested(child);
    children.push_back(&child);
    // Join reuses the place before the child's delay. A child inserted at 2 with delay 0.5 and
    // length 1 runs from 2.5 to 3.5, and a joined one counts its own delay from 2.
    lastStart = at;
    const float start = at + std::max(child.delay, 0.0f);
    Place({start, start + child.FullDuration(), &child, {}});
}

void Sequence::Prepend(Tween& child) {
    CheckOpen();
    // The gap has to open first, so that Insert at 0 fills it without overlapping what was there.
    Shift(std::max(child.delay, 0.0f) + child.FullDuration());
    Insert(0, child);
}

void Sequence::InsertCallback(float at, TweenCallback callback) {
    CheckOpen();
    at = std::max(at, 0.0f);
    Place({at, at, nullptr, std::move(callback)});
}

void Sequence::AppendInterval(float seconds) {
    CheckOpen();
    duration += std::max(seconds, 0.0f);
}

void Sequence::PrependInterval(float seconds) {
    CheckOpen();
    Shift(std::max(seconds, 0.0f));
}

void Sequence::Shift(float by) {
    for (auto& item : items) {
        item.start += by;
        item.end += by;
    }
    lastStart += by;
    duration += by;
}

void Sequence::Apply(float position, float progress, int) {
    const bool linear = !ease.curve && !ease.function && ease.ease == Ease::Linear;
    // Linear time uses the position directly, which spares the rounding of dividing by the
    // duration and multiplying back.
    const float time = linear ? position : duration * ease.Apply(progress);
    RenderSpan(shown, time);
    shown = time;
}

void Sequence::RenderSpan(float from, float to) {
    if (to >= from) {
        for (auto& item : items) {
            if (item.start > to) break;
            if (!item.tween) {
                // The span leaves out `from` and includes `to`: a callback at 1 fires on the move
                // from 0.5 to 1 and not again from 1 to 1.5.
                if (from < item.start) Fire(item.callback, "sequence");
            } else if (from < item.end || from < 0) {
                // Past its end, a tween is sent to its exact end, whatever the rounding of `to`.
                item.tween->GoTo(to >= item.end ? item.tween->FullDuration() : to - item.start);
            }
            if (Dead()) return;
        }
        return;
    }
    // Going back, later items move first, so where two tweens write the same value the earlier one
    // has the last word.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!item->tween) {
            if (to <= item->start && item->start < from) Fire(item->callback, "sequence");
        } else if (item->start <= from && to < item->end) {
            item->tween->GoTo(to <= item->start ? 0.0f : to - item->start);
        }
        if (Dead()) return;
    }
}

void Sequence::OnLoopStart() {
    // A yoyo turns back from where it is; the other loop types run the timeline again.
    if (loopType != LoopType::Yoyo) OnRewind();
}

void Sequence::OnRewind() {
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        if (item->tween) item->tween->Rewind();
    // Starts are clamped to 0 or more, so -1 lies before them and a callback placed at 0 can fire
    // again.
    shown = -1;
}

}  // namespace engine
