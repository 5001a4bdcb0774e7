#pragma once

#include "base/delegate.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scroll_rect.h"

#include <cstdint>

namespace host {

/// Turns the scroll view on its object into a pager. The pages are the children of the scroll
/// view's content, numbered from 1, each as long as its rectangle's size delta along the scroll
/// axis (x when the view scrolls horizontally, else y); page p shows when the content sits at
/// minus the length of the pages before it. After a drag the view glides to the nearest page in
/// 0.3 s. The template's scroll view should not fight the glide: no elasticity (the content's size
/// is zeroed at creation) and no inertia.
class UIPageView : public engine::Component, public engine::BeginDragHandler, public engine::EndDragHandler {
public:
    REELHOST_OBJECT(UIPageView, engine::Component)

    using Action = base::Delegate<void()>;
    using PageCallback = base::Delegate<void(std::int32_t prePage, std::int32_t page)>;

    /// Where the content shows page `page`. Throws ArgumentError for a page that is not there.
    float GetDestValueByPage(std::int32_t page) const;
    /// The page whose beginning is nearest to the content's offset (halfway counts for the later
    /// one); page 1 before the first page and past the last. Throws ArgumentError without pages.
    std::int32_t GetCurPagePosition() const;
    /// Puts the content at `destValue` along the scroll axis.
    void SetDestPosition(float destValue);
    /// Glides (animated, 0.3 s, then `callBack`) or jumps (then `prgCallBack` and `callBack`) to
    /// `destValue`; either way the current page follows.
    void ScrollTo(float destValue, bool animFlag, Action prgCallBack, const Action& callBack);
    /// Goes to a page when there is more than one and it exists, telling `callBack` the previous
    /// page and the new one; otherwise cuts a glide short at the current page.
    void PageTo(std::int32_t page, bool animFlag, Action prgCallBack, const PageCallback& callBack);
    /// Stops a glide and the capture routine; with `destFlag` a stopped glide snaps to the current page.
    void StopPageAnim(bool destFlag);
    /// Calls `callBack` every `mCaptureInteval` seconds until `mScrollTime` has passed.
    void ScheduleCapture(Action callBack);
    void StopCapture();

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnCreate() override;
    void OnDestroy() override;

    std::int32_t PageCount() const;

    std::int32_t mCurPage = 1;
    float mScrollTime = 0.5f;
    float mCaptureInteval = 0.05f;
    engine::RoutineHandle CaptureCoroutine;
    bool mScollingFlag = false;

    static auto Fields() {
        return std::tuple{base::Field{"mScrollTime", &UIPageView::mScrollTime},
                          base::Field{"mCaptureInteval", &UIPageView::mCaptureInteval}};
    }

private:
    /// 0 for x, 1 for y, -1 when the view scrolls neither way.
    int Axis() const;
    engine::RectTransform* Content() const;
    float PageSize(int index) const;
    engine::Routine Capture(Action callBack);

    engine::Handle<engine::ScrollRect> mScrollRect;
    engine::SequenceHandle mCurTweener;
};

}  // namespace host
