/*
 * Exposes the user interface to Lua: rectangles, canvases, graphics and layout groups, along with
 * the textures, sprites and materials they draw with. BindUi registers the engine types with the
 * host and then describes each class; members that fit are bound directly. The free functions
 * cover the rest: they convert values, create objects or give a member a fixed signature. Script
 * writes must also be noticed by the engine, so the rectangle's pose goes through setters and
 * layout fields go through a helper that signals the change.
 */
#include "bindings/engine/engine_bindings.h"
#include "bindings/engine_type.h"
#include "engine/render/material.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_changes.h"

namespace bindings {
namespace {

using namespace engine;

// Position and size, not two corners: MakeRect(10, 20, 30, 40) reaches from 10 to 40 along x.
engine::Rect MakeRect(float x, float y, float width, float height) {
    return {x, y, width, height};
}
// Copies the corners in the order GetWorldCorners gives them, so changing the list leaves the
// rectangle alone.
std::vector<base::Vector3> WorldCorners(RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners.begin(), corners.end()};
}
// The pose goes through the rectangle's setters, so that the draw pass sees a script's move.
base::Vector3 LocalPosition(RectTransform& rect) {
    // Reading takes the field directly and gives a copy. Changing a component of that copy does
    // not move the rectangle; the whole vector has to be assigned back, which runs
    // SetLocalPosition. Rotation and scale work the same way.
    return rect.localPosition;
}
base::Quaternion LocalRotation(RectTransform& rect) {
    return rect.localRotation;
}
base::Vector3 LocalScale(RectTransform& rect) {
    return rect.localScale;
}
base::Vector3 WorldPosition(RectTransform& rect) {
    return rect.Position();
}
// RectOf yields a reference, so the pointer passed on is not null.
RectTransform* RectTransformOf(SceneObject& object) {
    return &RectOf(object);
}

// Layout groups keep plain fields; a script's write must still reach the next frame.
template <auto Member>
auto Get(LayoutGroup& group) {
    // The field is a template argument, so each one gets a getter function of its own:
    // Get<&LayoutGroup::spacing> reads spacing. The plain auto return type makes the result a
    // copy.
    return group.*Member;
}
// V appears as a parameter of the function and has to be spelled out where the setter is bound, as
// in Set<&LayoutGroup::spacing, float>, because taking the address of the function gives the
// compiler no argument to deduce it from.
template <auto Member, class V>
void Set(LayoutGroup& group, V value) {
    group.*Member = value;
    // A plain assignment tells nobody about the change, so without this call the new value could
    // go unnoticed. It follows the write, and it runs even when the value is the same as before.
    UiChanges::Bump();
}

// Made through Create, as SlicedSprite and NewMaterial do, and returned as a raw pointer; nothing
// in these bindings deletes it.
Texture2D* NewTexture(std::int32_t width, std::int32_t height) {
    return Create<Texture2D>("Texture2D", width, height);
}
base::Color GetPixel(Texture2D& texture, std::int32_t x, std::int32_t y) {
    const auto c = texture.GetPixel(x, y);
    // Scripts work with colours from 0 to 1, while the texture stores channels from 0 to 255: a
    // stored 255 reads as 1 and a stored 51 as 0.2.
    return {float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, float(c.a) / 255.0f};
}
// The reverse of GetPixel. Channels are stored in steps of 1/255, so a value between two steps,
// such as 0.5, does not read back exactly. Apply is not called from here; that is left to the
// script, which can write many pixels first.
void SetPixel(Texture2D& texture, std::int32_t x, std::int32_t y, base::Color color) {
    texture.SetPixel(x, y, Color32::From(color));
}
// The short form leaves the area, pivot, scale and border to Sprite::Create; SlicedSprite takes
// them all from the script.
Sprite* SpriteOf(Texture2D& texture) {
    return Sprite::Create(texture);
}
// The border is left, bottom, right, top in texture pixels, as nine-slicing reads it.
Sprite* SlicedSprite(Texture2D& texture, engine::Rect rect, base::Vector2 pivot, float pixelsPerUnit,
                     float left, float bottom, float right, float top) {
    // All four border values are floats, so swapped arguments would compile without complaint. For
    // left 4, bottom 6, right 4 and top 8 the result is Border{4, 6, 4, 8}.
    return Create<Sprite>("Sprite", texture, rect, pivot, pixelsPerUnit, Border{left, bottom, right, top});
}
Material* NewMaterial(const std::string& shader) {
    return Create<Material>(shader);
}
// Scripts know a shader by its name alone: reading the property gives a string and assigning one
// goes to SetShader.
std::string ShaderOf(Material& material) {
    return material.ShaderName();
}
void SetShaderOf(Material& material, const std::string& name) {
    material.SetShader(name);
}
void SetFloat(Material& material, const std::string& name, float value) {
    material.SetFloat(name, value);
}
void SetColor(Material& material, const std::string& name, base::Color value) {
    material.SetColor(name, value);
}
// Adds no check of its own for an unknown name; a script that is unsure can ask HasProperty first.
float GetFloat(Material& material, const std::string& name) {
    return material.GetFloat(name);
}
base::Color GetColor(Material& material, const std::string& name) {
    return material.GetColor(name);
}
bool HasProperty(Material& material, const std::string& name) {
    return material.HasProperty(name);
}

}  // namespace

void BindUi(lua::Namespace& engine) {
    // The types are registered before any class is described, as in the other Bind functions. Rect
    // is not among them because it is a plain value and not an engine object.
    host::RegisterEngineClass<RectTransform>();
    host::RegisterEngineClass<Canvas>();
    host::RegisterEngineClass<CameraComponent>();
    host::RegisterEngineClass<GraphicRaycaster>();
    host::RegisterEngineClass<Graphic>();
    host::RegisterEngineClass<Image>();
    host::RegisterEngineClass<RawImage>();
    host::RegisterEngineClass<Label>();
    host::RegisterEngineClass<RectMask>();
    host::RegisterEngineClass<SpriteRenderer>();
    host::RegisterEngineClass<LayoutGroup>();
    host::RegisterEngineClass<HorizontalLayoutGroup>();
    host::RegisterEngineClass<VerticalLayoutGroup>();
    host::RegisterEngineClass<ContentSizeFitter>();
    host::RegisterEngineClass<Texture2D>();
    host::RegisterEngineClass<Sprite>();
    host::RegisterEngineClass<Material>();

    // The constructor is a free function that fills the four fields in order, so a script has to
    // give all of them.
    engine.Class<engine::Rect>("Rect")
        .Constructor<&MakeRect>()
        .Field<&engine::Rect::x>("x")
        .Field<&engine::Rect::y>("y")
        .Field<&engine::Rect::width>("width")
        .Field<&engine::Rect::height>("height");
    // rect has no setter; a script changes the size through sizeDelta, the offsets or
    // SetSizeWithCurrentAnchors. The pose properties pair the copying getters above with the
    // rectangle's own setters, and binding them as plain fields would bypass the draw pass's
    // notice of a move.
    engine.Class<RectTransform, Transform>("RectTransform")
        .Property<&RectTransform::AnchorMin, &RectTransform::SetAnchorMin>("anchorMin")
        .Property<&RectTransform::AnchorMax, &RectTransform::SetAnchorMax>("anchorMax")
        .Property<&RectTransform::Pivot, &RectTransform::SetPivot>("pivot")
        .Property<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>("anchoredPosition")
        .Property<&RectTransform::SizeDelta, &RectTransform::SetSizeDelta>("sizeDelta")
        .Property<&RectTransform::OffsetMin, &RectTransform::SetOffsetMin>("offsetMin")
        .Property<&RectTransform::OffsetMax, &RectTransform::SetOffsetMax>("offsetMax")
        .Property<&RectTransform::GetRect>("rect")
        .Method<&WorldCorners>("GetWorldCorners")
        .Method<&RectTransform::SetSizeWithCurrentAnchors>("SetSizeWithCurrentAnchors")
        .Property<&LocalPosition, &RectTransform::SetLocalPosition>("localPosition")
        .Property<&LocalRotation, &RectTransform::SetLocalRotation>("localRotation")
        .Property<&LocalScale, &RectTransform::SetLocalScale>("localScale")
        .Property<&WorldPosition, &RectTransform::SetWorldPosition>("position")
        .Static<&RectTransformOf>("Of");
    // The enum is declared on the class, so it belongs to Canvas in the scripts and not to the
    // engine namespace. The sorting layer can be set by name or by id.
    engine.Class<Canvas, Component>("Canvas")
        .Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                         {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}})
        .Property<&Canvas::GetRenderMode, &Canvas::SetRenderMode>("renderMode")
        .Property<&Canvas::WorldCamera, &Canvas::SetWorldCamera>("worldCamera")
        .Property<&Canvas::SortingLayerName, &Canvas::SetSortingLayerName>("sortingLayerName")
        .Property<&Canvas::SortingLayerId, &Canvas::SetSortingLayerId>("sortingLayerID")
        .Property<&Canvas::SortingOrder, &Canvas::SetSortingOrder>("sortingOrder")
        .Property<&Canvas::OverrideSorting, &Canvas::SetOverrideSorting>("overrideSorting")
        .Property<&Canvas::ScaleFactor, &Canvas::SetScaleFactor>("scaleFactor")
        .Property<&Canvas::IsRootCanvas>("isRootCanvas");
    // Scripts know CameraComponent by the shorter name Camera.
    engine.Class<CameraComponent, Component>("Camera").Fields();
    engine.Class<GraphicRaycaster, Component>("GraphicRaycaster");
    engine.Class<RectMask, Component>("RectMask");
    // What is bound here serves the classes that name Graphic as their base: Image, RawImage and
    // Text below, and SkeletonGraphic in BindSkeletons.
    engine.Class<Graphic, Component>("Graphic")
        .Property<&Graphic::GetColor, &Graphic::SetColor>("color")
        .Property<&Graphic::GetMaterial, &Graphic::SetMaterial>("material")
        .Property<&Graphic::RaycastTarget, &Graphic::SetRaycastTarget>("raycastTarget")
        .Property<&Graphic::GetRectTransform>("rectTransform")
        .Method<&Graphic::SetVerticesDirty>("SetVerticesDirty");
    // Type and FillMethod are declared on Image itself, so their short names do not collide with
    // enums of other classes.
    engine.Class<Image, Graphic>("Image")
        .Enum<ImageType>(
            "Type",
            {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}})
        .Enum<FillMethod>("FillMethod",
                          {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}})
        .Property<&Image::GetSprite, &Image::SetSprite>("sprite")
        .Property<&Image::GetImageType, &Image::SetImageType>("type")
        .Property<&Image::PreserveAspect, &Image::SetPreserveAspect>("preserveAspect")
        .Property<&Image::FillCenter, &Image::SetFillCenter>("fillCenter")
        .Property<&Image::GetFillMethod, &Image::SetFillMethod>("fillMethod")
        .Property<&Image::FillAmount, &Image::SetFillAmount>("fillAmount")
        .Method<&Image::SetNativeSize>("SetNativeSize");
    engine.Class<RawImage, Graphic>("RawImage")
        .Property<&RawImage::GetTexture, &RawImage::SetTexture>("texture")
        .Property<&RawImage::UvRect, &RawImage::SetUvRect>("uvRect");
    // Label is called Text in the scripts, and its string is the text property of that class. The
    // preferred sizes are read-only.
    engine.Class<Label, Graphic>("Text")
        .Enum<TextAnchor>("Anchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                     {"UpperCenter", TextAnchor::UpperCenter},
                                     {"UpperRight", TextAnchor::UpperRight},
                                     {"MiddleLeft", TextAnchor::MiddleLeft},
                                     {"MiddleCenter", TextAnchor::MiddleCenter},
                                     {"MiddleRight", TextAnchor::MiddleRight},
                                     {"LowerLeft", TextAnchor::LowerLeft},
                                     {"LowerCenter", TextAnchor::LowerCenter},
                                     {"LowerRight", TextAnchor::LowerRight}})
        .Property<&Label::Text, &Label::SetText>("text")
        .Property<&Label::GetFont, &Label::SetFont>("font")
        .Property<&Label::FontSize, &Label::SetFontSize>("fontSize")
        .Property<&Label::Alignment, &Label::SetAlignment>("alignment")
        .Property<&Label::LineSpacing, &Label::SetLineSpacing>("lineSpacing")
        .Property<&Label::RichText, &Label::SetRichText>("supportRichText")
        .Property<&Label::OutlineDistance, &Label::SetOutlineDistance>("outlineDistance")
        .Property<&Label::OutlineColor, &Label::SetOutlineColor>("outlineColor")
        .Property<&Label::FaceDilate, &Label::SetFaceDilate>("faceDilate")
        .Property<&Label::PreferredWidth>("preferredWidth")
        .Property<&Label::PreferredHeight>("preferredHeight");
    engine.Class<SpriteRenderer, Component>("SpriteRenderer")
        .Fields()
        .Property<&SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite>("sprite");
    // These look like fields to a script but go through Get and Set. Binding a new one with Field
    // instead would skip the bump, and a write to it could stay unseen. The type given to Set
    // should match the member, as the assignment would otherwise convert silently.
    engine.Class<LayoutGroup, Component>("LayoutGroup")
        .Property<&Get<&LayoutGroup::spacing>, &Set<&LayoutGroup::spacing, float>>("spacing")
        .Property<&Get<&LayoutGroup::childAlignment>, &Set<&LayoutGroup::childAlignment, ChildAlignment>>(
            "childAlignment")
        .Property<&Get<&LayoutGroup::childControlWidth>, &Set<&LayoutGroup::childControlWidth, bool>>(
            "childControlWidth")
        .Property<&Get<&LayoutGroup::childControlHeight>, &Set<&LayoutGroup::childControlHeight, bool>>(
            "childControlHeight")
        .Property<&Get<&LayoutGroup::childForceExpandWidth>, &Set<&LayoutGroup::childForceExpandWidth, bool>>(
            "childForceExpandWidth")
        .Property<&Get<&LayoutGroup::childForceExpandHeight>,
                  &Set<&LayoutGroup::childForceExpandHeight, bool>>("childForceExpandHeight")
        .Method<&LayoutGroup::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Method<&LayoutGroup::SetLayoutVertical>("SetLayoutVertical")
        .Method<&LayoutGroup::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .Method<&LayoutGroup::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    // The two directions add no members of their own; scripts use them through what LayoutGroup
    // binds.
    engine.Class<HorizontalLayoutGroup, LayoutGroup>("HorizontalLayoutGroup");
    engine.Class<VerticalLayoutGroup, LayoutGroup>("VerticalLayoutGroup");
    // The script name SetLayoutHorizontal runs Fit, and no vertical counterpart is bound.
    engine.Class<ContentSizeFitter, Component>("ContentSizeFitter")
        .Fields()
        .Method<&ContentSizeFitter::Fit>("SetLayoutHorizontal");
    // Construction from a script runs NewTexture, so the object comes from Create like other
    // engine objects. Width and height cannot be changed afterwards through this class.
    engine.Class<Texture2D, Object>("Texture2D")
        .Constructor<&NewTexture>()
        .Property<&Texture2D::Width>("width")
        .Property<&Texture2D::Height>("height")
        .Method<&GetPixel>("GetPixel")
        .Method<&SetPixel>("SetPixel")
        .Method<&Texture2D::Apply>("Apply");
    // Create takes either a texture alone or all eight arguments of SlicedSprite; there is nothing
    // in between and no constructor. Texture and area are read-only.
    engine.Class<Sprite, Object>("Sprite")
        .Static<&SpriteOf, &SlicedSprite>("Create")
        .Property<&Sprite::Texture>("texture")
        .Property<&Sprite::TextureRect>("rect");
    // The constructor takes a shader name, and the same kind of string can later be assigned to
    // shader.
    engine.Class<Material, Object>("Material")
        .Constructor<&NewMaterial>()
        .Property<&ShaderOf, &SetShaderOf>("shader")
        .Method<&SetFloat>("SetFloat")
        .Method<&SetColor>("SetColor")
        .Method<&GetFloat>("GetFloat")
        .Method<&GetColor>("GetColor")
        .Method<&HasProperty>("HasProperty");
}

}  // namespace bindings
