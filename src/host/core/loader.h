#pragma once

#include "engine/scene/component.h"

namespace host {

/// The host's one entry point: the first scene holds an object with this component. Its creation
/// puts the engine into the host's settings and builds the persistent root objects with every
/// manager, in a fixed order.
class Loader : public engine::Component {
public:
    REELHOST_OBJECT(Loader, engine::Component)

    void OnCreate() override;
    void OnLoadBeforeHotfix();
};

}  // namespace host
