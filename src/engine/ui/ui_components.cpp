/*
 * Registers the UI component types with the component registry, then the shader aliases and the
 * animated properties. UiSystem::Install calls it before adding its drawing hook. A new UI
 * component type needs its own line here as well as its include.
 */
#include "engine/ui/ui_components.h"

#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_animated_properties.h"
#include "engine/ui/ui_shaders.h"

namespace engine {

void RegisterUiComponents() {
    RegisterComponent<RectTransform>();
    RegisterComponent<Canvas>();
    RegisterComponent<CameraComponent>();
    RegisterComponent<GraphicRaycaster>();
    RegisterComponent<Image>();
    RegisterComponent<Label>();
    RegisterComponent<RawImage>();
    RegisterComponent<RectMask>();
    RegisterComponent<SpriteRenderer>();
    RegisterComponent<HorizontalLayoutGroup>();
    RegisterComponent<VerticalLayoutGroup>();
    RegisterComponent<ContentSizeFitter>();
    RegisterComponent<EventSystem>();
    RegisterComponent<Selectable>();
    RegisterComponent<Button>();
    RegisterComponent<Toggle>();
    RegisterComponent<ToggleGroup>();
    RegisterComponent<Slider>();
    RegisterComponent<ScrollRect>();
    // Copies shaders already in the library under further names. An alias whose source shader is
    // not there yet is skipped, so the grey shaders must be registered before this; a later call
    // can still add the alias.
    RegisterUiShaderNames();
    RegisterUiAnimatedProperties();
}

}  // namespace engine
