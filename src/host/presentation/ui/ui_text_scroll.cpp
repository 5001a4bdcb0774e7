/*
 * Slides an overlong label back and forth with one endless tween sequence. Enabling starts a
 * routine that waits for layout and then calls Restart, which compares the text's width with the
 * box and builds the sequence. Disabling and destroying both go through Stop, which returns the
 * text to the x recorded at creation.
 */
#include "host/presentation/ui/ui_text_scroll.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_system.h"
#include "host/presentation/ui/rect_motion.h"

namespace host {

void UITextScroll::OnCreate() {
    Gather();
}

void UITextScroll::Gather() {
    // Rich text is a mode of the one label kind here, so there is a single text to measure.
    label = Owner().GetComponent<engine::Label>();
    textTrans = Owner().GetComponent<engine::RectTransform>();
    if (auto* rect = textTrans.TryGet()) initX = LocalAlong(*rect, 0);
}

void UITextScroll::OnEnable() {
    // Drops a start still pending, so that two enables in a row do not lead to two restarts.
    if (starting.IsRunning()) StopRoutine(starting);
    starting = StartRoutine(StartAfterLayout());
}

engine::Routine UITextScroll::StartAfterLayout() {
    co_yield engine::NextFrame{};
    co_yield engine::EndOfFrame{};
    Restart();
}

void UITextScroll::Restart() {
    auto* text = label.TryGet();
    auto* rect = textTrans.TryGet();
    if (!text || !rect) return;
    const float width = text->PreferredWidth();
    const float box = rect->SizeDelta().x;
    const float x0 = LocalAlong(*rect, 0);
    // Comes before the width test, so a text that now fits loses its old marquee too.
    Stop();
    if (width - box <= 0) return;
    // A text of 300 in a box of 200 at x = 10 slides to 10 - 100 = -90.
    const float endX = x0 - (width - box);
    auto& tweens = engine::TweenSystem::Current();
    _sequence = tweens.NewSequence()
                    .AppendInterval(stopTime)
                    .Append(TweenLocalAlong(*rect, 0, endX, moveTime))
                    .AppendInterval(stopTime)
                    .Append(TweenLocalAlong(*rect, 0, x0, moveTime))
                    .SetLoops(-1)
                    .SetTarget(engine::TweenTarget::Of(*rect));
}

void UITextScroll::Stop() {
    if (!_sequence.IsActive()) return;
    if (auto* rect = textTrans.TryGet()) {
        // Tweens on the rectangle must end before its position is reset, or they could move it
        // again.
        engine::TweenSystem::Current().Kill(engine::TweenTarget::Of(*rect));
        SetLocalAlong(*rect, 0, initX);
    }
    _sequence.Kill();
    _sequence = {};
}

void UITextScroll::OnDisable() {
    // A label disabled before its delayed start would otherwise begin to slide while disabled.
    if (starting.IsRunning()) StopRoutine(starting);
    Stop();
}

void UITextScroll::OnDestroy() {
    Stop();
}

}  // namespace host
