#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace host {

/// A marquee for a one-line label wider than its box: it rests, slides the text left until its
/// end shows, rests, slides back, and repeats. It starts at the end of the frame after each
/// enable (once the label has measured its text) and puts the text back where it was when it is
/// disabled or destroyed. A label that fits does not move.
class UITextScroll : public engine::Component {
public:
    REELHOST_OBJECT(UITextScroll, engine::Component)

    float moveTime = 2;
    float stopTime = 2;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Measures the text and starts the marquee afresh; done by itself after each enable.
    void Restart();

    static auto Fields() {
        return std::tuple{base::Field{"moveTime", &UITextScroll::moveTime},
                          base::Field{"stopTime", &UITextScroll::stopTime}};
    }

private:
    void Gather();
    void Stop();
    engine::Routine StartAfterLayout();

    engine::Handle<engine::Label> label;
    engine::Handle<engine::RectTransform> textTrans;
    float initX = 0;
    engine::SequenceHandle _sequence;
    engine::RoutineHandle starting;
};

}  // namespace host
