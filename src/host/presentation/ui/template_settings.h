#pragma once

#include "base/enum_range.h"
#include "base/fields.h"
#include "engine/animation/curve.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host {

// Small components that carry a template's settings for the scripts or act once on their own.

/// The game's sorting layers, by the names that the layers carry.
enum class SortingLayerType : std::int32_t { Default, SceneLayer, UISystemLayer, SlotLayer, TipsLayer };
const char* SortingLayerName(SortingLayerType layer);

/// At start, puts the canvas and the renderer (sprite, line or world skeleton) on its object, each
/// when there is one, on the sorting layer named like `SortLayer`.
class SortingLayerSelector : public engine::Component {
public:
    REELHOST_OBJECT(SortingLayerSelector, engine::Component)
    SortingLayerType SortLayer = SortingLayerType::Default;
    void OnStart() override;
    static auto Fields() { return std::tuple{base::Field{"SortLayer", &SortingLayerSelector::SortLayer}}; }
};

/// A list of curves that the scripts read by index, to ease their tweens.
class OVCustromDoTween : public engine::Component {
public:
    REELHOST_OBJECT(OVCustromDoTween, engine::Component)
    std::vector<std::shared_ptr<engine::Curve>> curves;
    /// The curve at the index; nullptr past the end. Throws ArgumentError for a negative index.
    std::shared_ptr<engine::Curve> GetCurvesByIndex(std::int32_t index) const;
    static auto Fields() { return std::tuple{base::Field{"curves", &OVCustromDoTween::curves}}; }
};

/// Keeps its object (a top-level one) across scene loads, from its creation.
class UIDontDestroyOnLoad : public engine::Component {
public:
    REELHOST_OBJECT(UIDontDestroyOnLoad, engine::Component)
    void OnCreate() override;
};

/// Tells the scripts which system a view belongs to.
class UIBaseComponent : public engine::Component {
public:
    REELHOST_OBJECT(UIBaseComponent, engine::Component)
    enum class VIEWTYPE : std::int32_t { UISystem, SLotSystem };
    VIEWTYPE curViewType = VIEWTYPE::UISystem;
    static auto Fields() { return std::tuple{base::Field{"curViewType", &UIBaseComponent::curViewType}}; }
};

}  // namespace host

template <>
struct base::EnumRange<host::SortingLayerType> {
    static constexpr auto first = host::SortingLayerType::Default;
    static constexpr auto last = host::SortingLayerType::TipsLayer;
};
template <>
struct base::EnumRange<host::UIBaseComponent::VIEWTYPE> {
    static constexpr auto first = host::UIBaseComponent::VIEWTYPE::UISystem;
    static constexpr auto last = host::UIBaseComponent::VIEWTYPE::SLotSystem;
};
