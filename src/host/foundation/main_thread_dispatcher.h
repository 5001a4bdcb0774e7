#pragma once

#include "host/foundation/singleton.h"

#include <functional>

namespace host {

/// The one road from any thread to the main thread: queued actions run in the next frame, in the
/// order queued. A frame's pass runs the actions queued before it began and those that the main
/// thread queues during it; what other threads queue meanwhile waits for the next frame, so that
/// no thread can hold a frame. The component also owns the lifetime of the core singletons: its
/// creation makes them, its destruction drops the queue and destroys them.
///
/// The queue outlives the component: actions queued while no dispatcher exists run in the first
/// frame of the next one.
class VelloMainThreadDispatcher : public SingletonUtils<VelloMainThreadDispatcher> {
public:
    REELHOST_OBJECT(VelloMainThreadDispatcher, engine::Component)

    /// Any thread; never waits for a pass, since an action may itself wait for a thread that
    /// queues. Queued from another thread during a pass, the action runs in the next frame; queued
    /// by an action on the main thread, it runs later in the same pass.
    static void Enqueue(std::function<void()> action);

    void OnCreate() override;
    /// Runs the queued actions. One that throws (or an empty one) ends the pass; its failure goes
    /// to the engine's log and the rest run in the next frame.
    void OnUpdate() override;
    void OnDestroy() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::Update); }

private:
    static void InitManager();
    static void DestroyManager();
};

}  // namespace host
