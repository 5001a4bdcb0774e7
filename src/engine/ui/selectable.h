#pragma once

#include "base/fields.h"
#include "engine/content/object_ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

#include <tuple>

namespace engine {

/// Colours a selectable's target graphic takes in each state; they multiply the graphic's colour.
struct ColorBlock {
    base::Color normalColor{1, 1, 1, 1};
    base::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    base::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    base::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    static auto Fields() {
        return std::tuple{base::Field{"normalColor", &ColorBlock::normalColor},
                          base::Field{"highlightedColor", &ColorBlock::highlightedColor},
                          base::Field{"pressedColor", &ColorBlock::pressedColor},
                          base::Field{"disabledColor", &ColorBlock::disabledColor}};
    }
};

/// The base of widgets a pointer works: interactable or not, and a target graphic tinted by the
/// state (normal, highlighted under the pointer, pressed, disabled).
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    REELHOST_OBJECT(Selectable, Component)

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    ColorBlock colors;

    /// Interactable, and no enclosing group of widgets forbids it.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    static auto Fields() {
        return std::tuple{base::Field{"interactable", &Selectable::interactable},
                          base::Field{"targetGraphic", &Selectable::targetGraphic},
                          base::Field{"colors", &Selectable::colors}};
    }

protected:
    /// Tints the target graphic for the current state.
    void ApplyState();

private:
    bool interactable = true;
    ObjectRef<Graphic> targetGraphic;
    bool pressed = false;
    bool hovered = false;
};

}  // namespace engine
