#pragma once

#include "engine/scene/component.h"

namespace player {

/// Starts the scripts from the shipped script bundle: loads "hotbundle", then runs "Initialize"
/// and "GameMain". It stands in for the loading screen, which brings the content up to date first.
class DirectStart : public engine::Component {
public:
    REELHOST_OBJECT(DirectStart, engine::Component)
    void OnStart() override;
};

}  // namespace player
