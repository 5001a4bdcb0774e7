#pragma once

#include <optional>

namespace engine {
class Runtime;
}

namespace player {

/// Steps the runtime at its target frame rate until it is asked to quit, the time is up, or the
/// process is told to stop (SIGINT, SIGTERM).
void RunFrames(engine::Runtime& runtime, std::optional<double> seconds);

}  // namespace player
