/*
 * Turns page numbers into content offsets and back by adding up the sizes of the content's
 * children. PageTo checks a page and works out its offset, and ScrollTo either jumps there or
 * builds a glide whose closing callback reads the page back from the offset reached. mCurTweener
 * holds the running glide, and clearing it is what marks a glide as ended. A drag first stops
 * whatever is running and, when released, picks the nearest page and glides to it.
 */
#include "host/presentation/ui/ui_page_view.h"

#include "base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_system.h"
#include "host/presentation/ui/callback_call.h"
#include "host/presentation/ui/rect_motion.h"

#include <cmath>
#include <string>

namespace host {

namespace {
constexpr float GlideSeconds = 0.3f;
}

void UIPageView::OnCreate() {
    // Must be set before Content() is asked, which reads through this handle.
    mScrollRect = Owner().GetComponent<engine::ScrollRect>();
    // Pages are laid out by their own sizes; the content's own size would only add slack.
    if (auto* content = Content()) content->SetSizeDelta({0, 0});
}

void UIPageView::OnDestroy() {
    // No snap here: the view is going away, so the glide and the capture routine are merely ended.
    StopPageAnim(false);
}

int UIPageView::Axis() const {
    const auto* scroll = mScrollRect.TryGet();
    if (!scroll) return -1;
    // A view that scrolls both ways is paged along x, since horizontal is tested first.
    if (scroll->horizontal) return 0;
    if (scroll->vertical) return 1;
    return -1;
}

engine::RectTransform* UIPageView::Content() const {
    const auto* scroll = mScrollRect.TryGet();
    return scroll ? scroll->Content() : nullptr;
}

std::int32_t UIPageView::PageCount() const {
    const auto* content = Content();
    return content ? content->ChildCount() : 0;
}

// Takes an index from 0, while pages count from 1. The content is used unchecked, so callers must
// first have found the index to be below PageCount(), which is 0 without content.
float UIPageView::PageSize(int index) const {
    const auto* page = engine::ObjectCast<engine::RectTransform>(&Content()->GetChild(index));
    if (!page) return 0;
    return Axis() == 0 ? page->SizeDelta().x : page->SizeDelta().y;
}

float UIPageView::GetDestValueByPage(std::int32_t page) const {
    if (page < 1 || page > PageCount())
        throw base::ArgumentError("page " + std::to_string(page) + " outside the view's " +
                                  std::to_string(PageCount()) + " pages");
    if (Axis() < 0) return 0;
    float start = 0;
    // With page sizes 100, 200 and 300, page 3 lies at -(100 + 200) = -300 and page 1 at 0.
    for (int i = 0; i < page - 1; ++i) start += PageSize(i);
    return -start;
}

std::int32_t UIPageView::GetCurPagePosition() const {
    const int count = PageCount();
    if (count == 0) throw base::ArgumentError("the page view's content has no pages");
    const int axis = Axis();
    if (axis < 0) return 1;
    const float pos = LocalAlong(*Content(), axis);
    // A positive offset means the content has been pulled past the start of the first page.
    if (pos > 0) return 1;
    const float d = std::fabs(pos);
    std::int32_t answer = 1;  // also beyond the last page's end
    float start = 0;
    for (int p = 1; p <= count; ++p) {
        const float size = PageSize(p - 1);
        if (start <= d && d < start + size) {
            // With three pages of 100, an offset of -130 lies in page 2, before its middle at 150,
            // and gives 2; -150 gives 3. In the second half of the last page, say at -260, this
            // yields 4, which the clamp below brings back to 3.
            answer = d < start + size * 0.5f ? p : p + 1;
            break;
        }
        start += size;
    }
    return std::clamp(answer, 1, count);
}

void UIPageView::SetDestPosition(float destValue) {
    const int axis = Axis();
    if (auto* content = Content(); content && axis >= 0) SetLocalAlong(*content, axis, destValue);
}

void UIPageView::ScrollTo(float destValue, bool animFlag, Action prgCallBack, const Action& callBack) {
    if (!animFlag) {
        mScollingFlag = false;
        // The content moves before the page is read, because the page is worked out from the
        // offset.
        SetDestPosition(destValue);
        mCurPage = GetCurPagePosition();
        CallCopy(std::move(prgCallBack));
        CallCopy(callBack);
        return;
    }
    const int axis = Axis();
    auto* content = Content();
    if (axis < 0 || !content) return;
    mScollingFlag = true;
    // The closing callback holds a handle instead of `this`, so it can find out whether the view
    // still exists when the glide ends.
    const engine::Handle<UIPageView> self(*this);
    auto glide = TweenLocalAlong(*content, axis, destValue, GlideSeconds).SetEase(engine::Ease::Linear);
    mCurTweener = engine::TweenSystem::Current().NewSequence().Append(glide).AppendCallback(
        engine::TweenCallback([self, callBack] {
            auto* view = self.TryGet();
            // A null id means the glide was dropped by StopPageAnim, so the page must not change
            // and no arrival is reported.
            if (!view || view->mCurTweener.Id().IsNull()) return;
            view->mCurPage = view->GetCurPagePosition();
            // Cleared before the callback runs, so the handle of a glide started from within it is
            // not overwritten.
            view->mCurTweener = {};
            CallCopy(callBack);
            // The callback may have destroyed the view.
            if (auto* still = self.TryGet()) still->mScollingFlag = false;
        }));
    mCurTweener.SetTarget(engine::TweenTarget::Of(*content));
}

void UIPageView::PageTo(std::int32_t page, bool animFlag, Action prgCallBack, const PageCallback& callBack) {
    if (PageCount() <= 1 || page < 1 || page > PageCount()) {
        StopPageAnim(true);
        return;
    }
    // Stops without a snap, so a new glide sets out from where the content is now.
    StopPageAnim(false);
    // Read before ScrollTo, which on a jump updates mCurPage at once. Going from page 1 to 3
    // reports (1, 3).
    const std::int32_t prePage = mCurPage;
    ScrollTo(GetDestValueByPage(page), animFlag, std::move(prgCallBack),
             Action([callBack, prePage, page] { CallCopy(callBack, prePage, page); }));
}

void UIPageView::StopPageAnim(bool destFlag) {
    mScollingFlag = false;
    // The capture stops first: a page a script has set out of range makes the snap below throw,
    // and the routine must not outlive the glide it was watching.
    StopCapture();
    if (mCurTweener.IsActive()) {
        const auto glide = mCurTweener;
        // The field is emptied before the kill, so a closing callback that still ran would see a
        // null id and do nothing.
        mCurTweener = {};
        glide.Kill(false);
        // During a glide mCurPage is still the page it set out from, as it changes on arrival, so
        // the snap returns there.
        if (destFlag) SetDestPosition(GetDestValueByPage(mCurPage));
    }
}

void UIPageView::ScheduleCapture(Action callBack) {
    // Ends an earlier capture first, so that at most one runs for a view.
    StopCapture();
    CaptureCoroutine = StartRoutine(Capture(std::move(callBack)));
}

void UIPageView::StopCapture() {
    if (CaptureCoroutine.IsRunning()) StopRoutine(CaptureCoroutine);
    CaptureCoroutine = {};
}

engine::Routine UIPageView::Capture(Action callBack) {
    // Counted in whole intervals, so that the defaults make exactly ten calls.
    for (int calls = 1;; ++calls) {
        co_yield engine::Seconds{mCaptureInteval};
        CallCopy(callBack);
        // The tolerance absorbs float rounding. With 0.05 and 0.5, nine calls give 0.45 and the
        // loop goes on; the tenth gives about 0.5 and ends it. The test follows the call, so the
        // callback runs at least once.
        if (static_cast<float>(calls) * mCaptureInteval >= mScrollTime - 1e-4f) break;
    }
    CaptureCoroutine = {};
}

void UIPageView::OnBeginDrag(engine::PointerEventData&) {
    // Decided anew at each drag, as pages may have been added or removed since the last one.
    if (auto* scroll = mScrollRect.TryGet()) scroll->SetEnabled(PageCount() > 1);
    StopPageAnim(true);
}

void UIPageView::OnEndDrag(engine::PointerEventData&) {
    // Coasting would carry the content away from the page it glides to.
    if (auto* scroll = mScrollRect.TryGet()) scroll->StopMovement();
    PageTo(GetCurPagePosition(), true, nullptr, nullptr);
}

}  // namespace host
