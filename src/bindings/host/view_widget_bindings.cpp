#include "bindings/host/host_bindings.h"
#include "bindings/maybe_object.h"
#include "host/foundation/script_handles.h"
#include "host/presentation/ui/carousel.h"
#include "host/presentation/ui/guide_mask_raycast.h"
#include "host/presentation/ui/scale_line_image.h"
#include "host/presentation/ui/slider_image.h"
#include "host/presentation/ui/template_settings.h"
#include "host/presentation/ui/ui_match_control.h"
#include "host/presentation/ui/ui_page_view.h"
#include "host/presentation/ui/ui_text_scroll.h"
#include "lua/object_convert.h"

namespace bindings {
namespace {

using namespace host;
using engine::Component;

// The pointer handlers take the event data by reference; scripts pass it as the one argument.
void PageBeginDrag(UIPageView& view, engine::PointerEventData& data) {
    view.OnBeginDrag(data);
}
void PageEndDrag(UIPageView& view, engine::PointerEventData& data) {
    view.OnEndDrag(data);
}
bool MaskHit(GuideMaskRaycast& mask, base::Vector2 screenPoint, engine::CameraComponent* camera) {
    return mask.IsRaycastLocationValid(screenPoint, camera);
}
void MatchView(UIMatchControl& control, engine::Transform* view) {
    control.AutoMatchView(view);
}
void MatchNode(UIMatchControl& control, engine::Transform* node, UIAnchor anchor) {
    control.AutoMatchNode(node, anchor);
}

// A parent or cell that is gone counts as none: no child to give, nothing to add.
engine::RectTransform* CarouselChild(Maybe<engine::RectTransform> parent, std::int32_t index) {
    return Carousel::GetChild(parent, index);
}
void AddCell(Carousel& carousel, Maybe<engine::RectTransform> cell) {
    carousel.AddChild(cell);
}

void BindPagerAndCarousel(lua::Namespace& host) {
    host.Class<UIPageView, Component>("UIPageView")
        .Method<&UIPageView::GetDestValueByPage>("GetDestValueByPage")
        .Method<&UIPageView::ScrollTo>("ScrollTo")
        .Method<&UIPageView::PageTo>("PageTo")
        .Method<&PageBeginDrag>("OnBeginDrag")
        .Method<&PageEndDrag>("OnEndDrag")
        .Field<&UIPageView::mCurPage>("mCurPage")
        .Field<&UIPageView::mScrollTime>("mScrollTime")
        .Field<&UIPageView::mCaptureInteval>("mCaptureInteval")
        .Field<&UIPageView::CaptureCoroutine>("CaptureCoroutine")
        .Field<&UIPageView::mScollingFlag>("mScollingFlag");
    host.Class<UITextScroll, Component>("UITextScroll").Fields();
    host.Class<Carousel, Component>("Carousel")
        .Enum<Carousel::Axis>(
            "Axis", {{"Horizontal", Carousel::Axis::Horizontal}, {"Vertical", Carousel::Axis::Vertical}})
        .Fields()
        .Field<&Carousel::OnIndexChange>("OnIndexChange")
        .Property<&Carousel::CurrentIndex>("CurrentIndex")
        .Property<&Carousel::CellCount>("CellCount")
        .Property<&Carousel::viewRectXMin>("viewRectXMin")
        .Property<&Carousel::viewRectXMax>("viewRectXMax")
        .Property<&Carousel::viewRectYMin>("viewRectYMin")
        .Property<&Carousel::viewRectYMax>("viewRectYMax")
        .Static<&CarouselChild>("GetChild")
        .Method<&Carousel::resizeChildren>("resizeChildren")
        .Method<&AddCell>("AddChild")
        .Method<&Carousel::MoveToIndex>("MoveToIndex")
        .Method<&Carousel::Rebuild>("Rebuild")
        .Method<&Carousel::EnsureListCanAdjust>("EnsureListCanAdjust")
        .Method<&Carousel::ContentIsLongerThanRect>("ContentIsLongerThanRect")
        .Method<&Carousel::GetBoundaryState>("GetBoundaryState")
        .Method<&Carousel::LoopCell>("LoopCell")
        .Method<&Carousel::CalcCorrectDeltaPos>("CalcCorrectDeltaPos")
        .Method<&Carousel::CalcCorrectDeltaPos_2>("CalcCorrectDeltaPos_2")
        .Method<&Carousel::TweenToCorrect>("TweenToCorrect")
        .Method<&Carousel::CalculateOffset>("CalculateOffset")
        .Method<&Carousel::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .Method<&Carousel::OnBeginDrag>("OnBeginDrag")
        .Method<&Carousel::OnDrag>("OnDrag")
        .Method<&Carousel::OnEndDrag>("OnEndDrag");
}

void BindMaskAndFitting(lua::Namespace& host) {
    host.Class<GuideMaskRaycast, Component>("GuideMaskRaycast")
        .Method<&GuideMaskRaycast::PushTarget>("PushTarget")
        .Method<&GuideMaskRaycast::RemoveAllTarget>("RemoveAllTarget")
        .Method<&GuideMaskRaycast::PushCircleInfo>("PushCircleInfo")
        .Method<&GuideMaskRaycast::RemoveAllCircleInfo>("RemoveAllCircleInfo")
        .Method<&MaskHit>("IsRaycastLocationValid");
    host.Enum<UIAnchor>("UIAnchor", {{"Top", UIAnchor::Top},
                                     {"Bottom", UIAnchor::Bottom},
                                     {"Left", UIAnchor::Left},
                                     {"Right", UIAnchor::Right},
                                     {"LeftTop", UIAnchor::LeftTop},
                                     {"RightTop", UIAnchor::RightTop},
                                     {"LeftBottom", UIAnchor::LeftBottom},
                                     {"RightBottom", UIAnchor::RightBottom}});
    host.Class<UIMatchControl, Component>("UIMatchControl")
        .Field<&UIMatchControl::TopDelta>("TopDelta")
        .Field<&UIMatchControl::BottomDelta>("BottomDelta")
        .Field<&UIMatchControl::LeftDelta>("LeftDelta")
        .Field<&UIMatchControl::RightDelta>("RightDelta")
        .Field<&UIMatchControl::ScaleFactor>("ScaleFactor")
        .Method<&UIMatchControl::AutoMatchRoot>("AutoMatchRoot")
        .Method<&UIMatchControl::AutoMatchViews>("AutoMatchViews")
        .Method<&MatchView>("AutoMatchView")
        .Method<&MatchNode>("AutoMatchNode");
}

void BindImagesAndSettings(lua::Namespace& host) {
    host.Class<SliderImage, engine::Image>("SliderImage");
    host.Class<OVScaleLineImage, engine::Image>("OVScaleLineImage")
        .Field<&OVScaleLineImage::intervalTime>("intervalTime")
        .Field<&OVScaleLineImage::xOffset>("xOffset")
        .Field<&OVScaleLineImage::yOffset>("yOffset")
        .Field<&OVScaleLineImage::speed>("speed");
    host.Enum<SortingLayerType>("SortingLayerType", {{"Default", SortingLayerType::Default},
                                                     {"SceneLayer", SortingLayerType::SceneLayer},
                                                     {"UISystemLayer", SortingLayerType::UISystemLayer},
                                                     {"SlotLayer", SortingLayerType::SlotLayer},
                                                     {"TipsLayer", SortingLayerType::TipsLayer}});
    host.Class<SortingLayerSelector, Component>("SortingLayerSelector").Fields();
    host.Class<OVCustromDoTween, Component>("OVCustromDoTween")
        .Field<&OVCustromDoTween::curves>("curves")
        .Method<&OVCustromDoTween::GetCurvesByIndex>("GetCurvesByIndex");
    host.Class<UIDontDestroyOnLoad, Component>("UIDontDestroyOnLoad");
    host.Class<UIBaseComponent, Component>("UIBaseComponent")
        .Enum<UIBaseComponent::VIEWTYPE>("VIEWTYPE", {{"UISystem", UIBaseComponent::VIEWTYPE::UISystem},
                                                      {"SLotSystem", UIBaseComponent::VIEWTYPE::SLotSystem}})
        .Fields();
}

}  // namespace

void BindViewWidgets(lua::Namespace& host) {
    host::RegisterEngineClass<UIPageView>();
    host::RegisterEngineClass<UITextScroll>();
    host::RegisterEngineClass<Carousel>();
    host::RegisterEngineClass<GuideMaskRaycast>();
    host::RegisterEngineClass<UIMatchControl>();
    host::RegisterEngineClass<SliderImage>();
    host::RegisterEngineClass<OVScaleLineImage>();
    host::RegisterEngineClass<SortingLayerSelector>();
    host::RegisterEngineClass<OVCustromDoTween>();
    host::RegisterEngineClass<UIDontDestroyOnLoad>();
    host::RegisterEngineClass<UIBaseComponent>();

    // Each class inherits ActiveObj and FreezeObj from the component binding.
    BindPagerAndCarousel(host);
    BindMaskAndFitting(host);
    BindImagesAndSettings(host);
}

}  // namespace bindings
