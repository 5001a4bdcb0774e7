#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// An asynchronous scene load, made by `Runtime::LoadSceneAsync`. The load is prepared in the
/// scene stage of the frame it was asked for and its progress stands at 0.9 from then on; it
/// replaces the scenes in the first scene stage in which its activation is allowed, and is done
/// with progress 1 after that. A held load is abandoned when another replacement of the scenes
/// happens after it was asked for: it never activates and its progress stays where it was.
class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName, std::uint64_t order)
        : sceneName(std::move(sceneName)), order(order) {}

    /// 0 before preparation, 0.9 while the activation waits, 1 when done.
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool Abandoned() const { return abandoned; }
    /// Whether the load may replace the scenes once prepared; true for a new load.
    bool ActivationAllowed() const { return activationAllowed; }
    void SetActivationAllowed(bool allowed) { activationAllowed = allowed; }

private:
    friend class Runtime;
    std::string sceneName;
    std::uint64_t order;
    float progress = 0;
    bool done = false, abandoned = false, activationAllowed = true;
};

}  // namespace engine
