/*
 * Builds the mesh of a nine-sliced image, taking its own path only when the rectangle is smaller
 * than the sprite's borders on some axis. PopulateMesh asks NeedsCut, then either leaves the work
 * to the base image or calls PopulateCut. That one lays four grid lines per axis, pushes them into
 * order, trims the caps' texture range to match and emits up to nine quads through AddQuad.
 */
#include "host/presentation/ui/slider_image.h"

#include <algorithm>
#include <array>

namespace host {

void SliderImage::AddQuad(engine::Mesh2D& mesh, base::Vector2 posMin, base::Vector2 posMax,
                          engine::Color32 color, base::Vector2 uvMin, base::Vector2 uvMax) {
    // Only reversed corners are dropped. Equal ones pass, so a collapsed middle column still adds
    // quads of zero area.
    if (posMin.x > posMax.x || posMin.y > posMax.y) return;
    const auto first = mesh.AddVertex({{posMin.x, posMin.y}, {uvMin.x, uvMin.y}, color});
    mesh.AddVertex({{posMin.x, posMax.y}, {uvMin.x, uvMax.y}, color});
    mesh.AddVertex({{posMax.x, posMax.y}, {uvMax.x, uvMax.y}, color});
    mesh.AddVertex({{posMax.x, posMin.y}, {uvMax.x, uvMin.y}, color});
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 2, first + 3, first);
}

bool SliderImage::NeedsCut(const engine::Rect& rect) const {
    const auto* sprite = GetSprite();
    // PopulateCut dereferences the sprite without a check of its own and relies on this test
    // having passed.
    if (!sprite || !sprite->Texture() || GetImageType() != engine::ImageType::Sliced || !sprite->HasBorder())
        return false;
    const auto& border = sprite->GetBorder();
    // One short axis is enough. At exactly the border sum the base image still draws.
    return rect.width < border.left + border.right || rect.height < border.bottom + border.top;
}

void SliderImage::PopulateMesh(engine::Mesh2D& mesh, const engine::Rect& rect) {
    if (NeedsCut(rect)) {
        PopulateCut(mesh, rect);
    } else {
        Image::PopulateMesh(mesh, rect);
    }
}

void SliderImage::PopulateCut(engine::Mesh2D& mesh, const engine::Rect& rect) const {
    const auto& sprite = *GetSprite();
    const auto& border = sprite.GetBorder();
    const auto& texel = sprite.TextureRect();
    const auto outer = sprite.UvRect();
    // Sprites here are cut tight, so there is no padding between the outer and the drawn edge.
    const float w = rect.width, h = rect.height;
    std::array<float, 4> xs{0, border.left, w - border.right, w};
    std::array<float, 4> ys{0, border.bottom, h - border.top, h};
    // Taken before the clamp, so the outer entries hold the full border sizes that the cut divides
    // by.
    const std::array<float, 3> xLengths{xs[1] - xs[0], xs[2] - xs[1], xs[3] - xs[2]};
    const std::array<float, 3> yLengths{ys[1] - ys[0], ys[2] - ys[1], ys[3] - ys[2]};
    std::array<float, 4> us{outer.x, outer.x + outer.width * border.left / texel.width,
                            outer.x + outer.width * (1 - border.right / texel.width), outer.x + outer.width};
    std::array<float, 4> vs{outer.y, outer.y + outer.height * border.bottom / texel.height,
                            outer.y + outer.height * (1 - border.top / texel.height), outer.y + outer.height};

    // The first cap keeps its size up to the whole rectangle; what follows starts no earlier.
    auto clamp = [](std::array<float, 4>& lines, float size) {
        lines[1] = std::min(lines[1], size);
        lines[2] = std::max(lines[2], lines[1]);
        lines[3] = std::max(lines[3], lines[2]);
    };
    clamp(xs, w);
    clamp(ys, h);
    // The caps show the part of their texture that their cut length covers.
    auto cut = [](std::array<float, 4>& uv, const std::array<float, 4>& lines,
                  const std::array<float, 3>& lengths) {
        // A cap without texture width is skipped, which also avoids dividing by a zero border. In
        // the width 30 case the right cap is 10 of 20 long and shows the first half of its
        // texture.
        if (uv[1] - uv[0] > 0) uv[1] = uv[0] + (lines[1] - lines[0]) / lengths[0] * (uv[1] - uv[0]);
        if (uv[3] - uv[2] > 0) uv[3] = uv[2] + (lines[3] - lines[2]) / lengths[2] * (uv[3] - uv[2]);
    };
    cut(us, xs, xLengths);
    cut(vs, ys, yLengths);

    const auto color = engine::Color32::From(VertexColor());
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            if (column == 1 && row == 1 && !FillCenter()) continue;
            AddQuad(mesh, {rect.x + xs[column], rect.y + ys[row]},
                    {rect.x + xs[column + 1], rect.y + ys[row + 1]}, color, {us[column], vs[row]},
                    {us[column + 1], vs[row + 1]});
        }
}

}  // namespace host
