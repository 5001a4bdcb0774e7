#pragma once

#include "base/fields.h"
#include "engine/scene/component.h"

#include <tuple>

namespace engine {

enum class FitMode : std::uint8_t { Unconstrained, PreferredSize };

/// Sizes its object's rectangle to the content's preferred size (a label's text, a layout
/// group's children) along the axes that ask for it.
class ContentSizeFitter : public Component {
public:
    REELHOST_OBJECT(ContentSizeFitter, Component)

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the fit now; the draw pass calls it before laying the object out.
    void Fit();

    void OnCreate() override;
    void OnEnable() override;

    static auto Fields() {
        return std::tuple{base::Field{"horizontalFit", &ContentSizeFitter::horizontalFit},
                          base::Field{"verticalFit", &ContentSizeFitter::verticalFit}};
    }
};

}  // namespace engine
