#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "host/foundation/singleton.h"

namespace engine {
class RectTransform;
}

namespace host {

/// Scales a canvas's "Canvas/UIRoot" rectangle, authored at a design size, to the screen once, on
/// its first frame: by the width when the screen is as wide as the design or narrower, by the
/// height when it is wider.
float CanvasFitScale(float designWidth, float designHeight, float screenWidth, float screenHeight);

/// Applies CanvasFitScale to the object's "Canvas/UIRoot". A root without a design size (a
/// stretched rectangle) is left as it is.
void FitCanvasRoot(engine::Component& fitter, engine::Handle<engine::RectTransform>& uiRootPanel);

/// The loading canvas's fitter; one instance is remembered for the loading screen.
class SceneLoadingRoot : public SingletonUtils<SceneLoadingRoot> {
public:
    REELHOST_OBJECT(SceneLoadingRoot, SingletonUtils<SceneLoadingRoot>)
    void OnStart() override { FitCanvasRoot(*this, UIRootPanel); }
    engine::Handle<engine::RectTransform> UIRootPanel;
};

/// The popup canvas's fitter.
class ScenePopupRoot : public engine::Component {
public:
    REELHOST_OBJECT(ScenePopupRoot, engine::Component)
    void OnStart() override { FitCanvasRoot(*this, UIRootPanel); }
    engine::Handle<engine::RectTransform> UIRootPanel;
};

/// The top loading overlay's fitter.
class SceneTopLoadingRoot : public engine::Component {
public:
    REELHOST_OBJECT(SceneTopLoadingRoot, engine::Component)
    void OnStart() override { FitCanvasRoot(*this, UIRootPanel); }
    engine::Handle<engine::RectTransform> UIRootPanel;
};

}  // namespace host
