/*
 * Runs coroutines for components, resuming each one in the pass that satisfies its current wait.
 * Start appends a State and runs it to its first suspension; after that RunPass asks Ready about
 * the unfinished entries and hands the ready ones to Resume, which records the next wait. Ending a
 * routine only sets flags on its State, and Compact drops the flagged entries later. The depth
 * counter holds Compact off while a start or a pass is in progress, so list indices stay valid
 * while routine code starts or stops others.
 */
#include "engine/routines/routine_scheduler.h"

#include "base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace engine {
namespace {

// The place of a wait kind in `Wait`, so that the switch below reads by name.
template <class T, std::size_t I = 0>
constexpr std::size_t WaitIndex() {
    // Counts up through the alternatives until T matches; a type that is not in Wait fails to
    // compile.
    if constexpr (std::is_same_v<std::variant_alternative_t<I, Wait>, T>)
        return I;
    else
        return WaitIndex<T, I + 1>();
}

}  // namespace

struct RoutineHandle::State {
    Routine routine;
    // A checked handle, so a pass can notice that the component is gone and end the routine
    // instead of resuming it.
    Handle<Component> owner;
    bool running = false;   // inside resume(): a stop then takes effect at the next suspension
    bool finished = false;  // done, failed or stopped; the next compaction drops it
    bool stopped = false;
    std::int64_t waitFrame = 0;  // the frame it last suspended in; frame waits resume in a later one
    double resumeAt = 0;         // for timed waits, in game or real seconds as the wait says
};

bool RoutineHandle::IsRunning() const {
    const auto locked = state.lock();
    return locked && !locked->finished;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineHandle::State>();
    state->routine = std::move(routine);
    state->owner = Handle<Component>(owner);
    routines.push_back(state);
    RoutineHandle handle(state);
    ++depth;
    if (state->routine) {
        // Uses the last pass's times: if that pass had game time 2.0, a first wait of 0.5 seconds
        // is due at 2.5.
        Resume(*state, currentFrame, currentGameTime, currentRealTime);
    } else {
        state->finished = true;
    }
    --depth;
    Compact();
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
    const auto state = routine.state.lock();
    if (!state || state->finished) return;
    state->stopped = true;
    // A suspended routine ends here; a running one is only marked, and Resume finishes it once
    // control comes back.
    if (!state->running) state->finished = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (const auto& state : routines) {
        if (state->owner.Id() != owner.Id() || state->finished) continue;
        state->stopped = true;
        if (!state->running) state->finished = true;
    }
    Compact();
}

void RoutineScheduler::RunFrame(std::int64_t frame, double gameTime, double realTime) {
    RunPass(Pass::Frame, frame, gameTime, realTime);
}

void RoutineScheduler::RunEndOfFrame(std::int64_t frame, double gameTime, double realTime) {
    RunPass(Pass::EndOfFrame, frame, gameTime, realTime);
}

void RoutineScheduler::RunFixedStep(std::int64_t frame, double gameTime, double realTime) {
    RunPass(Pass::FixedStep, frame, gameTime, realTime);
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(routines.begin(), routines.end(), [](const auto& state) { return !state->finished; }));
}

void RoutineScheduler::RunPass(Pass pass, std::int64_t frame, double gameTime, double realTime) {
    currentFrame = frame;
    currentGameTime = gameTime;
    currentRealTime = realTime;
    ++depth;
    // Routines started during the pass are appended and have already run to their first wait.
    const std::size_t count = routines.size();
    // An index, not an iterator, because a resumed routine may append to the list and reallocate
    // it; the copied pointer keeps the state alive meanwhile.
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = routines[i];
        if (state->finished || state->running) continue;
        if (!state->owner) {
            state->finished = true;
            continue;
        }
        if (Ready(*state, pass, frame, gameTime, realTime)) Resume(*state, frame, gameTime, realTime);
    }
    --depth;
    Compact();
}

bool RoutineScheduler::Ready(const RoutineHandle::State& state, Pass pass, std::int64_t frame,
                             double gameTime, double realTime) const {
    const auto& wait = state.routine.handle.promise().wait;
    // A next-frame, timed, conditional or routine wait begun in frame 10 ends in frame 11 at the
    // earliest. End-of-frame and fixed-step waits skip this test, so they can end in the frame
    // they began.
    const bool laterFrame = frame > state.waitFrame;
    switch (wait.index()) {
        case WaitIndex<NextFrame>():
            return pass == Pass::Frame && laterFrame;
        case WaitIndex<EndOfFrame>():
            return pass == Pass::EndOfFrame;
        case WaitIndex<FixedStep>():
            return pass == Pass::FixedStep;
        case WaitIndex<Seconds>():
            return pass == Pass::Frame && laterFrame && gameTime >= state.resumeAt;
        case WaitIndex<RealSeconds>():
            return pass == Pass::Frame && laterFrame && realTime >= state.resumeAt;
        case WaitIndex<Until>(): {
            if (pass != Pass::Frame || !laterFrame) return false;
            const auto& condition = std::get<Until>(wait).condition;
            return !condition || condition();
        }
        default: {  // another routine's end
            if (pass != Pass::Frame || !laterFrame) return false;
            const auto& other = std::get<std::shared_ptr<WaitRoutine>>(wait);
            return !other || !other->routine.IsRunning();
        }
    }
}

void RoutineScheduler::Resume(RoutineHandle::State& state, std::int64_t frame, double gameTime,
                              double realTime) {
    auto handle = state.routine.handle;
    state.running = true;
    try {
        handle.resume();
    } catch (const std::exception& e) {
        // resume() itself does not throw; a failure inside is kept by the promise.
        base::log::Error("routine failed: {}", e.what());
    }
    state.running = false;
    auto& promise = handle.promise();
    if (promise.failure) {
        try {
            std::rethrow_exception(std::exchange(promise.failure, nullptr));
        } catch (const std::exception& e) {
            // The routine may have destroyed its own component before failing, so the lookup has
            // to allow for null.
            const auto* owner = state.owner.TryGet();
            base::log::Error("routine of {} failed: {}", owner ? owner->Owner().Name() : std::string("?"),
                             e.what());
        }
        state.finished = true;
        return;
    }
    if (handle.done() || state.stopped) {
        state.finished = true;
        return;
    }
    // Reached only when the routine has suspended at a new wait. Timed waits count from the time
    // passed in here, not from an earlier deadline.
    state.waitFrame = frame;
    if (const auto* seconds = std::get_if<Seconds>(&promise.wait))
        state.resumeAt = gameTime + seconds->seconds;
    if (const auto* seconds = std::get_if<RealSeconds>(&promise.wait))
        state.resumeAt = realTime + seconds->seconds;
}

void RoutineScheduler::Compact() {
    if (depth != 0) return;
    // Erasing drops the frames, which may run destructors that start or stop routines.
    std::vector<std::shared_ptr<RoutineHandle::State>> ended;
    for (auto& state : routines)
        if (state->finished) ended.push_back(state);
    if (ended.empty()) return;
    // The copies in `ended` keep the frames alive here, so no frame's destructors run while the
    // list is being rearranged.
    std::erase_if(routines, [](const auto& state) { return state->finished; });
    // Keeps a nested Start or Stop from compacting again during the clear. Whatever finishes in
    // there stays listed until a later compaction, and Count leaves it out.
    ++depth;
    ended.clear();
    --depth;
}

}  // namespace engine
