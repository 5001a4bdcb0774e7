#pragma once

#include "base/fields.h"
#include "engine/content/object_ref.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <tuple>

namespace host::Custom {

/// The component of the intermediate scene "ChangeDirectScene": it runs the stored release step,
/// lets a frame pass so that the released objects are gone, and then loads the destination
/// scene. The in-process restart goes through it to reach "Login" with nothing of the old run left.
class ChangeDirectScene : public engine::Component {
public:
    REELHOST_OBJECT(ChangeDirectScene, engine::Component)

    static constexpr std::string_view SceneName = "ChangeDirectScene";

    static inline std::string sDestSceneName = "Login";
    static inline std::function<void()> sReleaseFunc;

    /// Stores both for the next visit and switches to the intermediate scene through the scene
    /// manager; without a scene manager nothing switches.
    static void SetDestSceneName(std::string destSceneName, std::function<void()> releaseAction);

    void OnEnable() override;

private:
    engine::Routine Change();
    bool changing = false;
};

/// Anchors of a game scene for the scripts, set in the scene file.
class SceneRootMonobehaviour : public engine::Component {
public:
    REELHOST_OBJECT(SceneRootMonobehaviour, engine::Component)

    engine::ObjectRef<engine::Transform> carStart, carEnd, boartStart;
    engine::ObjectRef<engine::SceneObject> waterObj;

    engine::SceneObject* GetWaterObject() const { return waterObj.Get(); }

    static auto Fields() {
        return std::tuple{base::Field{"carStart", &SceneRootMonobehaviour::carStart},
                          base::Field{"carEnd", &SceneRootMonobehaviour::carEnd},
                          base::Field{"boartStart", &SceneRootMonobehaviour::boartStart},
                          base::Field{"waterObj", &SceneRootMonobehaviour::waterObj}};
    }
};

}  // namespace host::Custom
