#pragma once

#include "engine/render/mesh_2d.h"
#include "engine/ui/image.h"

namespace host {

/// A nine-sliced image that, made smaller than its borders, keeps its left and bottom caps at
/// full size and cuts the rest off, instead of squeezing the caps as a plain sliced image does:
/// a progress bar shrinking towards empty. Otherwise it draws like any image. Borders are in the
/// rectangle's units, one per sprite pixel, as for every image.
class SliderImage : public engine::Image {
public:
    REELHOST_OBJECT(SliderImage, engine::Image)

    /// Four vertices (min-min, min-max, max-max, max-min) and the triangles (0, 1, 2), (2, 3, 0)
    /// counted from the first of them; nothing when min lies beyond max on either axis.
    static void AddQuad(engine::Mesh2D& mesh, base::Vector2 posMin, base::Vector2 posMax,
                        engine::Color32 color, base::Vector2 uvMin, base::Vector2 uvMax);

protected:
    void PopulateMesh(engine::Mesh2D& mesh, const engine::Rect& rect) override;

private:
    bool NeedsCut(const engine::Rect& rect) const;
    void PopulateCut(engine::Mesh2D& mesh, const engine::Rect& rect) const;
};

}  // namespace host
