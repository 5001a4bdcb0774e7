#pragma once

#include <memory>

namespace engine {

class SceneObject;

/// What one clip does while a timeline plays. A behaviour is made afresh each time the player
/// builds its graph and lives until the graph is torn down, so state kept in it (an "acted once"
/// flag) is per built graph.
class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;
    /// The graph starts playing: each Play or Resume.
    virtual void OnGraphStart() {}
    /// The playhead entered the clip, or the graph resumed inside it.
    virtual void OnBehaviourPlay() {}
    /// The playhead left the clip, or the graph paused or stopped inside it.
    virtual void OnBehaviourPause() {}
    /// Every evaluation inside the clip, with the seconds since the clip's start.
    virtual void ProcessFrame(double /*localTime*/) {}
    /// The graph is torn down: stopped, rebuilt, or its player destroyed.
    virtual void OnPlayableDestroy() {}
};

/// The authored side of a clip: its settings, copied into a new behaviour when a graph is built.
class ClipAsset {
public:
    virtual ~ClipAsset() = default;
    /// `owner` is the player's object, for settings that are resolved against the scene.
    virtual std::unique_ptr<ClipBehaviour> CreateBehaviour(SceneObject& owner) const = 0;
};

}  // namespace engine
