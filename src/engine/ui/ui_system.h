#pragma once

#include "base/vector.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/scene/matrix.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class CameraComponent;
class Graphic;
class RectTransform;
class Runtime;
class SceneObject;
class SpriteRenderer;

/// A graphic under a screen point, topmost first in `UiSystem::Raycast`.
struct UiHit {
    Handle<Graphic> graphic;
    Handle<SceneObject> object;
    /// The group's sort key and the item's place in the frame, for ordering against other hits.
    SortKey key;
    /// The camera that draws it, or nullptr for an overlay canvas.
    CameraComponent* camera = nullptr;
};

/// Something in the world that every camera draws, as sprite renderers are; it appends its items
/// for one camera each frame.
class WorldDrawer {
public:
    virtual void AppendTo(DrawList& list, std::int32_t camera) = 0;

protected:
    ~WorldDrawer() = default;
};

/// The UI's frame work: lays out every canvas, rebuilds the meshes that changed, and hands the
/// frame's cameras and draw items to the renderer; it answers raycasts from the same picture.
/// What it built is kept: while nothing changed (no setter, no hierarchy change, no destroyed
/// object, the same screen and cameras), a frame only copies the kept items into the draw list.
/// It does not look at every transform each frame, which would cost more than the copy: code that
/// writes a UI object's pose fields directly must say so with `Transform::PoseWritten()`, or use
/// the RectTransform's pose setters, as the script bindings do.
class UiSystem {
public:
    static UiSystem& Instance();

    /// Adds the draw pass to the runtime's drawing stage and registers the UI component types.
    /// Install it before the renderer's own drawing hook, so that the items reach this frame.
    static void Install(Runtime& runtime);

    /// The screen the UI lays out for when there is no renderer to ask (headless, benchmarks).
    void SetScreenSize(std::int32_t width, std::int32_t height);
    /// The renderer's screen when something draws, else the one set above.
    std::int32_t ScreenWidth() const;
    std::int32_t ScreenHeight() const;

    /// Brings layout and meshes up to date and appends the frame's cameras and items.
    void Draw(DrawList& list);
    /// Brings layout and meshes up to date without drawing (raycasts before the first frame).
    void Refresh();

    /// The raycast-target graphics under a screen point (pixels, origin bottom-left), topmost
    /// first; masks clip what can be hit, and raycast filters on the objects may refuse a hit.
    std::vector<UiHit> Raycast(base::Vector2 screenPoint);

    /// The rectangle a root canvas spans (the screen, or its camera's viewport, over its scale
    /// factor), centred on its pivot; the same before the first drawing pass as after it.
    Rect RootCanvasRect(const Canvas& canvas);

    /// How many full rebuilds of the kept picture have run; a steady screen adds none.
    std::uint64_t RebuildPasses() const { return rebuildPasses; }

    // Registration by the components themselves.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddCamera(CameraComponent& camera);
    void RemoveCamera(CameraComponent& camera);
    void AddSpriteRenderer(SpriteRenderer& renderer);
    void RemoveSpriteRenderer(SpriteRenderer& renderer);
    void AddWorldDrawer(WorldDrawer& drawer);
    void RemoveWorldDrawer(WorldDrawer& drawer);

private:
    struct Element {
        Graphic* graphic;
        DrawItem item;
        Affine2D inverse;  // world (group space) to the graphic's local space
        bool raycastable;
    };
    struct Group {
        Canvas* canvas;
        CameraComponent* camera;  // nullptr: overlay
        // Groups draw by sorting layer, then the canvas's order in it, then the order they were met in.
        std::int32_t layerOrder;
        std::int32_t order;
        std::uint32_t sequence;
        std::vector<Element> elements;
    };
    struct ClipState {
        bool clipped = false;
        PixelRect rect;
    };

    bool Unchanged() const;
    void Rebuild();
    void SyncScreen();
    void PlaceRootCanvas(Canvas& canvas, RectTransform& rect);
    struct RootPlacement {
        float pixelWidth, pixelHeight;
        base::Vector2 centre;
        float scale, unit;  // UI units per pixel; world units per UI unit
    };
    RootPlacement PlacementOf(const Canvas& canvas) const;
    void Walk(RectTransform& node, const Rect& parentRect, const Matrix4& parentWorld, ClipState clip,
              std::size_t group, bool raycastable, CameraComponent* camera);
    std::vector<Camera> CurrentViews() const;
    std::size_t StartGroup(Canvas& canvas, CameraComponent* camera);
    PixelRect ToScreenRect(const Matrix4& world, const RectTransform& rect, CameraComponent* camera) const;
    std::int32_t CameraIndex(const CameraComponent* camera) const;

    std::int32_t screenWidth = 1080, screenHeight = 1920;
    std::vector<Canvas*> canvases;
    std::vector<CameraComponent*> cameras;
    std::vector<SpriteRenderer*> spriteRenderers;
    std::vector<WorldDrawer*> worldDrawers;

    // The kept picture and what it was built from.
    std::vector<Group> groups;
    std::vector<std::size_t> groupOrder;
    std::vector<Camera> builtViews;
    // ~0 matches no real count, so the first frame builds.
    std::uint64_t builtChanges = 0, builtHierarchy = ~0ull, builtRemovals = ~0ull;
    std::int32_t builtWidth = 0, builtHeight = 0;
    std::uint64_t rebuildPasses = 0;
};

}  // namespace engine
