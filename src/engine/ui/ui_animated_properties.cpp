/*
 * Connects animators to the UI in two ways: a setter for "alpha" that changes the colour alpha of
 * the object's graphic, and a listener that bumps the UI change counter so that the next refresh
 * rebuilds.
 */
#include "engine/ui/ui_animated_properties.h"

#include "engine/animation/animated_property.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_changes.h"

namespace engine {

void RegisterUiAnimatedProperties() {
    AnimatedProperties::Add({"alpha", 1, false, [](SceneObject& object, const AnimatedValue& value) {
                                 auto* graphic = object.GetComponent<Graphic>();
                                 if (!graphic) return false;
                                 auto color = graphic->GetColor();
                                 // An equal alpha returns before SetColor, so a clip holding a
                                 // steady value writes nothing.
                                 if (color.a == value[0]) return false;
                                 color.a = value[0];
                                 graphic->SetColor(color);
                                 return true;
                             }});
    // Animators write the pose fields directly, which the UI cannot see on its own.
    AnimatedProperties::SetChangeListener([] { UiChanges::Bump(); });
}

}  // namespace engine
