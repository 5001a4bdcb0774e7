#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/handle.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// Keeps the started routines and resumes each when its wait is over. Main thread only.
class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    /// Ends the routine; from inside itself it ends when it next suspends.
    void Stop(const RoutineHandle& routine);
    void StopAll(const Component& owner);

    /// The frame's routine pass: next-frame, timed, conditional and routine waits.
    void RunFrame(std::int64_t frame, double gameTime, double realTime);
    void RunEndOfFrame(std::int64_t frame, double gameTime, double realTime);
    void RunFixedStep(std::int64_t frame, double gameTime, double realTime);

    std::size_t Count() const;

private:
    enum class Pass { Frame, EndOfFrame, FixedStep };
    void RunPass(Pass pass, std::int64_t frame, double gameTime, double realTime);
    void Resume(RoutineHandle::State& state, std::int64_t frame, double gameTime, double realTime);
    bool Ready(const RoutineHandle::State& state, Pass pass, std::int64_t frame, double gameTime,
               double realTime) const;
    void Compact();

    std::vector<std::shared_ptr<RoutineHandle::State>> routines;
    int depth = 0;  // passes and starts in progress; the list is compacted only at depth 0
    // The last pass's time: a routine started between passes waits from there. Per scheduler, so a
    // new runtime does not inherit the frame count of an earlier one.
    std::int64_t currentFrame = 0;
    double currentGameTime = 0, currentRealTime = 0;
};

}  // namespace engine
