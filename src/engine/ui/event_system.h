#pragma once

#include "base/fields.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event_data.h"

#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace engine {

/// Turns the frame's touches into pointer events on the UI: down, up, click, enter, exit, move,
/// and the drag calls once a pointer moved past the drag threshold. Each touch is a pointer of
/// its own. Hits come from the UI's raycast, topmost first; events bubble to the nearest handler.
/// One is enough per scene; the most recently enabled one is current.
class EventSystem : public Component {
public:
    REELHOST_OBJECT(EventSystem, Component)

    static EventSystem* Current();

    /// Pixels a pointer must move before a drag begins.
    float dragThreshold = 10;
    /// Presses closer together than this count as one multi-click.
    double multiClickSeconds = 0.3;

    /// Handles the touches of a frame; the update pass calls it with the engine's input.
    void Process(std::span<const Touch> touches);

    /// Whether any pointer is over an object with a raycast-target graphic.
    bool IsPointerOverObject() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    PhaseMask Phases() const override { return Wants(Phase::Update); }

    static auto Fields() {
        return std::tuple{base::Field{"dragThreshold", &EventSystem::dragThreshold},
                          base::Field{"multiClickSeconds", &EventSystem::multiClickSeconds}};
    }

private:
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    /// Ends a press. A pointer that is still `hovering` (the mouse, over the window) stays over
    /// what it is over; any other leaves it.
    void Release(PointerEventData& data, bool canceled, bool hovering);
    void ChangeHover(PointerEventData& data, SceneObject* now);
    void Hover(const Input& input);

    std::map<std::int32_t, PointerEventData> pointers;
};

}  // namespace engine
