/*
 * Keeps a flat picture of the UI, made of sorted groups of draw elements, and rebuilds it on a
 * refresh when something it was built from has changed. Rebuild places the root canvases, walks
 * their trees depth first for layout, meshes and clips, and then sorts the groups. Draw and
 * Raycast both refresh first and read the same groups, so hits follow the drawn order. Sprite
 * renderers and world drawers stay outside the picture and are asked for their items on each draw.
 */
#include "engine/ui/ui_system.h"

#include "engine/app/runtime.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_library.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/font_textures.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_components.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keeps the x and y axes and the translation and drops depth: x' = a*x + c*y + tx and y' = b*x +
// d*y + ty.
Affine2D AffineOf(const Matrix4& m) {
    return {m.At(0, 0), m.At(1, 0), m.At(0, 1), m.At(1, 1), m.At(0, 3), m.At(1, 3)};
}

// The inverse of an affine map; a singular one maps everything far away, so nothing is hit.
Affine2D Invert(const Affine2D& f) {
    // For scale 2 and translation (10, 20), det is 4 and the inverse has scale 0.5 and translation
    // (-5, -10), so (30, 40) maps back to (10, 10).
    const float det = f.a * f.d - f.b * f.c;
    if (det == 0) return {0, 0, 0, 0, 1e30f, 1e30f};
    const float a = f.d / det, b = -f.b / det, c = -f.c / det, d = f.a / det;
    return {a, b, c, d, -(a * f.tx + c * f.ty), -(b * f.tx + d * f.ty)};
}

// Rectangles that do not meet give a zero size instead of a negative one: x 0 to 10 against x 20
// to 30 gives x 20, width 0, and Contains then rejects every point.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const auto x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const auto x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The right and top edges are outside, so two clip rectangles side by side never both contain a
// point on their shared edge.
bool Contains(const PixelRect& r, base::Vector2 p) {
    return p.x >= static_cast<float>(r.x) && p.y >= static_cast<float>(r.y) &&
           p.x < static_cast<float>(r.x + r.width) && p.y < static_cast<float>(r.y + r.height);
}

// Unlike the pixel version, this one counts all four edges as inside.
bool Contains(const Rect& r, base::Vector2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

bool SameView(const Camera& a, const Camera& b) {
    return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top &&
           a.viewportX == b.viewportX && a.viewportY == b.viewportY && a.viewportWidth == b.viewportWidth &&
           a.viewportHeight == b.viewportHeight && a.target == b.target;
}

template <class T>
T* Live(const SceneObject& object) {
    auto* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

}  // namespace

UiSystem& UiSystem::Instance() {
    static UiSystem system;
    return system;
}

void UiSystem::Install(Runtime& runtime) {
    RegisterUiComponents();
    runtime.AddFrameHook(FrameStage::Drawing, [&runtime] {
        // Shaders that animate by themselves (the scan line) run on game time.
        ShaderLibrary::SetGlobal("_Time", static_cast<float>(runtime.GameTime()));
        auto& ui = Instance();
        if (auto* renderer = Renderer::Current()) {
            ui.Draw(renderer->List());
        } else {
            // Without a renderer there is nothing to draw into, but layout and the picture used by
            // raycasts are still brought up to date.
            ui.Refresh();
        }
    });
}

void UiSystem::SetScreenSize(std::int32_t width, std::int32_t height) {
    screenWidth = width;
    screenHeight = height;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    canvases.push_back(&canvas);
    UiChanges::Bump();
}
void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases, &canvas);
    UiChanges::Bump();
}
void UiSystem::AddCamera(CameraComponent& camera) {
    cameras.push_back(&camera);
    UiChanges::Bump();
}
void UiSystem::RemoveCamera(CameraComponent& camera) {
    std::erase(cameras, &camera);
    UiChanges::Bump();
}
// No bump is needed here or for world drawers: Draw asks them for items each time, so they are not
// part of the kept picture.
void UiSystem::AddSpriteRenderer(SpriteRenderer& renderer) {
    spriteRenderers.push_back(&renderer);
}
void UiSystem::RemoveSpriteRenderer(SpriteRenderer& renderer) {
    std::erase(spriteRenderers, &renderer);
}
void UiSystem::AddWorldDrawer(WorldDrawer& drawer) {
    worldDrawers.push_back(&drawer);
}
void UiSystem::RemoveWorldDrawer(WorldDrawer& drawer) {
    std::erase(worldDrawers, &drawer);
}

// The index is the camera's position in the list, which is also the order in which Draw adds the
// cameras. A null or unlisted camera gives the overlay index.
std::int32_t UiSystem::CameraIndex(const CameraComponent* camera) const {
    if (!camera) return kOverlayCamera;
    const auto found = std::find(cameras.begin(), cameras.end(), camera);
    return found == cameras.end() ? kOverlayCamera : static_cast<std::int32_t>(found - cameras.begin());
}

std::vector<Camera> UiSystem::CurrentViews() const {
    std::vector<Camera> views;
    for (const auto* camera : cameras) views.push_back(camera->ToDrawCamera(screenWidth, screenHeight));
    return views;
}

// The kept elements hold raw pointers to graphics, meshes and textures, so removed objects are
// counted here too: a removal must force a rebuild before the groups are read again.
bool UiSystem::Unchanged() const {
    if (UiChanges::Version() != builtChanges || Transform::HierarchyVersion() != builtHierarchy ||
        ObjectTable::RemovalCount() != builtRemovals || screenWidth != builtWidth ||
        screenHeight != builtHeight)
        return false;
    // Views are compared by value to catch a camera whose view changed without a bump. Indexing
    // builtViews is in range because adding or removing a camera bumps the version, which has
    // already returned false above.
    for (std::size_t i = 0; i < cameras.size(); ++i)
        if (!SameView(cameras[i]->ToDrawCamera(screenWidth, screenHeight), builtViews[i])) return false;
    return true;
}

std::int32_t UiSystem::ScreenWidth() const {
    const auto* renderer = Renderer::Current();
    return renderer ? renderer->ScreenWidth() : screenWidth;
}

std::int32_t UiSystem::ScreenHeight() const {
    const auto* renderer = Renderer::Current();
    return renderer ? renderer->ScreenHeight() : screenHeight;
}

void UiSystem::SyncScreen() {
    // Raycasts and measurements may come before the first drawing: the renderer's screen is the
    // one to lay out for.
    if (const auto* renderer = Renderer::Current())
        SetScreenSize(renderer->ScreenWidth(), renderer->ScreenHeight());
}

void UiSystem::Refresh() {
    SyncScreen();
    if (!Unchanged()) Rebuild();
}

void UiSystem::Draw(DrawList& list) {
    Refresh();
    // Items name their camera by index, so the cameras go in unfiltered and in list order;
    // skipping one would shift the others.
    for (const auto* camera : cameras) list.AddCamera(camera->ToDrawCamera(screenWidth, screenHeight));
    for (const auto index : groupOrder)
        for (const auto& element : groups[index].elements) list.Add(element.item);
    for (auto* renderer : spriteRenderers)
        for (std::int32_t camera = 0; camera < static_cast<std::int32_t>(cameras.size()); ++camera)
            renderer->AppendTo(list, camera);
    for (auto* drawer : worldDrawers)
        for (std::int32_t camera = 0; camera < static_cast<std::int32_t>(cameras.size()); ++camera)
            drawer->AppendTo(list, camera);
}

// Works out the pixel area a root canvas covers, its centre, and two scales: `scale` is pixels per
// canvas unit, `unit` is world units per canvas unit. Without a camera, world units are screen
// pixels and the two are equal.
UiSystem::RootPlacement UiSystem::PlacementOf(const Canvas& canvas) const {
    const float scale = canvas.ScaleFactor();
    auto* camera = canvas.GetRenderMode() == RenderMode::ScreenSpaceCamera ? canvas.WorldCamera() : nullptr;
    RootPlacement placement{
        .pixelWidth = static_cast<float>(screenWidth),
        .pixelHeight = static_cast<float>(screenHeight),
        .centre = {static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) / 2},
        .scale = scale,
        .unit = scale};
    if (camera) {
        const auto view = camera->ToDrawCamera(screenWidth, screenHeight);
        const auto [surfaceWidth, surfaceHeight] = camera->SurfaceSize(screenWidth, screenHeight);
        placement.pixelWidth = static_cast<float>(surfaceWidth) * view.viewportWidth;
        placement.pixelHeight = static_cast<float>(surfaceHeight) * view.viewportHeight;
        placement.centre = {(view.left + view.right) / 2, (view.bottom + view.top) / 2};
        // World units per pixel times pixels per canvas unit. A view 10 units high over 1000
        // pixels at scale 2 gives 0.02; the canvas is 500 units high, and 500 * 0.02 fills the 10
        // units. A zero height falls back to the plain scale instead of dividing by it.
        placement.unit =
            placement.pixelHeight > 0 ? (view.top - view.bottom) / placement.pixelHeight * scale : scale;
    }
    return placement;
}

// Measures without rebuilding, so it can be asked before the first layout. The rectangle is
// centred on the origin: 1920 by 1080 pixels at scale 2 gives {-480, -270, 960, 540}.
Rect UiSystem::RootCanvasRect(const Canvas& canvas) {
    SyncScreen();
    const auto placement = PlacementOf(canvas);
    const float width = placement.pixelWidth / placement.scale,
                height = placement.pixelHeight / placement.scale;
    return {-width / 2, -height / 2, width, height};
}

void UiSystem::PlaceRootCanvas(Canvas& canvas, RectTransform& rect) {
    const auto placement = PlacementOf(canvas);
    // A root is laid out against an empty parent rectangle, so both anchors sit at its origin, the
    // size delta is the whole size and the anchored position is the canvas centre itself.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({placement.pixelWidth / placement.scale, placement.pixelHeight / placement.scale});
    rect.SetAnchoredPosition(placement.centre);
    rect.localRotation = {};
    rect.localScale = {placement.unit, placement.unit, 1};
}

// Returns an index, not a reference, because the walk may start more groups and make the vector
// reallocate. The sequence number records creation order and settles ties in the sort.
std::size_t UiSystem::StartGroup(Canvas& canvas, CameraComponent* camera) {
    groups.push_back({.canvas = &canvas,
                      .camera = camera,
                      .layerOrder = SortingLayers::OrderOf(canvas.SortingLayerId()),
                      .order = canvas.SortingOrder(),
                      .sequence = static_cast<std::uint32_t>(groups.size()),
                      .elements = {}});
    return groups.size() - 1;
}

// Gives the upright box around the four transformed corners, so a rotated mask clips to its
// bounding box and not to its slanted edges.
PixelRect UiSystem::ToScreenRect(const Matrix4& world, const RectTransform& node,
                                 CameraComponent* camera) const {
    const auto& r = node.LaidOutRect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto corner :
         {base::Vector2{r.x, r.y}, base::Vector2{r.x, r.y + r.height},
          base::Vector2{r.x + r.width, r.y + r.height}, base::Vector2{r.x + r.width, r.y}}) {
        const auto p3 = world.MultiplyPoint({corner.x, corner.y, 0});
        auto p = base::Vector2{p3.x, p3.y};
        if (camera) p = camera->WorldToScreen(p, screenWidth, screenHeight);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Rounds the edges and derives the size from them, so masks that share an edge also share a
    // pixel border. Edges at 0.4 and 10.6 become 0 and 11, width 11, where rounding the width 10.2
    // would give 10.
    const auto left = static_cast<std::int32_t>(std::lround(x0)),
               bottom = static_cast<std::int32_t>(std::lround(y0));
    return {left, bottom, static_cast<std::int32_t>(std::lround(x1)) - left,
            static_cast<std::int32_t>(std::lround(y1)) - bottom};
}

void UiSystem::Rebuild() {
    ++rebuildPasses;
    groups.clear();
    std::vector<Canvas*> roots;
    // Nested canvases are left out because the walk of their root reaches them; starting from them
    // too would draw them twice.
    for (auto* canvas : canvases)
        if (canvas->IsRootCanvas()) roots.push_back(canvas);
    for (auto* canvas : roots) {
        auto* camera =
            canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera ? canvas->WorldCamera() : nullptr;
        // With its camera disabled the canvas elements get the overlay index and are hit-tested in
        // screen pixels.
        if (camera && !camera->IsActiveAndEnabled()) camera = nullptr;
        auto& rect = RectOf(canvas->Owner());
        PlaceRootCanvas(*canvas, rect);
        const auto group = StartGroup(*canvas, camera);
        Walk(rect, {}, Matrix4::Identity(), {}, group, Live<GraphicRaycaster>(canvas->Owner()) != nullptr,
             camera);
    }
    groupOrder.clear();
    for (std::size_t i = 0; i < groups.size(); ++i) groupOrder.push_back(i);
    // Sorts indices, so the groups stay where they are. Layer comes first, then order within the
    // layer, then creation; sequence numbers are unique, so no two groups compare equal and the
    // unstable sort still gives one fixed result.
    std::sort(groupOrder.begin(), groupOrder.end(), [&](std::size_t a, std::size_t b) {
        const auto& x = groups[a];
        const auto& y = groups[b];
        if (x.layerOrder != y.layerOrder) return x.layerOrder < y.layerOrder;
        if (x.order != y.order) return x.order < y.order;
        return x.sequence < y.sequence;
    });
    // One running hierarchy order across the groups keeps the renderer's sort equal to ours.
    std::uint32_t order = 0;
    for (const auto index : groupOrder) {
        auto& group = groups[index];
        const auto camera = CameraIndex(group.camera);
        for (auto& element : group.elements) {
            // Numbers run on from group to group: groups of 3 and 2 elements get 0 to 2 and 3 to
            // 4.
            element.item.key = {group.layerOrder, group.order, order++};
            element.item.camera = camera;
        }
    }
    FontTextures::Flush();
    // Layout groups and root placement may have used setters during the walk; what they set is
    // already in the picture.
    builtChanges = UiChanges::Version();
    builtHierarchy = Transform::HierarchyVersion();
    builtRemovals = ObjectTable::RemovalCount();
    builtWidth = screenWidth;
    builtHeight = screenHeight;
    builtViews = CurrentViews();
}

// Visits a node before its children, so parents draw beneath them. Clip, group and raycastable are
// passed by value: a mask or nested canvas changes them for its own subtree and leaves its
// siblings alone.
void UiSystem::Walk(RectTransform& node, const Rect& parentRect, const Matrix4& parentWorld, ClipState clip,
                    std::size_t group, bool raycastable, CameraComponent* camera) {
    auto& object = node.Owner();
    // Ends the whole subtree, so nothing below an inactive object is laid out, drawn or hit.
    if (!object.ActiveInHierarchy()) return;
    // The order matters: the fitter runs before Layout so that a size it sets counts in this pass,
    // and the world matrix is made after Layout so that it uses the pose as layout left it.
    if (auto* fitter = Live<ContentSizeFitter>(object)) fitter->Fit();
    node.Layout(parentRect);
    const auto world = parentWorld * Matrix4::Pose(node.localPosition, node.localRotation, node.localScale);

    // A nested canvas takes raycasts only with a live raycaster of its own; the parent's does not
    // carry over. Without override sorting its elements stay in the surrounding group. The
    // comparison with the group's canvas skips the root, whose group already exists.
    if (auto* canvas = Live<Canvas>(object); canvas && canvas != groups[group].canvas) {
        raycastable = Live<GraphicRaycaster>(object) != nullptr;
        if (canvas->OverrideSorting()) group = StartGroup(*canvas, camera);
    }
    // Runs before the children are visited, so their own Layout calls see what it arranged.
    if (auto* layout = Live<LayoutGroup>(object)) layout->Arrange();

    if (auto* graphic = node.GetGraphic(); graphic && graphic->IsActiveAndEnabled()) {
        graphic->UpdateMesh();
        const auto affine = AffineOf(world);
        DrawItem item{.mesh = &graphic->GetMesh(),
                      .texture = graphic->MainTexture(),
                      .material = graphic->GetMaterial(),
                      .transform = affine,
                      .clipped = clip.clipped,
                      .clip = clip.rect};
        groups[group].elements.push_back({.graphic = graphic,
                                          .item = item,
                                          .inverse = Invert(affine),
                                          .raycastable = raycastable && graphic->RaycastTarget()});
        // Extra parts reuse the item's transform and clip and change just the mesh, texture and
        // material. They are not raycastable, so a graphic yields at most one hit however many
        // parts it has.
        for (const auto& part : graphic->MeshParts()) {
            item.mesh = part.mesh;
            item.texture = part.texture;
            item.material = part.material;
            groups[group].elements.push_back(
                {.graphic = graphic, .item = item, .inverse = Invert(affine), .raycastable = false});
        }
    }
    // Comes after the node's own graphic was added, so a mask clips its descendants and not
    // itself. Inside another mask the two rectangles are intersected, so a child can never show
    // outside an outer mask.
    if (Live<RectMask>(object)) {
        const auto rect = ToScreenRect(world, node, camera);
        clip.rect = clip.clipped ? Intersect(clip.rect, rect) : rect;
        clip.clipped = true;
    }
    const auto& rect = node.LaidOutRect();
    // A child without a RectTransform is skipped together with everything under it.
    for (auto* child : node.Children())
        if (auto* childRect = ObjectCast<RectTransform>(child))
            Walk(*childRect, rect, world, clip, group, raycastable, camera);
}

// Walks the groups and their elements backwards, so the hits come out front to back with the
// topmost first.
std::vector<UiHit> UiSystem::Raycast(base::Vector2 screenPoint) {
    Refresh();
    std::vector<UiHit> candidates;
    for (auto index = groupOrder.rbegin(); index != groupOrder.rend(); ++index) {
        const auto& group = groups[*index];
        // What a camera draws into a texture is not on the screen to be touched.
        if (group.camera && group.camera->TargetTexture()) continue;
        // Two spaces are in use: clip rectangles are in screen pixels and are tested with the
        // screen point, while the inverse transforms expect this point, which is in world units
        // for a camera canvas.
        const auto point =
            group.camera ? group.camera->ScreenToWorld(screenPoint, screenWidth, screenHeight) : screenPoint;
        for (auto element = group.elements.rbegin(); element != group.elements.rend(); ++element) {
            if (!element->raycastable) continue;
            if (element->item.clipped && !Contains(element->item.clip, screenPoint)) continue;
            // Testing in the graphic's own space keeps rotated and scaled graphics exact, with no
            // bounding box involved.
            const auto local = element->inverse.Apply(point);
            if (!Contains(element->graphic->GetRectTransform().LaidOutRect(), local)) continue;
            candidates.push_back({Handle<Graphic>(element->graphic),
                                  Handle<SceneObject>(&element->graphic->Owner()), element->item.key,
                                  group.camera});
        }
    }
    // Filters may run script code that changes the tree, so they see handles, not the kept picture.
    std::vector<UiHit> hits;
    // Runs after the loop over the groups because a filter may cause a rebuild, which would clear
    // them. A candidate destroyed by an earlier filter no longer resolves and is dropped.
    for (const auto& hit : candidates) {
        const auto* object = hit.object.TryGet();
        if (!object) continue;
        if (PassesRaycastFilters(*object, screenPoint, hit.camera)) hits.push_back(hit);
    }
    return hits;
}

}  // namespace engine
